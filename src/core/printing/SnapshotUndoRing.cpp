/*
 * Stores editor snapshots in a fixed set of slots and walks back and forth through them. A
 * snapshot ends the current run; undo opens one by storing the present state, and redo moves
 * forward inside it. MultipleUndoInit must come first, since without slots the steps come back
 * empty. A returned restore pointer leads into the slots, so use it before the next snapshot, init
 * or free.
 */
#include "core/printing/SnapshotUndoRing.h"

bool SnapshotUndoRing::MultipleUndoInit(int capacity)
{
    // The old snapshots go even when the capacity is then refused.
    MultipleUndoFree();
    if (capacity <= 0)
        return false;
    m_slots.assign(std::size_t(capacity), Snapshot{});
    return true;
}

bool SnapshotUndoRing::MultipleUndoFree()
{
    m_slots.clear();
    m_write = m_undoDepth = m_redoDepth = m_stored = 0;
    return true;
}

bool SnapshotUndoRing::MultipleUndoSnapshot(const Snapshot &state)
{
    if (m_slots.empty())
        return false;
    m_slots[std::size_t(m_write)] = state;
    // With three slots the write position runs 0, 1, 2, 0.
    m_write = m_write + 1 == capacity() ? 0 : m_write + 1;
    if (m_stored < capacity())
        ++m_stored;
    m_undoDepth = m_redoDepth = 0;
    return true;
}

SnapshotUndoRing::Step SnapshotUndoRing::undo(const Snapshot &current)
{
    Step step;
    if (m_slots.empty())
        return step;
    if (m_undoDepth == 0) {
        if (!MultipleUndoSnapshot(current))
            return step;
        // Depth 1 stands for the state just stored, so the increment below reaches the one before
        // it. With A and B in slots 0 and 1, undoing from C stores C in slot 2 and gives 3 - 2 =
        // 1, which is B.
        m_undoDepth = 1;
    }
    if (m_undoDepth == capacity())
        return step;
    ++m_undoDepth;
    int s = m_write - m_undoDepth;
    if (s < 0)
        s = 0;
    step.disableUndo = s == 0;
    if (written(s))
        step.restore = &m_slots[std::size_t(s)];
    return step;
}

SnapshotUndoRing::Step SnapshotUndoRing::redo()
{
    Step step;
    if (m_slots.empty())
        return step;
    // After two undos the depth is 3, so two redos are possible; a third ends the run.
    if (m_undoDepth - 1 <= m_redoDepth) {
        m_undoDepth = 1;
        m_redoDepth = 0;
        step.disableRedo = true;
        return step;
    }
    ++m_redoDepth;
    int s = m_write - m_undoDepth + m_redoDepth;
    if (s < 0)
        s += capacity();
    // Past the newest snapshot or into slots never written, the run is over.
    if (!written(s)) {
        m_undoDepth = 1;
        m_redoDepth = 0;
        step.disableRedo = true;
        return step;
    }
    step.restore = &m_slots[std::size_t(s)];
    step.disableUndo = s == 0;
    return step;
}
