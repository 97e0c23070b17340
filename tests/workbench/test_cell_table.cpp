// The address list and the failure list: new state, paste, copy, row menu, fill handle,
// double-click fill, whole-list import and the read side for runs and labels.
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "logic/workbench/AddressTable.h"
#include "logic/workbench/FailureTable.h"

using namespace workbench;
using wbfx::u8;

// Column 0 holds the row number and columns 1..8 are empty, so lastDataRow is 0. A failure list on
// it starts as one row in its empty state, with no failures counted.
TEST(AddressTable, NewWorkbenchHasAThousandNumberedEmptyRows) {
    AddressTable t;
    ASSERT_EQ(t.rowCount(), 1000);
    for (int r : {1, 500, 1000}) {
        EXPECT_EQ(u8(t.cell(r, 0)), std::to_string(r));
        for (int c = 1; c < 9; ++c) EXPECT_TRUE(t.cell(r, c).isEmpty());
    }
    EXPECT_EQ(t.lastDataRow(), 0);
    FailureTable f(t);
    EXPECT_EQ(f.rowCount(), 1);
    EXPECT_TRUE(f.isEmptyState());
    EXPECT_EQ(f.failureCount(), 0);
}

// Overwriting with shorter or longer text leaves neighbouring cells alone and keeps every
// character, emoji included; writes to column 0 are ignored.
TEST(AddressTable, CellsKeepEveryCharacterAndNeighbours) {
    AddressTable t;
    const QString odd = QStringLiteral("똠방각하 펲 ₩ 😀 A");
    t.setCell(2, 3, odd);
    t.setCell(2, 1, QStringLiteral("06236"));
    t.setCell(2, 8, QStringLiteral("끝"));
    t.setCell(2, 3, QStringLiteral("짧게"));
    EXPECT_EQ(u8(t.cell(2, 1)), "06236");
    EXPECT_EQ(u8(t.cell(2, 3)), u8(QStringLiteral("짧게")));
    EXPECT_EQ(u8(t.cell(2, 8)), u8(QStringLiteral("끝")));
    t.setCell(2, 3, odd);
    EXPECT_EQ(u8(t.cell(2, 3)), u8(odd));
    t.setCell(2, 0, QStringLiteral("99"));  // row numbers are not cells
    EXPECT_EQ(u8(t.cell(2, 0)), "2");
}

struct PasteCase {
    const char *name;
    int rows;          // data rows before
    int row, column;   // start cell
    const char *text;
    int rowsAfter;
    // Parsed in the test by splitting on ";", then "=", then ",".
    const char *expect;  // "row,column=value;..." (an empty value checks an emptied cell)
};

class PasteTest : public ::testing::TestWithParam<PasteCase> {};

// Every data cell starts as "old". Each case must paste without reaching the limit, end with the
// given row count, and match every listed cell.
TEST_P(PasteTest, WalksTheTextIntoTheGrid) {
    const PasteCase &p = GetParam();
    AddressTable t;
    t.setRowCount(p.rows);
    for (int r = 1; r <= p.rows; ++r)
        for (int c = 1; c < 9; ++c) t.setCell(r, c, QStringLiteral("old"));
    const PasteResult res = t.paste({p.row, p.column}, QString::fromUtf8(p.text));
    EXPECT_TRUE(res.pasted);
    EXPECT_FALSE(res.limitReached);
    EXPECT_EQ(t.rowCount(), p.rowsAfter);
    for (const QString &item : QString::fromUtf8(p.expect).split(QLatin1Char(';'))) {
        const QStringList kv = item.split(QLatin1Char('='));
        const QStringList rc = kv[0].split(QLatin1Char(','));
        EXPECT_EQ(u8(t.cell(rc[0].toInt(), rc[1].toInt())), u8(kv[1])) << u8(item);
    }
}

// Tabs step columns and CRLF steps rows. A trailing break adds no row, but a line past the last
// row appends one (5 rows become 6). An empty field empties its cell, a trailing tab does not,
// columns past 8 are dropped, and row or column 0 starts at 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasteTest,
    ::testing::Values(
        PasteCase{"InsideTheGrid", 10, 5, 3, "a\tb\r\nc\td\r\n", 10,
                  "5,3=a;5,4=b;6,3=c;6,4=d;7,3=old;5,5=old;6,0=6;7,0=7"},
        PasteCase{"PastTheEndWithLineBreak", 6, 5, 3, "a\tb\r\nc\td\r\n", 6, "5,3=a;6,4=d;6,0=6"},
        PasteCase{"PastTheEndWithoutLineBreakKeepsTheLastLine", 5, 5, 3, "a\tb\r\nc\td", 6, "6,3=c;6,4=d;6,0=6"},
        PasteCase{"SeparatorsEmptyTheCellsTheyEnter", 4, 1, 2, "\tx\r\n\r\ny", 4,
                  "1,2=;1,3=x;2,2=;3,2=y;3,3=old"},
        PasteCase{"TrailingTabLeavesTheNextCell", 3, 2, 2, "k\t", 3, "2,2=k;2,3=old"},
        PasteCase{"ColumnsPastTheLastAreDropped", 2, 1, 7, "p\tq\tr\ts", 2, "1,7=p;1,8=q;1,6=old"},
        PasteCase{"RowAndColumnZeroStartAtOne", 2, 0, 0, "z", 2, "1,1=z;1,2=old"},
        PasteCase{"HangulAndWideCharacters", 1, 1, 3, "서울 종로구 세종대로 209\t😀₩", 1,
                  "1,3=서울 종로구 세종대로 209;1,4=😀₩"}),
    [](const auto &param) { return std::string(param.param.name); });

// From row kMaxDataRows - 1, "a" and "b" fit, while "c" and "d" hit the limit and are dropped.
TEST(AddressTable, PasteStopsAtTheRowLimit) {
    AddressTable t;
    t.setRowCount(kMaxDataRows - 1);
    const PasteResult res = t.paste({kMaxDataRows - 1, 3}, QStringLiteral("a\r\nb\r\nc\r\nd\r\n"));
    EXPECT_TRUE(res.limitReached);
    EXPECT_EQ(t.rowCount(), kMaxDataRows);
    EXPECT_EQ(u8(t.cell(kMaxDataRows, 3)), "b");
    // At exactly the limit a trailing line break is not a new row.
    AddressTable u;
    u.setRowCount(kMaxDataRows - 1);
    EXPECT_FALSE(u.paste({kMaxDataRows - 1, 3}, QStringLiteral("a\r\nb\r\n")).limitReached);
    EXPECT_EQ(u.rowCount(), kMaxDataRows);
}

// Every pasted line goes to the start row, so the last line wins. "r" would land in column 6,
// which keeps its "0", and column 0 keeps the row number 12.
TEST(FailureTable, PasteStaysOnOneRowAndNeverWritesTheHiddenColumn) {
    AddressTable a;
    FailureTable f(a);
    f.appendRows({FailureRow{12, 1, {"", "", "", "a", "b", "c", "0"}}, FailureRow{15, 2, {"", "", "", "x"}}});
    f.paste({1, 4}, QStringLiteral("p\tq\tr\r\ns\tt"));
    EXPECT_EQ(f.rowCount(), 2);
    EXPECT_EQ(u8(f.cell(1, 4)), "s");  // the second line overwrote the first on the same row
    EXPECT_EQ(u8(f.cell(1, 5)), "t");
    EXPECT_EQ(u8(f.cell(1, 6)), "0");
    EXPECT_EQ(u8(f.cell(2, 3)), "x");
    EXPECT_EQ(u8(f.cell(1, 0)), "12");
}

TEST(AddressTable, CopyTakesDataCellsWithTabsAndLineBreaks) {
    AddressTable t;
    wbfx::fill(t, QStringLiteral("a,b,c|d,,f|g,h,i"));
    // A range is {top, left, bottom, right}; the text has no trailing line break, and an empty
    // cell leaves two tabs.
    EXPECT_EQ(u8(t.copyText({1, 1, 2, 3})), "a\tb\tc\r\nd\t\tf");
    // Row and column 0 are clamped to 1.
    EXPECT_EQ(u8(t.copyText({0, 0, 1, 2})), "a\tb");  // titles and numbers are not copied
    EXPECT_EQ(u8(t.copyText({3, 2, 3, 2})), "h");
    // Copy then paste elsewhere gives the same cells.
    t.paste({10, 4}, t.copyText({1, 1, 3, 3}));
    EXPECT_EQ(u8(t.copyText({10, 4, 12, 6})), u8(t.copyText({1, 1, 3, 3})));
}

// deleteRows returns the row to select: the first deleted row if it still exists, or else the row
// above. Deleting everything still leaves one empty row. insertCopied inserts one row per line at
// the range's row, writing from its column. Near the limit, insertEmptyRows gives 0 and
// insertCopied reports limitReached, leaving the row count unchanged.
TEST(AddressTable, RowMenuDeleteInsertAndInsertCopied) {
    AddressTable t;
    t.setRowCount(10);
    for (int r = 1; r <= 10; ++r) t.setCell(r, 3, QStringLiteral("r%1").arg(r));
    EXPECT_EQ(t.deleteRows(3, 5), 3);
    EXPECT_EQ(t.rowCount(), 7);
    EXPECT_EQ(wbfx::column(t, 3, 1, 7), "r1,r2,r6,r7,r8,r9,r10");
    EXPECT_EQ(wbfx::column(t, 0, 1, 7), "1,2,3,4,5,6,7");
    EXPECT_EQ(t.deleteRows(6, 7), 5);  // the top row no longer exists: the row above
    EXPECT_EQ(t.insertEmptyRows(2, 2), 2);
    EXPECT_EQ(wbfx::column(t, 3, 1, 7), "r1,,,r2,r6,r7,r8");
    EXPECT_EQ(wbfx::column(t, 0, 1, 7), "1,2,3,4,5,6,7");
    const PasteResult res = t.insertCopied({4, 2, 4, 8}, QStringLiteral("x\ty\r\nz"));
    EXPECT_TRUE(res.pasted);
    EXPECT_EQ(t.rowCount(), 9);
    EXPECT_EQ(wbfx::column(t, 2, 4, 5), "x,z");
    EXPECT_EQ(wbfx::column(t, 3, 1, 9), "r1,,,y,,r2,r6,r7,r8");
    EXPECT_EQ(t.deleteRows(1, 9), 1);  // deleting everything keeps one empty row
    EXPECT_EQ(t.rowCount(), 1);
    t.setRowCount(kMaxDataRows - 1);
    EXPECT_EQ(t.insertEmptyRows(5, 2), 0);
    EXPECT_TRUE(t.insertCopied({5, 1, 5, 8}, QStringLiteral("a\nb")).limitReached);
    EXPECT_EQ(t.rowCount(), kMaxDataRows - 1);
}

struct FillCase {
    const char *name;
    // `saved` is the selection before the handle drag and `now` the one after it.
    CellRange saved, now;
    int column;
    const char *before, *after;  // that column over rows 1..6
};

class FillHandleTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillHandleTest, CopiesTheEdgeValue) {
    const FillCase &p = GetParam();
    AddressTable t;
    t.setRowCount(6);
    const QStringList before = QString::fromUtf8(p.before).split(QLatin1Char(','));
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 4; ++c) t.setCell(r, c, c == p.column ? before[r - 1] : QStringLiteral("%1%2").arg(r).arg(c));
    t.fillHandle(p.saved, p.now);
    EXPECT_EQ(wbfx::column(t, p.column, 1, 6), p.after);
}

// The edge row or column of the saved selection is copied into the new cells. Dragging up leaves
// column 1 (the postcode) alone but copies row 6's "f" upward in other columns. Sideways, column
// 3's "23" and "33" fill column 2 to the left, and column 2's "22" fills column 4 to the right.
INSTANTIATE_TEST_SUITE_P(
    Directions, FillHandleTest,
    ::testing::Values(
        FillCase{"Down", {2, 3, 2, 3}, {2, 3, 6, 3}, 3, "a,b,c,d,e,f", "a,b,b,b,b,b"},
        FillCase{"UpLeavesThePostcode", {6, 1, 6, 1}, {3, 1, 6, 1}, 1, "a,b,c,d,e,f", "a,b,c,d,e,f"},
        FillCase{"UpWritesOtherColumns", {6, 2, 6, 2}, {3, 2, 6, 2}, 2, "a,b,c,d,e,f", "a,b,f,f,f,f"},
        FillCase{"LeftTakesTheFirstColumn", {2, 3, 3, 3}, {2, 1, 3, 3}, 2, "a,b,c,d,e,f", "a,23,33,d,e,f"},
        FillCase{"RightTakesTheFirstColumn", {2, 2, 2, 2}, {2, 2, 2, 4}, 4, "a,b,c,d,e,f", "a,22,c,d,e,f"}),
    [](const auto &param) { return std::string(param.param.name); });

// Column 3 holds A, x, y, empty, z. Filling 홍길동 down from row 1 stops before row 4, whose address
// is empty, so it fills 2 rows.
TEST(AddressTable, DoubleClickFillStopsAtAnEmptyAddress) {
    AddressTable t;
    wbfx::fill(t, QStringLiteral("A|x|y||z"), 3);
    t.setCell(1, 5, QStringLiteral("홍길동"));
    EXPECT_EQ(t.fillDown({1, 5}), 2);
    EXPECT_EQ(wbfx::column(t, 5, 1, 5), "홍길동,홍길동,홍길동,,");
    EXPECT_EQ(t.fillDown({4, 5}), 0);  // an empty cell fills nothing
    t.setRowCount(3);
    EXPECT_EQ(t.fillDown({1, 3}), 2);  // the last row ends it
}

// Three imported rows replace the default 1000. The snapshot keeps the old values after later
// edits and includes row numbers.
TEST(AddressTable, ImportReadsAndCounts) {
    AddressTable t;
    std::vector<rows::AddressRow> list(3);
    list[0][rows::kZip] = QStringLiteral("03154");
    list[0][rows::kAddr1] = QStringLiteral("서울 종로구 세종대로 209");
    list[1][rows::kAddr2] = QStringLiteral("101동");
    list[2][rows::kPhone2] = QStringLiteral("010");
    EXPECT_EQ(t.replaceRows(list), 3);
    EXPECT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.lastDataRow(), 3);
    EXPECT_EQ(t.countResults(), (assign::ResultCounts{2, 1, 1}));
    auto snap = t.snapshot();
    t.setCell(1, 3, QStringLiteral("changed"));
    EXPECT_EQ(u8(snap->cell(1, 3)), u8(QStringLiteral("서울 종로구 세종대로 209")));
    EXPECT_EQ(u8(snap->cell(2, 0)), "2");
    // Row 99 lies outside the table. Clearing (3,7) removes row 3's only counted data.
    t.applyCells({{3, 7, QString()}, {3, 8, QStringLiteral("집배")}, {99, 1, QStringLiteral("out")}});
    EXPECT_EQ(t.lastDataRow(), 2);  // column 8 does not count
    // An empty import still leaves one row.
    EXPECT_EQ(t.replaceRows({}), 0);
    EXPECT_EQ(t.rowCount(), 1);
    t.setRowCount(kMaxDataRows - 1);
    // Only one row fits under the limit, so only list[0] is appended and it lands on row
    // kMaxDataRows.
    EXPECT_EQ(t.appendRows(list), 1);
    EXPECT_EQ(t.rowCount(), kMaxDataRows);
    EXPECT_EQ(u8(t.cell(kMaxDataRows, 2)), "");
    EXPECT_EQ(u8(t.cell(kMaxDataRows, 1)), "03154");
}

// The first append replaces the single empty row, and column 2 shows "유형" followed by the type.
// removeRowsAt skips rows that do not exist and counts only the rows it removes. clearGridData
// keeps the row numbers; removing the last row, or calling reset, returns the list to its empty
// state.
TEST(FailureTable, AppendReplacesTheEmptyRowAndRemovalKeepsOne) {
    AddressTable a;
    FailureTable f(a);
    f.appendRows({FailureRow{3, 1, {"", "", "", "a"}}, FailureRow{7, 2, {"", "", "", "b"}}});
    EXPECT_EQ(f.rowCount(), 2);
    EXPECT_EQ(wbfx::column(f, 0, 1, 2), "3,7");
    EXPECT_EQ(wbfx::column(f, 2, 1, 2), u8(QStringLiteral("유형1,유형2")));
    EXPECT_EQ(f.removeRowsAt({2, 5}), 1);  // rows that do not exist are left out
    EXPECT_EQ(f.failureCount(), 1);
    f.clearGridData();
    EXPECT_EQ(u8(f.cell(1, 0)), "3");  // numbers stay
    EXPECT_EQ(u8(f.cell(1, 2)), "");
    EXPECT_EQ(u8(f.cell(1, 3)), "");
    EXPECT_EQ(f.removeRowsAt({1}), 1);
    EXPECT_TRUE(f.isEmptyState());
    f.appendRows({FailureRow{9, 8, {"", "", "", "c"}}});
    f.reset();
    EXPECT_TRUE(f.isEmptyState());
}
