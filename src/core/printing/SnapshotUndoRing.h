#pragma once

#include <QByteArray>

#include <vector>

// Undo and redo of whole-document snapshots for a rich-text editor: a ring of slots, each the
// document's rich text with its first visible line and selection. The editor takes a snapshot
// before each change and restores the slot a step gives; a step also says which of its Undo and
// Redo buttons to disable. A step never hands out a slot that holds no snapshot.
class SnapshotUndoRing
{
public:
    struct Snapshot {
        QByteArray richText;
        int firstLine = 0;
        int selectionStart = 0;
        int selectionLength = 0;
    };

    struct Step {
        const Snapshot *restore = nullptr; // the state to put back; nothing: leave the editor as it is
        bool disableUndo = false;
        bool disableRedo = false;
    };

    static constexpr int kCapacity = 250;

    // An empty ring of that many slots; false when the capacity is not positive.
    bool MultipleUndoInit(int capacity = kCapacity);
    bool MultipleUndoFree();
    // Stores the state at the write position, overwriting the oldest slot once the ring is full;
    // ends any undo run.
    bool MultipleUndoSnapshot(const Snapshot &state);
    // One step back; the current state is stored first when no undo run is going on.
    Step undo(const Snapshot &current);
    // One step forward again, within the undo run.
    Step redo();

    int capacity() const { return int(m_slots.size()); }
    int writePosition() const { return m_write; }
    int undoDepth() const { return m_undoDepth; }
    int redoDepth() const { return m_redoDepth; }

private:
    bool written(int slot) const { return slot >= 0 && slot < m_stored; }

    std::vector<Snapshot> m_slots;
    int m_write = 0;
    int m_undoDepth = 0;
    int m_redoDepth = 0;
    int m_stored = 0; // slots that hold a snapshot: 0 ... capacity
};
