#pragma once

class QLineEdit;
class QString;

// A text read from a file into an entry field: shown and kept whole, even when it is longer than
// the field's typing limit, so that saving it again writes what was read. The limit is the
// user's: it comes back once the field's text is within it again.
class StoredText
{
public:
    static void set(QLineEdit *edit, const QString &text);
    // The whole number a stored text holds (blanks around it allowed), or def when it holds none.
    static int numberOf(const QString &text, int def);
};
