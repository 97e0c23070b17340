// Accepting the clean-up run's proposals in the failure list: all at once (rows marked "0"
// keep theirs) and one by one.
#include <gtest/gtest.h>

#include "logic/rows/AddressRow.h"
#include "logic/workbench/FailureTable.h"
#include "logic/workbench/Proposals.h"

namespace {

// Failure rows from "순번|우편번호|오류유형|주소1|주소2|수정주소|수정리스트" lines.
void fill(workbench::FailureTable &t, const QStringList &lines) {
    QVector<workbench::FailureRow> rows;
    for (const QString &line : lines) {
        workbench::FailureRow r;
        const QStringList cells = line.split(u'|');
        for (int c = 0; c < cells.size(); ++c) r.cells[size_t(c)] = cells[c];
        rows.append(r);
    }
    t.appendRows(rows);
}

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

TEST(Proposals, ApplyAllSkipsRowsMarkedAsOneOfSeveral) {
    workbench::FailureTable t;
    fill(t, {QStringLiteral("1||유형2|서울 강남 테헤란|152|서울특별시 강남구 테헤란로 152 |"),
             QStringLiteral("4||유형2|중구 중앙로|10|부산광역시 중구 중앙로 10 |0"),
             QStringLiteral("6||유형8|없는곳|2층||"), QStringLiteral("9||유형4|역삼1동|737|서울특별시 강남구 역삼동 737|")});
    EXPECT_EQ(workbench::applyProposals(t), 2);
    EXPECT_EQ(rowsOf(t), (QStringList{QStringLiteral("1||유형2|서울특별시 강남구 테헤란로 152 |||"),
                                      QStringLiteral("4||유형2|중구 중앙로|10|부산광역시 중구 중앙로 10 |0"),
                                      QStringLiteral("6||유형8|없는곳|2층||"),
                                      QStringLiteral("9||유형4|서울특별시 강남구 역삼동 737|||")}));
    EXPECT_EQ(workbench::applyProposals(t), 0);
}

TEST(Proposals, AcceptOneEmptiesItsListMark) {
    workbench::FailureTable t;
    fill(t, {QStringLiteral("4||유형2|중구 중앙로|10|부산광역시 중구 중앙로 10 |0"), QStringLiteral("6||유형8|없는곳|2층||")});
    EXPECT_FALSE(workbench::acceptProposal(t, 2));  // no proposal
    EXPECT_FALSE(workbench::acceptProposal(t, 0));  // title row
    EXPECT_FALSE(workbench::acceptProposal(t, 3));  // past the end
    EXPECT_TRUE(workbench::acceptProposal(t, 1));
    EXPECT_EQ(rowsOf(t), (QStringList{QStringLiteral("4||유형2|부산광역시 중구 중앙로 10 |||"),
                                      QStringLiteral("6||유형8|없는곳|2층||")}));
}
