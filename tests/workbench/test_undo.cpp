// One-step undo of the address list: the changed row block is restored, and undo and redo
// alternate because the restored rows are recorded as the next change.
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "logic/workbench/AddressTable.h"

using namespace workbench;
using wbfx::u8;

TEST(Undo, AlternatesBetweenTheOldAndTheNewCell) {
    AddressTable t;
    EXPECT_FALSE(t.undo());  // nothing recorded yet
    t.setCell(4, 3, QStringLiteral("before"));
    t.recordChanges(4);
    t.setCell(4, 3, QStringLiteral("typed"));
    t.recordChanges(5);
    EXPECT_EQ(t.undoRange(), (CellRange{4, 1, 4, 8}));
    for (const char *expected : {"before", "typed", "before"}) {
        ASSERT_TRUE(t.undo());
        EXPECT_EQ(u8(t.cell(4, 3)), expected);
        t.recordChanges(4);
    }
}

TEST(Undo, RestoresDeletedRowsAndTheRowCountThenRedoesTheDelete) {
    AddressTable t;
    t.setRowCount(10);
    for (int r = 1; r <= 10; ++r) t.setCell(r, 3, QStringLiteral("r%1").arg(r));
    t.recordChanges(1);
    t.deleteRows(3, 5);
    t.recordChanges(3);
    ASSERT_TRUE(t.undo());
    EXPECT_EQ(t.rowCount(), 10);
    EXPECT_EQ(wbfx::column(t, 3, 1, 10), "r1,r2,r3,r4,r5,r6,r7,r8,r9,r10");
    t.recordChanges(3);
    ASSERT_TRUE(t.undo());
    EXPECT_EQ(t.rowCount(), 7);
    EXPECT_EQ(wbfx::column(t, 3, 1, 7), "r1,r2,r6,r7,r8,r9,r10");
}

TEST(Undo, OnlyTheLastBlockNearTheSelectionIsKept) {
    AddressTable t;
    t.setRowCount(5000);
    t.setCell(10, 2, QStringLiteral("first"));
    t.recordChanges(10);
    t.setCell(10, 2, QStringLiteral("far"));
    t.setCell(4000, 2, QStringLiteral("near"));
    // The walk starts 1,000 rows above the selection: row 10's second change is not seen.
    t.recordChanges(4000);
    EXPECT_EQ(t.undoRange(), (CellRange{4000, 1, 4000, 8}));
    ASSERT_TRUE(t.undo());
    EXPECT_EQ(u8(t.cell(4000, 2)), "");
    EXPECT_EQ(u8(t.cell(10, 2)), "far");
    // Over 1,000 equal rows end the walk: a change 1,500 rows further down waits.
    t.setCell(100, 4, QStringLiteral("a"));
    t.setCell(1700, 4, QStringLiteral("b"));
    t.recordChanges(1);
    EXPECT_EQ(t.undoRange(), (CellRange{10, 1, 100, 8}));
}

TEST(Undo, ANewWorkbenchForgetsTheHistory) {
    AddressTable t;
    t.setCell(1, 3, QStringLiteral("x"));
    t.recordChanges(1);
    t.reset();
    EXPECT_FALSE(t.canUndo());
    EXPECT_EQ(t.rowCount(), kNewWorkbenchRows);
    EXPECT_EQ(u8(t.cell(1, 3)), "");
}
