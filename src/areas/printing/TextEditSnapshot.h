#pragma once

#include "core/printing/SnapshotUndoRing.h"

class QTextEdit;

// What an undo ring keeps of a text editor besides its text: the selection and the first line
// shown. The text itself is written and read by the caller, in its own form.
namespace TextEditSnapshot {
SnapshotUndoRing::Snapshot capture(const QTextEdit &edit, const QByteArray &text);
// Once the text is put back: the selection, kept inside the text, and the scroll position.
void restoreView(QTextEdit &edit, const SnapshotUndoRing::Snapshot &state);
} // namespace TextEditSnapshot
