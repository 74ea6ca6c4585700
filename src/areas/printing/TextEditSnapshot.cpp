/*
 * Captures and restores the selection and scroll position that go with a saved text.
 */
#include "areas/printing/TextEditSnapshot.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

SnapshotUndoRing::Snapshot TextEditSnapshot::capture(const QTextEdit &edit, const QByteArray &text)
{
    const QTextCursor c = edit.textCursor();
    return {text, edit.verticalScrollBar()->value(), c.selectionStart(), c.selectionEnd() - c.selectionStart()};
}

void TextEditSnapshot::restoreView(QTextEdit &edit, const SnapshotUndoRing::Snapshot &state)
{
    QTextCursor c(edit.document());
    // The count includes the closing paragraph mark: "abc" counts 4, so the last valid position is
    // 3.
    const int end = edit.document()->characterCount() - 1;
    c.setPosition(std::clamp(state.selectionStart, 0, end));
    c.setPosition(std::clamp(state.selectionStart + state.selectionLength, 0, end), QTextCursor::KeepAnchor);
    edit.setTextCursor(c);
    // Set last, because setTextCursor scrolls to the caret.
    edit.verticalScrollBar()->setValue(state.firstLine);
}
