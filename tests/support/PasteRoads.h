#pragma once

#include <QList>
#include <QString>

#include <functional>

class QLineEdit;
class QMimeData;

// One way the user pastes a text into a field: the clipboard (or the desktop's selection) given
// the text, then the paste made as the user makes it.
struct PasteRoad {
    const char *name;
    std::function<void(const QString &)> paste;
    // Without the desktop's selection (the offscreen platform) the middle click has nothing to
    // paste: the field must still be left as it was.
    bool reaches() const;
};

// Ctrl+V and Shift+Insert to the focused widget, the field's "Coller", the middle click and a
// drop on the field.
QList<PasteRoad> pasteRoads(QLineEdit *field);
// The data dropped on the field, as a drag from another program ends there.
void dropOn(QLineEdit *field, const QMimeData &data);
