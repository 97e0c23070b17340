// Accepting the clean-up run's proposals in the failure list: all at once (rows marked "0"
// keep theirs, rows fixed by hand on the address list take nothing) and one by one.
#include <gtest/gtest.h>

#include "logic/rows/AddressRow.h"
#include "logic/workbench/AddressTable.h"
#include "logic/workbench/FailureTable.h"
#include "logic/workbench/Proposals.h"

namespace {

// Failure rows from "순번|우편번호|유형N|주소1|주소2|수정주소|수정리스트" lines, each tied to the
// address row of its 순번.
void fill(workbench::FailureTable &t, const QStringList &lines) {
    // Splits each line on '|'. 순번 is the number in the kErrSeq cell, and the type is the kErrType
    // cell with its first two characters dropped, so "유형8" gives 8. Then every cell is copied into
    // the row by its index. Each line needs at least kErrType + 1 cells.
    QVector<workbench::FailureRow> rows;
    for (const QString &line : lines) {
        const QStringList cells = line.split(u'|');
        workbench::FailureRow r{cells[rows::kErrSeq].toInt(), cells[rows::kErrType].mid(2).toInt(), {}};
        for (int c = 0; c < cells.size(); ++c) r.cells[size_t(c)] = cells[c];
        rows.append(r);
    }
    t.appendRows(rows);
}

// Joins every row, from 1 to rowCount, with all kErrColumnCount cells in the same '|' layout that
// fill reads. Expected lists can then be written as fill lines.
QStringList rowsOf(const workbench::FailureTable &t) {
    QStringList out;
    for (int row = 1; row <= t.rowCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < rows::kErrColumnCount; ++c) cells << t.cell(row, c);
        out << cells.join(u'|');
    }
    return out;
}

}  // namespace

// Rows 1 and 9 take their proposals: 수정주소 becomes 주소1, and 주소2 and 수정주소 are emptied while the type
// stays. Row 4 is marked "0" and keeps its proposal. Row 6 has none, so 2 rows are applied.
TEST(Proposals, ApplyAllSkipsRowsMarkedAsOneOfSeveral) {
    workbench::AddressTable a;
    workbench::FailureTable t(a);
    fill(t, {QStringLiteral("1||유형2|서울 강남 테헤란|152|서울특별시 강남구 테헤란로 152 |"),
             QStringLiteral("4||유형2|중구 중앙로|10|부산광역시 중구 중앙로 10 |0"),
             QStringLiteral("6||유형8|없는곳|2층||"), QStringLiteral("9||유형4|역삼1동|737|서울특별시 강남구 역삼동 737|")});
    EXPECT_EQ(workbench::applyProposals(t).applied, 2);
    EXPECT_EQ(rowsOf(t), (QStringList{QStringLiteral("1||유형2|서울특별시 강남구 테헤란로 152 |||"),
                                      QStringLiteral("4||유형2|중구 중앙로|10|부산광역시 중구 중앙로 10 |0"),
                                      QStringLiteral("6||유형8|없는곳|2층||"),
                                      QStringLiteral("9||유형4|서울특별시 강남구 역삼동 737|||")}));
    // Nothing is left to apply on a second call, so it returns 0.
    EXPECT_EQ(workbench::applyProposals(t).applied, 0);
}

TEST(Proposals, ApplyAllLeavesARowFixedByHandOnTheAddressListAlone) {
    workbench::AddressTable a;
    // These cells are set before the failure table is built. They are the address cells that later
    // edits are compared with.
    a.setCell(4, rows::kAddr1, QStringLiteral("중구 중앙로"));
    a.setCell(4, rows::kAddr2, QStringLiteral("10"));
    a.setCell(6, rows::kAddr1, QStringLiteral("서울 강남 테헤란"));
    workbench::FailureTable t(a);
    fill(t, {QStringLiteral("4||유형2|중구 중앙로|10|부산광역시 중구 중앙로 10 |"),
             QStringLiteral("6||유형2|서울 강남 테헤란|152|서울특별시 강남구 테헤란로 152 |")});
    a.setCell(4, rows::kAddr1, QStringLiteral("부산 중구 중앙로 10"));  // fixed on 주소록 after the run
    a.setCell(6, rows::kRecipient, QStringLiteral("홍길동"));        // not an address cell

    // Row 4's 주소1 changed after the run, so it counts as fixed by hand. Its failure row is dropped
    // without its proposal, and the address list keeps the hand-made value. Row 6's recipient edit
    // does not count, so its proposal is applied.
    const workbench::AppliedProposals applied = workbench::applyProposals(t);
    EXPECT_EQ(applied.applied, 1);
    EXPECT_EQ(applied.editedByHand, 1);
    EXPECT_EQ(rowsOf(t), (QStringList{QStringLiteral("6||유형2|서울특별시 강남구 테헤란로 152 |||")}));
    EXPECT_EQ(a.cell(4, rows::kAddr1), QStringLiteral("부산 중구 중앙로 10"));
    // The note states the count of rows fixed by hand that it was given.
    EXPECT_EQ(workbench::editedByHandNote(1),
              QStringLiteral("주소록에서 직접 수정한 1건은 수정주소를 적용하지 않고 부여실패 목록에서 뺐습니다."));
}

// acceptProposal takes a 1-based failure row. It returns false for a row without a proposal, for
// row 0 and for a row past the end.
TEST(Proposals, AcceptOneEmptiesItsListMark) {
    workbench::AddressTable a;
    workbench::FailureTable t(a);
    fill(t, {QStringLiteral("4||유형2|중구 중앙로|10|부산광역시 중구 중앙로 10 |0"), QStringLiteral("6||유형8|없는곳|2층||")});
    EXPECT_FALSE(workbench::acceptProposal(t, 2));  // no proposal
    EXPECT_FALSE(workbench::acceptProposal(t, 0));  // title row
    EXPECT_FALSE(workbench::acceptProposal(t, 3));  // past the end
    // Accepting one row applies its proposal even when it is marked "0", and empties the mark.
    EXPECT_TRUE(workbench::acceptProposal(t, 1));
    EXPECT_EQ(rowsOf(t), (QStringList{QStringLiteral("4||유형2|부산광역시 중구 중앙로 10 |||"),
                                      QStringLiteral("6||유형8|없는곳|2층||")}));
}
