// The table models follow every table change and expose titles, row numbers and editability.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include "TableFixture.h"
#include "logic/assign/RunTypes.h"
#include "logic/workbench/AddressTable.h"
#include "logic/workbench/FailureTable.h"
#include "logic/workbench/WorkbenchModel.h"
#include "logic/workbench/WorkbenchState.h"

using namespace workbench;
using wbfx::u8;

TEST(WorkbenchModel, FollowsTheTableThroughEveryKindOfChange) {
    AddressTable t;
    WorkbenchModel m(t);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    // A new table opens with 1,000 rows, and the model reports 9 columns. Model columns use the
    // table's own column numbers, while model rows are zero-based: model row 0 is table row 1.
    EXPECT_EQ(m.rowCount(), 1000);
    EXPECT_EQ(m.columnCount(), 9);
    // The three pasted lines land in rows 999, 1000 and 1001, so the row count grows by one. Model
    // row 1000 is table row 1001, which holds "c".
    t.paste({999, 3}, QStringLiteral("a\r\nb\r\nc"));
    EXPECT_EQ(m.rowCount(), 1001);
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(u8(m.data(m.index(1000, 3), Qt::DisplayRole).toString()), "c");
    // deleteRows takes a first and a last row, both included. Removing rows 1 to 3 takes 1001 down
    // to 998.
    t.deleteRows(1, 3);
    EXPECT_EQ(m.rowCount(), 998);
    // The vertical header shows one-based row numbers, so model row 0 is labelled "1".
    EXPECT_EQ(u8(m.headerData(0, Qt::Vertical, Qt::DisplayRole).toString()), "1");
    // replaceRows sets the row count to exactly the number of rows given, even when that is below
    // the 1,000 of a new table.
    t.replaceRows(std::vector<rows::AddressRow>(5));
    EXPECT_EQ(m.rowCount(), 5);
    EXPECT_TRUE(m.setData(m.index(0, 8), QStringLiteral("집배"), Qt::EditRole));
    EXPECT_EQ(u8(t.cell(1, 8)), u8(QStringLiteral("집배")));
    EXPECT_EQ(u8(m.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString()), u8(QStringLiteral("주소1")));
}

TEST(WorkbenchModel, FailureGridEditsOnlyTheAddressColumns) {
    AddressTable a;
    FailureTable f(a);
    WorkbenchModel m(f);
    // The header shows the failure row's address row (17) rather than its position. The type
    // number 3 is shown as its text in column 2.
    f.appendRows({FailureRow{17, 3, {"", "", "", "a", "b", "c", ""}}});
    EXPECT_EQ(u8(m.headerData(0, Qt::Vertical, Qt::DisplayRole).toString()), "17");
    EXPECT_EQ(u8(m.data(m.index(0, 2), Qt::DisplayRole).toString()), u8(QStringLiteral("유형3")));
    for (int c = 0; c < 7; ++c) {
        const bool editable = m.flags(m.index(0, c)) & Qt::ItemIsEditable;
        // Only columns 3 and 4 are editable, and setData returns true for exactly those columns.
        // The "n" written to column 5 is refused, so it still reads "c".
        EXPECT_EQ(editable, c == 3 || c == 4) << c;
        EXPECT_EQ(m.setData(m.index(0, c), QStringLiteral("n"), Qt::EditRole), editable);
    }
    EXPECT_EQ(u8(f.cell(1, 5)), "c");
}

TEST(WorkbenchState, ModeTextsWidthsAndEditorPaste) {
    EXPECT_EQ(u8(assign::gridModeText(assign::WorkMode::Address)), u8(QStringLiteral("주소")));
    EXPECT_EQ(u8(assign::gridModeText(assign::WorkMode::Failure)), u8(QStringLiteral("오류")));
    EXPECT_EQ(addrColumnWidths(View::Large)[3], 392);
    EXPECT_EQ(errColumnWidths(View::Compact)[5], 198);
    EXPECT_EQ(u8(viewButtonCaption(View::Compact)), u8(QStringLiteral("크게보기")));
    // For the cell editor, a tab becomes a space and CR and LF are dropped, so "a\tb\r\nc\n"
    // becomes "a bc".
    EXPECT_EQ(u8(editorPasteText(QStringLiteral("a\tb\r\nc\n"))), "a bc");
}
