/*
 * Walks an undo ring through states built from one number n, so that the text, first line and
 * selection of a step all tell which state it came from. MultipleUndoInit sizes the ring,
 * MultipleUndoSnapshot records states, then undo is given the current state while redo needs none.
 * A step carries the state to restore, or null, with flags that say when undo or redo has reached
 * its end.
 */
#include "core/printing/SnapshotUndoRing.h"

#include <gtest/gtest.h>

using Snapshot = SnapshotUndoRing::Snapshot;

namespace {
Snapshot state(int n)
{
    return {QByteArray("texte ") + QByteArray::number(n), n, n * 2, 1};
}
// A null restore reads as "(rien)", so a failed comparison prints words instead of dereferencing
// null.
QByteArray textOf(const SnapshotUndoRing::Step &step)
{
    return step.restore ? step.restore->richText : QByteArray("(rien)");
}
} // namespace

TEST(SnapshotUndoRing, UndoAndRedoWalkTheSnapshotsWithTheirPlaceInTheText)
{
    SnapshotUndoRing ring;
    ASSERT_TRUE(ring.MultipleUndoInit(250));
    for (int n = 0; n < 3; ++n)
        ring.MultipleUndoSnapshot(state(n));
    auto s = ring.undo(state(3)); // stores state 3 first
    EXPECT_EQ(textOf(s), "texte 2");
    EXPECT_EQ(s.restore->firstLine, 2);
    EXPECT_EQ(s.restore->selectionStart, 4);
    EXPECT_FALSE(s.disableUndo);
    EXPECT_EQ(textOf(ring.undo(state(2))), "texte 1");
    s = ring.undo(state(1));
    EXPECT_EQ(textOf(s), "texte 0");
    EXPECT_TRUE(s.disableUndo);
    EXPECT_EQ(textOf(ring.redo()), "texte 1");
    EXPECT_EQ(textOf(ring.redo()), "texte 2");
    EXPECT_EQ(textOf(ring.redo()), "texte 3");
    s = ring.redo();
    EXPECT_EQ(s.restore, nullptr);
    EXPECT_TRUE(s.disableRedo);
    EXPECT_EQ(ring.undoDepth(), 1);
    EXPECT_EQ(ring.redoDepth(), 0);
}

TEST(SnapshotUndoRing, AWrappedRingUndoesOnlyBackToSlotZero)
{
    SnapshotUndoRing ring;
    ring.MultipleUndoInit(250);
    for (int n = 1; n <= 251; ++n)
        ring.MultipleUndoSnapshot(state(n));
    // States 1 to 250 fill slots 0 to 249 and state 251 overwrites slot 0, which leaves the write
    // position at 251 - 250 = 1.
    EXPECT_EQ(ring.writePosition(), 1);
    const auto s = ring.undo(state(252));
    EXPECT_EQ(textOf(s), "texte 251");
    // Slots 2 to 249 still hold older states, yet undo goes no further back than slot 0.
    EXPECT_TRUE(s.disableUndo);
    EXPECT_EQ(ring.writePosition(), 2);
}

TEST(SnapshotUndoRing, UndoWithoutSnapshotGivesBackTheSameState)
{
    SnapshotUndoRing ring;
    ring.MultipleUndoInit(250);
    const auto s = ring.undo(state(7));
    EXPECT_EQ(textOf(s), "texte 7");
    EXPECT_TRUE(s.disableUndo);
}

TEST(SnapshotUndoRing, ANewSnapshotEndsTheRedoAndNoStepReadsAnEmptySlot)
{
    SnapshotUndoRing ring;
    ring.MultipleUndoInit(250);
    ring.MultipleUndoSnapshot(state(0));
    ring.MultipleUndoSnapshot(state(1));
    ring.undo(state(2));
    ring.MultipleUndoSnapshot(state(9)); // typing
    auto s = ring.redo();
    EXPECT_EQ(s.restore, nullptr);
    EXPECT_TRUE(s.disableRedo);

    // Undo and redo in turn far past both ends: every slot handed out holds a snapshot.
    for (int round = 0; round < 600; ++round) {
        // Two undos for one redo drift towards the oldest end while still changing direction.
        s = round % 3 == 2 ? ring.redo() : ring.undo(state(100 + round));
        if (s.restore) {
            EXPECT_TRUE(s.restore->richText.startsWith("texte")) << round;
        }
    }
    SnapshotUndoRing empty;
    EXPECT_EQ(empty.undo(state(1)).restore, nullptr);
    EXPECT_EQ(empty.redo().restore, nullptr);
    EXPECT_FALSE(empty.MultipleUndoInit(0));
}
