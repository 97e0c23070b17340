// A failure row holds on to its address row, not to a position: the tie follows inserts,
// deletes, "복사한셀삽입" and undo on the address list; deleting the address row drops its failure
// row; an edit of the row's 우편번호, 주소1 or 주소2 (and only of those) shows as a fix made by
// hand since the run.
#include <gtest/gtest.h>

#include "TableFixture.h"
#include "logic/workbench/AddressTable.h"
#include "logic/workbench/FailureTable.h"
#include "logic/workbench/WorkbenchModel.h"

using namespace workbench;
using wbfx::u8;

namespace {

// An address list of `count` rows whose 주소1 is "r<n>", with failure rows for `failed`.
struct Lists {
    AddressTable addresses;
    FailureTable failures{addresses};

    Lists(int count, std::initializer_list<int> failed) {
        addresses.setRowCount(count);
        for (int r = 1; r <= count; ++r) addresses.setCell(r, rows::kAddr1, QStringLiteral("r%1").arg(r));
        for (int r : failed) failures.appendFailure(r, 2);
    }

    // Each failure row as "its 순번:주소1 of the address row it belongs to".
    std::string ties() const {
        QStringList out;
        for (int f = 1; f <= failures.failureCount(); ++f)
            out << failures.cell(f, rows::kErrSeq) + u':' + addresses.cell(failures.addressRow(f), rows::kAddr1);
        return u8(out.join(u','));
    }
};

}  // namespace

TEST(FailureTies, FollowTheRowThroughInsertDeleteAndInsertCopied) {
    Lists l(10, {3, 7});
    WorkbenchModel shown(l.failures);
    l.addresses.insertEmptyRows(2, 2);
    EXPECT_EQ(l.ties(), "5:r3,9:r7");
    EXPECT_EQ(u8(shown.headerData(0, Qt::Vertical, Qt::DisplayRole).toString()), "5");
    l.addresses.deleteRows(1, 1);
    EXPECT_EQ(l.ties(), "4:r3,8:r7");
    l.addresses.insertCopied({6, 5, 6, 8}, QStringLiteral("a\r\nb"));
    EXPECT_EQ(l.ties(), "4:r3,10:r7");
    EXPECT_EQ(u8(l.addresses.cell(7, rows::kRecipient)), "b");
    EXPECT_FALSE(l.failures.addressEdited(1));
    EXPECT_FALSE(l.failures.addressEdited(2));
}

TEST(FailureTies, DeletingTheAddressRowDropsItsFailureRow) {
    Lists l(10, {3, 7, 9});
    l.addresses.deleteRows(6, 7);
    EXPECT_EQ(l.ties(), "3:r3,7:r9");
    l.addresses.deleteRows(1, 8);
    EXPECT_TRUE(l.failures.isEmptyState());
    Lists imported(5, {2});
    imported.addresses.replaceRows(std::vector<rows::AddressRow>(5));  // a new list: none of its rows
    EXPECT_TRUE(imported.failures.isEmptyState());
}

TEST(FailureTies, UndoGivesTheRowsBackTheirTies) {
    Lists l(10, {3, 7});
    l.addresses.recordChanges(1);
    l.addresses.insertEmptyRows(2, 1);
    l.addresses.recordChanges(2);
    EXPECT_EQ(l.ties(), "4:r3,8:r7");
    ASSERT_TRUE(l.addresses.undo());
    EXPECT_EQ(l.ties(), "3:r3,7:r7");
    l.addresses.recordChanges(2);
    ASSERT_TRUE(l.addresses.undo());  // redo
    EXPECT_EQ(l.ties(), "4:r3,8:r7");
    EXPECT_FALSE(l.failures.addressEdited(1));
    EXPECT_FALSE(l.failures.addressEdited(2));
}

TEST(FailureTies, AnEditOfTheAddressCellsIsAFixByHandUntilItIsUndone) {
    Lists l(10, {3, 7, 9});
    l.addresses.recordChanges(1);
    l.addresses.setCell(3, rows::kRecipient, QStringLiteral("홍길동"));  // not an address cell
    l.addresses.setCell(7, rows::kZip, QStringLiteral("06236"));
    l.addresses.paste({9, 4}, QStringLiteral("101동"));                    // 주소2
    EXPECT_FALSE(l.failures.addressEdited(1));
    EXPECT_TRUE(l.failures.addressEdited(2));
    EXPECT_TRUE(l.failures.addressEdited(3));
    l.addresses.recordChanges(9);
    ASSERT_TRUE(l.addresses.undo());
    EXPECT_FALSE(l.failures.addressEdited(2));
    EXPECT_FALSE(l.failures.addressEdited(3));
    l.addresses.setCell(7, rows::kAddr1, QStringLiteral("고침"));
    l.addresses.setCell(7, rows::kAddr1, QStringLiteral("r7"));  // typed back as it was
    EXPECT_FALSE(l.failures.addressEdited(2));
}

TEST(FailureTies, TheTypeIsANumberShownAsItsText) {
    Lists l(5, {2});
    EXPECT_EQ(l.failures.type(1), 2);
    EXPECT_EQ(u8(l.failures.cell(1, rows::kErrType)), u8(QStringLiteral("유형2")));
    l.failures.setType(1, 7);
    EXPECT_EQ(u8(l.failures.cell(1, rows::kErrType)), u8(QStringLiteral("유형7")));
    l.failures.paste({1, 1}, QStringLiteral("x\t유형3\ty"));  // the type is not pasted over
    EXPECT_EQ(l.failures.type(1), 7);
    EXPECT_EQ(u8(l.failures.cell(1, rows::kErrAddr1)), "y");
    EXPECT_EQ(u8(l.failures.copyText({1, 1, 1, 3})), u8(QStringLiteral("x\t유형7\ty")));
    l.failures.clearCells({1, 2, 1, 2});
    EXPECT_EQ(l.failures.type(1), 0);
    EXPECT_EQ(u8(l.failures.cell(1, rows::kErrType)), "");
}

TEST(FailureTies, AFixedAddressRowShowsItsFailureGreyedAsFixed) {
    struct Case {
        int column;
        bool fixes;
    };
    const Case cases[] = {{rows::kZip, true}, {rows::kAddr1, true}, {rows::kAddr2, true},
                          {rows::kRecipient, false}, {rows::kPhone1, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        Lists l(4, {2, 3});
        WorkbenchModel model(l.failures);
        QList<int> announced;  // failure rows whose 오류유형 was announced
        QObject::connect(&model, &QAbstractItemModel::dataChanged, [&](const QModelIndex &from, const QModelIndex &to) {
            if (from.column() <= rows::kErrType && to.column() >= rows::kErrType)
                for (int r = from.row(); r <= to.row(); ++r) announced.append(r + 1);
        });
        l.addresses.setCell(3, c.column, QStringLiteral("고침"));
        EXPECT_EQ(u8(l.failures.cell(2, rows::kErrType)), u8(c.fixes ? kFixedTypeText : QStringLiteral("유형2")));
        EXPECT_EQ(model.index(1, rows::kErrAddr1).data(kSettledRole).toBool(), c.fixes);
        EXPECT_EQ(announced.contains(2), c.fixes);
        // The other failure row and the stored type stay as they were.
        EXPECT_EQ(u8(l.failures.cell(1, rows::kErrType)), u8(QStringLiteral("유형2")));
        EXPECT_FALSE(model.index(0, rows::kErrAddr1).data(kSettledRole).toBool());
        EXPECT_EQ(l.failures.type(2), 2);
    }
}
