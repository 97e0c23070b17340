// Find in every range and direction, and replace in one cell or in all cells.
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "logic/workbench/AddressTable.h"
#include "logic/workbench/FailureTable.h"
#include "logic/workbench/FindReplace.h"

using namespace workbench;

namespace {

// 4 rows; "서울" at (1,3), (2,5), (3,3), (3,6), (4,2).
void fillFixture(AddressTable &t) {
    // Cells of a row are split by ',' and rows by '|'. The n-th cell of a row goes to column n, so
    // ",,서울 중구" puts the text in column 3.
    t.setRowCount(4);
    wbfx::fill(t, QStringLiteral(",,서울 중구,,,|,,부산,,서울역,|,,서울 종로,x,,서울시|,서울,,,,"));
}

}  // namespace

// One search case: the cell the search starts from, and the cell it must hit, or nullopt when
// nothing should match.
struct FindCase {
    const char *name;
    FindRange range;
    FindDirection direction;
    CellPos current;
    std::optional<CellPos> expected;
};

class FindTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTest, FindsTheFirstCellInSearchOrder) {
    const FindCase &p = GetParam();
    AddressTable t;
    fillFixture(t);
    const auto found = findText(t, QStringLiteral("서울"), p.range, p.direction, p.current);
    ASSERT_EQ(found.has_value(), p.expected.has_value());
    if (found) {
        EXPECT_EQ(*found, *p.expected) << found->row << "," << found->column;
    }
}

using D = FindDirection;
using R = FindRange;
// Read against the fixture. Forward over all cells skips the current cell: from (2,5) the next hit
// is (3,3), not (2,5). Backward over all cells starts from the last cell whatever is current, so
// from (1,1) it hits (4,2). The row and column ranges stop at their ends without wrapping.
// SelectedCell looks at the current cell only.
INSTANTIATE_TEST_SUITE_P(
    Ranges, FindTest,
    ::testing::Values(
        FindCase{"AllForwardRestOfRow", R::AllCells, D::Forward, {2, 3}, CellPos{2, 5}},
        FindCase{"AllForwardNextRows", R::AllCells, D::Forward, {2, 5}, CellPos{3, 3}},
        FindCase{"AllForwardPastTheLast", R::AllCells, D::Forward, {4, 2}, std::nullopt},
        FindCase{"AllBackwardAlwaysFromTheBottom", R::AllCells, D::Backward, {1, 1}, CellPos{4, 2}},
        FindCase{"AllBackwardIgnoresTheCurrentCell", R::AllCells, D::Backward, {4, 2}, CellPos{4, 2}},
        FindCase{"RowForward", R::CurrentRow, D::Forward, {3, 3}, CellPos{3, 6}},
        FindCase{"RowForwardNothingRight", R::CurrentRow, D::Forward, {3, 6}, std::nullopt},
        FindCase{"RowBackward", R::CurrentRow, D::Backward, {3, 6}, CellPos{3, 3}},
        FindCase{"RowBackwardNothingLeft", R::CurrentRow, D::Backward, {3, 3}, std::nullopt},
        FindCase{"ColumnForward", R::CurrentColumn, D::Forward, {1, 3}, CellPos{3, 3}},
        FindCase{"ColumnBackward", R::CurrentColumn, D::Backward, {4, 3}, CellPos{3, 3}},
        FindCase{"ColumnBackwardNothingAbove", R::CurrentColumn, D::Backward, {1, 3}, std::nullopt},
        FindCase{"SelectedMatch", R::SelectedCell, D::Forward, {2, 5}, CellPos{2, 5}},
        FindCase{"SelectedNoMatch", R::SelectedCell, D::Backward, {2, 4}, std::nullopt}),
    [](const auto &param) { return std::string(param.param.name); });

// The empty text never matches, and matching is case-sensitive. "apt" skips "APT" at (1,1), and
// "Apt" matches neither. Searching backward from (1,0) still starts at the bottom, so it reaches
// (1,1).
TEST(Find, EmptyTextNeverMatchesAndCaseCounts) {
    AddressTable t;
    wbfx::fill(t, QStringLiteral("APT,apt"));
    EXPECT_FALSE(findText(t, QString(), R::AllCells, D::Forward, {1, 0}));
    EXPECT_EQ(findText(t, QStringLiteral("apt"), R::AllCells, D::Forward, {1, 0}), (CellPos{1, 2}));
    EXPECT_EQ(findText(t, QStringLiteral("APT"), R::AllCells, D::Backward, {1, 0}), (CellPos{1, 1}));
    EXPECT_FALSE(findText(t, QStringLiteral("Apt"), R::AllCells, D::Forward, {1, 0}));
}

TEST(Find, FailureGridLeavesItsHiddenColumnOut) {
    AddressTable a;
    FailureTable f(a);
    // Each FailureRow gives 순번, type number and cell texts. Row 1's "0" sits in the last, hidden
    // column, so a search for "0" must skip it and hit "b0" in column 3 of row 2.
    f.appendRows({FailureRow{5, 1, {"", "", "", "a", "", "", "0"}}, FailureRow{9, 2, {"", "", "", "b0", "", "", ""}}});
    EXPECT_EQ(findText(f, QStringLiteral("0"), R::AllCells, D::Forward, {1, 0}), (CellPos{2, 3}));
    // The type is found as it is shown.
    EXPECT_EQ(findText(f, QStringLiteral("유형2"), R::AllCells, D::Forward, {1, 0}), (CellPos{2, 2}));
    // The type column is searched as its shown text, "유형N", not as the stored number.
    EXPECT_EQ(findText(f, QStringLiteral("유형1"), R::AllCells, D::Backward, {1, 0}), (CellPos{1, 2}));
}

// The return value counts changed cells, not occurrences. Two cells with two hits each give 2.
TEST(Replace, AllCountsCellsAndChangesEveryOccurrence) {
    AddressTable t;
    wbfx::fill(t, QStringLiteral("아파트 아파트,x|y,z|,,아파트1 아파트2"));
    const int n = replaceAll(t, QStringLiteral("아파트"), QStringLiteral("APT"));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(wbfx::u8(t.cell(1, 1)), "APT APT");
    EXPECT_EQ(wbfx::u8(t.cell(3, 3)), "APT1 APT2");
    EXPECT_EQ(wbfx::u8(t.cell(1, 2)), "x");
    // A second run finds nothing left and returns 0, and an empty search text changes nothing.
    EXPECT_EQ(replaceAll(t, QStringLiteral("아파트"), QStringLiteral("APT")), 0);
    EXPECT_EQ(replaceAll(t, QString(), QStringLiteral("z")), 0);
    EXPECT_EQ(wbfx::u8(replacedCountText(2)), "총 2건의 문자열을 변경하였습니다.");
}

// Every occurrence inside the one cell is replaced. The result tells whether the cell held the
// text, and other cells are left as they were.
TEST(Replace, OneCellOnlyWhenItContainsTheText) {
    AddressTable t;
    wbfx::fill(t, QStringLiteral("a-b-a,a"));
    EXPECT_TRUE(replaceInCell(t, {1, 1}, QStringLiteral("a"), QStringLiteral("c")));
    EXPECT_EQ(wbfx::u8(t.cell(1, 1)), "c-b-c");
    EXPECT_FALSE(replaceInCell(t, {1, 1}, QStringLiteral("a"), QStringLiteral("c")));
    EXPECT_EQ(wbfx::u8(t.cell(1, 2)), "a");
}
