// The workbench's buttons joined to their features in the main window: a list loaded through the
// file import lands in the address table, and 우편번호 부여 fills postcodes and the failure list
// as the assignment routine decides.
#include <QFile>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "WindowFixture.h"
#include "gui/shell/WorkbenchWiring.h"
#include "gui/workbench/CandidatePopup.h"
#include "gui/workbench/GridView.h"
#include "gui/workbench/uAddr.h"
#include "logic/assign/AddressRefiner.h"
#include "logic/assign/PostcodeAssigner.h"
#include "logic/assign/ProvinceLookup.h"
#include "logic/base/Cp949.h"
#include "logic/fileio/Import.h"

namespace {

// Writes `lines` as a CP949 text file in `dir` and returns its path.
QString writeList(const QTemporaryDir &dir, const QStringList &lines) {
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The lines are joined with CRLF, a final CRLF is added, and the text is encoded as CP949. The
    // file closes when QFile goes out of scope, before the caller reads it.
    file.write(cp949::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return path;
}

}  // namespace

// The file's six pipe-separated fields are mapped to columns 1 to 6. The first field lands in the
// original-postcode column, not the postcode column.
TEST_F(MainWindowTest, ImportedListReplacesOrExtendsTheAddressTable) {
    guifx::click(window.get(), QStringLiteral("imgMenuAddr"));
    TfrmAddr *bench = window->workbench();
    ASSERT_NE(bench, nullptr);
    const QString path = writeList(programDir, {QStringLiteral("03154|서울 종로구 세종대로 209|3층|홍길동|02-1234|010-1"),
                                                QStringLiteral("06236|서울 강남구 테헤란로 152||김철수||")});
    fileio::ImportSettings settings;
    settings.path = path;
    settings.columns = {1, 2, 3, 4, 5, 6};
    ImportIntoWorkbench target(*bench);

    ASSERT_TRUE(fileio::loadList(settings, target, notifier).opened);
    // Without append, the import replaces the 1,000 blank rows, so exactly the two file rows
    // remain.
    ASSERT_EQ(bench->addressTable().rowCount(), 2);
    EXPECT_EQ(bench->addressTable().cell(1, rows::kOrigZip), QStringLiteral("03154"));
    EXPECT_EQ(bench->addressTable().cell(1, rows::kPhone2), QStringLiteral("010-1"));
    EXPECT_EQ(bench->addressTable().cell(2, rows::kRecipient), QStringLiteral("김철수"));
    // The sequence column is numbered by table row.
    EXPECT_EQ(bench->addressTable().cell(2, rows::kSeq), QStringLiteral("2"));

    settings.append = true;
    // With append, the same two rows follow the existing ones, and the numbering continues at 3
    // and 4.
    ASSERT_TRUE(fileio::loadList(settings, target, notifier).opened);
    ASSERT_EQ(bench->addressTable().rowCount(), 4);
    EXPECT_EQ(bench->addressTable().cell(3, rows::kAddr1), QStringLiteral("서울 종로구 세종대로 209"));
    EXPECT_EQ(bench->addressTable().cell(4, rows::kSeq), QStringLiteral("4"));
}

TEST_F(MainWindowTest, AssignButtonFillsPostcodesAndTheFailureList) {
    // The real hooks, built from the test database and areas, replace the not-ready defaults
    // before the workbench opens.
    window->setWorkbenchActions(MakeWorkbenchActions(*dm, areas));
    guifx::click(window.get(), QStringLiteral("imgMenuAddr"));
    TfrmAddr *bench = window->workbench();
    ASSERT_NE(bench, nullptr);
    const QStringList addresses{QStringLiteral("서울 종로구 세종대로 209"), QStringLiteral("없는동네 아무길 99999"),
                                QStringLiteral("서울 강남구 테헤란로 152")};
    for (int i = 0; i < addresses.size(); ++i) bench->addressTable().setCell(i + 1, rows::kAddr1, addresses[i]);

    guifx::click(bench, QStringLiteral("sbZipcode"));

    // The expected values come from the same assignment routine, so the test follows its results
    // rather than fixed postcodes.
    assign::ProvinceLookup provinces(*dm);
    int failures = 0;
    for (int i = 0; i < addresses.size(); ++i) {
        const assign::Assignment expected = assign::assignPostcode(addresses[i], provinces);
        EXPECT_EQ(bench->addressTable().cell(i + 1, rows::kZip), expected.found ? expected.postcode : QString())
            << addresses[i].toStdString();
        if (expected.found) continue;
        ++failures;
        // Failure rows are added in order, and each one's sequence cell holds its one-based
        // address row.
        EXPECT_EQ(bench->failureTable().cell(failures, rows::kErrSeq), QString::number(i + 1));
        EXPECT_EQ(bench->failureTable().cell(failures, rows::kErrType), assign::failureTypeText(expected.failureType));
    }
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(bench->failureTable().failureCount(), failures);
}

// 주소정제 on the failure tab writes each row's proposal as the correction gives it and leaves
// the failure mode on; a double-click on a 수정주소 accepts it; 수정주소 일괄적용 skips rows marked
// as one of several.
TEST_F(MainWindowTest, CleanUpAndAcceptingProposals) {
    window->setWorkbenchActions(MakeWorkbenchActions(*dm, areas));
    guifx::click(window.get(), QStringLiteral("imgMenuAddr"));
    TfrmAddr *bench = window->workbench();
    ASSERT_NE(bench, nullptr);
    bench->showFailureTab();
    const QStringList addresses{QStringLiteral("서울 강남구 테헤란로 152 3층"), QStringLiteral("가나다 라마바 123"),
                                QStringLiteral("강남구 역삼1동 737")};
    QVector<workbench::FailureRow> failures;
    for (int i = 0; i < addresses.size(); ++i) {
        workbench::FailureRow r;
        r.addressRow = i + 1;
        r.cells[rows::kErrAddr1] = addresses[i];
        // The "0" marker is set beforehand, so the test shows it is cleared on rows that do not
        // get several candidates.
        r.cells[rows::kErrCandidates] = QStringLiteral("0");  // left by an earlier run
        failures.append(r);
    }
    bench->failureTable().appendRows(failures);

    guifx::click(bench, QStringLiteral("sbModify"));

    // Clean-up leaves the workbench in failure mode.
    EXPECT_EQ(bench->workMode(), assign::WorkMode::Failure);
    QStringList expected;
    for (int i = 0; i < addresses.size(); ++i) {
        const assign::Refinement r = assign::refineAddress(assign::refineInput(addresses[i], {}, false), i + 1, *dm);
        expected << assign::cleanUpProposal(r.proposal);
        EXPECT_EQ(bench->failureTable().cell(i + 1, rows::kErrProposal), expected.back()) << addresses[i].toStdString();
        EXPECT_EQ(bench->failureTable().cell(i + 1, rows::kErrCandidates), r.severalCandidates ? QStringLiteral("0") : QString());
    }
    // These assertions check the test data itself: rows 1 and 3 get proposals, row 2 gets none.
    ASSERT_FALSE(expected[0].isEmpty());
    ASSERT_TRUE(expected[1].isEmpty());
    ASSERT_FALSE(expected[2].isEmpty());

    // Double-click on row 1's 수정주소.
    GridView *errors = bench->gridError();
    const QRect cell = errors->visualRect(errors->model()->index(0, rows::kErrProposal));
    QTest::mouseDClick(errors->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(bench->failureTable().cell(1, rows::kErrAddr1), expected[0]);
    // Accepting a proposal moves it into the address cell and empties the proposal cell.
    EXPECT_TRUE(bench->failureTable().cell(1, rows::kErrProposal).isEmpty());

    // All at once: row 3 takes its proposal, row 2's marked one stays.
    bench->failureTable().setCell(2, rows::kErrProposal, QStringLiteral("서울특별시 중구 중앙로 1"));
    // Row 2 gets a proposal together with the "0" marker, so the batch apply has a marked row to
    // skip.
    bench->failureTable().setCell(2, rows::kErrCandidates, QStringLiteral("0"));
    guifx::click(bench, QStringLiteral("btnPasteModifyJuso"));
    EXPECT_EQ(bench->failureTable().cell(2, rows::kErrAddr1), addresses[1]);
    EXPECT_EQ(bench->failureTable().cell(2, rows::kErrProposal), QStringLiteral("서울특별시 중구 중앙로 1"));
    EXPECT_EQ(bench->failureTable().cell(3, rows::kErrAddr1), expected[2]);
    EXPECT_TRUE(bench->failureTable().cell(3, rows::kErrProposal).isEmpty());
}

TEST_F(MainWindowTest, ProposalListOffersThePlacesTheDatabaseFits) {
    window->setWorkbenchActions(MakeWorkbenchActions(*dm, areas));
    guifx::click(window.get(), QStringLiteral("imgMenuAddr"));
    TfrmAddr *bench = window->workbench();
    ASSERT_NE(bench, nullptr);
    workbench::FailureRow row;
    row.addressRow = 5;
    row.cells[rows::kErrAddr1] = QStringLiteral("중구 중앙로");
    row.cells[rows::kErrAddr2] = QStringLiteral("10");
    row.cells[rows::kErrProposal] = QStringLiteral("대전광역시 중구 중앙로 10");
    row.cells[rows::kErrCandidates] = QStringLiteral("0");
    bench->failureTable().appendRows({row});
    bench->showFailureTab();
    const QStringList places =
        assign::refineAddress(assign::refineInput(QStringLiteral("중구 중앙로"), QStringLiteral("10"), true), 0, *dm)
            .candidates;
    // At least two places are needed so that Down has a second entry to move to.
    ASSERT_GE(places.size(), 2);

    GridView *errors = bench->gridError();
    const QRect cell = errors->visualRect(errors->model()->index(0, rows::kErrProposal));
    // The click lands 3 pixels inside the right edge of the proposal cell, which opens the
    // candidate popup.
    QTest::mouseClick(errors->viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 3, cell.center().y()));
    auto *panel = bench->findChild<CandidatePopup *>(QStringLiteral("Panel3"));
    ASSERT_TRUE(panel && panel->isVisible());
    QStringList listed;
    // Column 1 of each list entry holds the place text.
    for (int i = 0; i < panel->list()->topLevelItemCount(); ++i) listed << panel->list()->topLevelItem(i)->text(1);
    EXPECT_EQ(listed, places);

    QTest::keyClick(panel->list(), Qt::Key_Down);
    // Down moves from the first entry to the second, and Return picks it and hides the popup.
    QTest::keyClick(panel->list(), Qt::Key_Return);
    EXPECT_FALSE(panel->isVisible());
    // The picked place, trimmed, becomes the address. The second address, the proposal and the
    // candidate marker are all cleared.
    EXPECT_EQ(bench->failureTable().cell(1, rows::kErrAddr1), places[1].trimmed());
    for (int column : {rows::kErrAddr2, rows::kErrProposal, rows::kErrCandidates})
        EXPECT_TRUE(bench->failureTable().cell(1, column).isEmpty()) << column;
}
