#pragma once

#include <QByteArray>
#include <QString>
#include <QTextFormat>

class QTextDocument;

// Reads the rich-text subset that RtfWriter writes and the rich edit control saves, into a
// QTextDocument. Unknown control words and destinations are skipped. Damaged input loads as far
// as it can: missing closing braces end at the end of the data, extra ones are ignored, numbers
// are clamped, nesting beyond a fixed depth stops taking new formatting. Only data that does not
// start as rich text at all is refused.
class RtfReader
{
public:
    // False (the document left empty, *error in French) when the data is no rich text.
    static bool read(const QByteArray &data, QTextDocument *document, QString *error = nullptr);

    static constexpr int kMaxDepth = 200;
    // A character format property holding the font's name as a string, for hashing only.
    static constexpr int kFamilyHashProperty = QTextFormat::UserProperty + 1;
};
