// The assignment run over the workbench's tables: which rows it takes, what it writes where, the
// re-run of the failure grid and the address rows its rows belong to, stopping, progress and the
// counts of the result display.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "AssignTestSupport.h"
#include "logic/base/Notifier.h"

using namespace assign;
using assignfx::MemoryGrids;
using assignfx::qs;

namespace {

const QString kTeheran = qs("서울 강남구 테헤란로 152");
const QString kMissing = qs("서울 종로구 없는로 1");       // 유형2
const QString kNoNumber = qs("서울 강남구 테헤란로 999");  // 유형3

// A stop check that lets `rows` rows through.
std::function<bool()> stopAfter(int rows) {
    // The count lives behind a shared_ptr, so every copy of the returned function counts on the
    // same number; fetch_add hands back the old value, so with rows 2 the calls see 0 and 1 (go
    // on) and the third sees 2 and stops.
    auto seen = std::make_shared<std::atomic<int>>(0);
    return [seen, rows] { return seen->fetch_add(1) >= rows; };
}

}  // namespace

TEST(AssignRun, CheckWorkMessages) {
    MemoryGrids g(5);
    RecordingNotifier n;
    EXPECT_FALSE(checkWork(g, static_cast<WorkMode>(-1), n));
    EXPECT_FALSE(checkWork(g, WorkMode::CleanUp, n));
    g.setAddress(1, kTeheran, {}, qs("06236"));  // done already
    EXPECT_FALSE(checkWork(g, WorkMode::Address, n));
    EXPECT_FALSE(checkWork(g, WorkMode::Failure, n));  // the empty failure grid
    // The first '|' field is the 순번, and a failure row whose 순번 is only a space gives the re-run
    // nothing to take.
    g.setFailures({qs(" |||주소")});                   // 순번 blank
    EXPECT_FALSE(checkWork(g, WorkMode::Failure, n));
    const auto error =
        RecordingNotifier::Message{RecordingNotifier::Kind::Error, QString(), qs("변환 작업 처리구분 오류입니다.")};
    const auto nothing =
        RecordingNotifier::Message{RecordingNotifier::Kind::Information, qs("알림"), qs("변환할 자료가 없습니다.")};
    EXPECT_EQ(n.messages, (QList<RecordingNotifier::Message>{error, error, nothing, nothing, nothing}));

    n.messages.clear();
    g.setAddress(2, {}, kTeheran, qs(" "));  // a blank postcode counts as not done here
    EXPECT_TRUE(checkWork(g, WorkMode::Address, n));
    g.setFailures({qs("3||유형2|주소")});
    EXPECT_TRUE(checkWork(g, WorkMode::Failure, n));
    EXPECT_TRUE(n.messages.isEmpty());
    // CleanUp has no grid text, unlike the two modes that run an assignment.
    EXPECT_EQ(gridModeText(WorkMode::Address), qs("주소"));
    EXPECT_EQ(gridModeText(WorkMode::Failure), qs("오류"));
    EXPECT_EQ(gridModeText(WorkMode::CleanUp), QString());
}

// Rows 1, 3, 6, 7, 8 and 9 are taken, which makes six processed; row 2 has no address, and rows 4
// and 5 already hold something in 우편번호.
TEST(AssignRun, AddressModeWritesPostcodesAndFailureRows) {
    MemoryGrids g(10);
    g.setAddress(1, kTeheran);
    g.setAddress(3, {}, kTeheran);               // only 주소2: starts with a blank
    g.setAddress(4, kTeheran, {}, qs(" "));      // skipped, yet a failure in the counts
    g.setAddress(5, kTeheran, {}, qs("99999"));  // done already
    g.setAddress(6, kMissing, qs("  101호 "));
    g.setAddress(7, qs("강남구 테헤란로 152"));  // found by the second attempt
    g.setAddress(8, kNoNumber);
    g.setAddress(9, kMissing);
    g.setFailures({qs("1||유형1|old|old|제안|0"), qs("2||유형1|old"), qs("3"), qs("4"), qs("5")});
    AssignmentRun run(g, WorkMode::Address, assignfx::data().dm());
    assignfx::runToEnd(run);

    EXPECT_TRUE(run.end().completed);
    EXPECT_EQ(run.end().processed, 6);
    QStringList zips;
    for (int row = 1; row < 10; ++row) zips << g.addrCell(row, rows::kZip);
    EXPECT_EQ(zips, QStringList({"06236", "", "06236", " ", "99999", "", "06236", "", ""}));
    // The run replaces the old failure rows 1 to 5 rather than adding to them, and each new row
    // keeps 주소2 as it was, spaces included.
    EXPECT_EQ(g.failures(),
              QStringList({qs("6||유형2|서울 종로구 없는로 1|  101호 ||"), qs("8||유형3|서울 강남구 테헤란로 999|||"),
                           qs("9||유형2|서울 종로구 없는로 1|||")}));
    // The index is the failure type, so rows 6 and 9 give two at 2 and row 8 one at 3; successes
    // are not counted at index 0.
    EXPECT_EQ(run.typeCounts(), (std::array<int, 8>{0, 2, 1, 0, 0, 0, 0, 0}));

    const ResultPanelTexts t = showRunResult(g, run);
    EXPECT_EQ(g.showCalls, 1);
    // The display counts the grid after the run, not the processed rows: the eight rows with an
    // address succeed when 우편번호 is non-blank (1, 3, 5, 7), and row 4's single space counts as
    // failed.
    EXPECT_EQ(g.shown.total, 8);
    EXPECT_EQ(g.shown.succeeded, 4);  // rows 1, 3, 5, 7
    EXPECT_EQ(g.shown.failed, 4);     // rows 4, 6, 8, 9
    EXPECT_EQ(g.shown.types, run.typeCounts());
    EXPECT_EQ(t.title, qs("[주소 우편번호 부여 결과]"));
    EXPECT_EQ(QStringList({t.total, t.converted, t.failed}),
              QStringList({qs("전체: 8 건"), qs("변환: 4 건"), qs("실패: 4 건")}));
}

TEST(AssignRun, AddressModeWithoutFailureEmptiesTheFailureGrid) {
    MemoryGrids g(3);
    g.setAddress(1, kTeheran);
    g.setFailures({qs("7||유형2|old"), qs("8||유형3|old")});
    AssignmentRun run(g, WorkMode::Address, assignfx::data().dm());
    assignfx::runToEnd(run);
    // A run without failures leaves the failure grid with one row of empty fields, and errRowCount
    // of 2 is row 0 plus that one row.
    EXPECT_EQ(g.failures(), QStringList({qs("||||||")}));
    EXPECT_EQ(g.errRowCount(), 2);
}

// Row 5 is found and leaves the failure grid, and its 주소1 and 주소2 from the failure grid are copied
// onto address row 5. Row 9 stays but changes from 유형1 to 유형3 and keeps its suggestion and last
// field. Row 2 still fails.
TEST(AssignRun, ReRunMovesRowsStillFailingUpAndCopiesFoundOnesBack) {
    MemoryGrids g(10);
    for (int row : {2, 5, 9}) g.setAddress(row, qs("old ") + QString::number(row));
    // Row 2 of three was edited in the failure grid and is found now.
    g.setFailures({qs("2||유형2|서울 종로구 없는로 1||제안1|0"), qs("5||유형1|서울 강남구|테헤란로 152|제안2|"),
                   qs("9||유형1|서울 강남구 테헤란로 999|101호|제안3|0")});
    AssignmentRun run(g, WorkMode::Failure, assignfx::data().dm());
    assignfx::runToEnd(run);
    EXPECT_EQ(g.failures(), QStringList({qs("2||유형2|서울 종로구 없는로 1||제안1|0"),
                                         qs("9||유형3|서울 강남구 테헤란로 999|101호|제안3|0")}));
    EXPECT_EQ(g.addrCell(5, rows::kZip), qs("06236"));
    EXPECT_EQ(g.addrCell(5, rows::kAddr1), qs("서울 강남구"));
    EXPECT_EQ(g.addrCell(5, rows::kAddr2), qs("테헤란로 152"));
    EXPECT_EQ(g.addrCell(2, rows::kZip), QString());
    EXPECT_EQ(run.typeCounts(), (std::array<int, 8>{0, 1, 1, 0, 0, 0, 0, 0}));

    const ResultPanelTexts t = showRunResult(g, run);
    EXPECT_EQ(t.title, qs("[오류 우편번호 부여 결과]"));
    // The totals count only the three failure rows taken, not the address list.
    EXPECT_EQ(QStringList({t.total, t.converted, t.failed}),
              QStringList({qs("전체: 3 건"), qs("변환: 1 건"), qs("실패: 2 건")}));
    EXPECT_EQ(g.shown.total, 3);
    EXPECT_EQ(g.shown.succeeded, 1);
}

// Both rows are found, so the failure grid shrinks to one empty row.
TEST(AssignRun, ReRunWhereEveryRowIsFoundLeavesOneEmptyRow) {
    MemoryGrids g(5);
    g.setFailures({qs("1||유형1|강남구 테헤란로 152"), qs("4||유형2|서울 강남구 테헤란 로 152")});
    AssignmentRun run(g, WorkMode::Failure, assignfx::data().dm());
    assignfx::runToEnd(run);
    const ResultPanelTexts t = showRunResult(g, run);
    EXPECT_EQ(g.failures(), QStringList({qs("||||||")}));
    EXPECT_EQ(QStringList({t.total, t.converted, t.failed}),
              QStringList({qs("전체: 2 건"), qs("변환: 2 건"), qs("실패: 0 건")}));
    EXPECT_EQ(g.addrCell(4, rows::kZip), qs("06236"));
    // The text written back is the one typed in the failure grid, not the re-spaced form the
    // second attempt found it with.
    EXPECT_EQ(g.addrCell(4, rows::kAddr1), qs("서울 강남구 테헤란 로 152"));
}

// With stopAfter(2), only failure rows 1 and 2 are processed: row 1 is re-typed 유형2 and row 2 is
// found and removed. Rows 3 to 5 keep 유형1 but come back padded to the full field count.
TEST(AssignRun, StoppedReRunKeepsTheRowsItDidNotReach) {
    MemoryGrids g(10);
    g.setFailures(
        {qs("1||유형1|") + kMissing, qs("2||유형1|") + kTeheran, qs("3||유형1|a"), qs("4||유형1|b"), qs("5||유형1|c")});
    AssignmentRun run(g, WorkMode::Failure, assignfx::data().dm());
    run.setStopCheck(stopAfter(2));
    assignfx::runToEnd(run);
    EXPECT_FALSE(run.end().completed);
    EXPECT_EQ(run.end().processed, 2);
    const ResultPanelTexts t = showRunResult(g, run);
    EXPECT_EQ(QStringList({t.total, t.converted, t.failed}),
              QStringList({qs("전체: 2 건"), qs("변환: 1 건"), qs("실패: 1 건")}));
    // The rows not reached keep their types.
    EXPECT_EQ(g.failures(), QStringList({qs("1||유형2|") + kMissing + qs("|||"), qs("3||유형1|a|||"),
                                         qs("4||유형1|b|||"), qs("5||유형1|c|||")}));
    EXPECT_EQ(g.addrCell(2, rows::kZip), qs("06236"));
}

TEST(AssignRun, StoppedAddressRunKeepsWhatWasDone) {
    // Odd rows are found and even rows fail, so either outcome shows up early in the run.
    constexpr int kRows = 3000;
    MemoryGrids g(kRows);
    for (int row = 1; row < kRows; ++row) g.setAddress(row, row % 2 ? kTeheran : kMissing);
    AssignmentRun run(g, WorkMode::Address, assignfx::data().dm());
    // The run's own stop token, set from the window thread on the first progress report.
    QObject::connect(&run, &AssignmentRun::progress, [&run] { run.stopToken().requestStop(); });
    const auto progress = assignfx::runToEnd(run);
    EXPECT_FALSE(run.end().completed);
    const int done = run.end().processed;
    EXPECT_GT(done, 0);
    EXPECT_LT(done, kRows - 1);
    ASSERT_FALSE(progress.isEmpty());
    // The last report comes from before the stop, so it is below 2999.
    EXPECT_LT(progress.back().first, kRows - 1) << "no final progress after a stop";
    int found = 0, untouched = 0;
    for (int row = 1; row < kRows; ++row) {
        const bool hasZip = !g.addrCell(row, rows::kZip).isEmpty();
        found += hasZip;
        // Rows are taken from row 1 up with none skipped, so after done rows every later row must
        // still be empty in 우편번호.
        untouched += row > done && !hasZip;
    }
    // Each processed row either got a postcode or a failure row, and errRowCount minus row 0 is
    // the number of failure rows.
    EXPECT_EQ(found + g.errRowCount() - 1, done);
    EXPECT_EQ(untouched, kRows - 1 - done);
    const ResultPanelTexts t = showRunResult(g, run);
    EXPECT_EQ(t.total, qs("전체: ") + QString::number(kRows - 1) + qs(" 건"));
    EXPECT_EQ(t.converted, qs("변환: ") + QString::number(found) + qs(" 건"));
}

// In the listed pairs the step is the row count divided by 100, dropping the remainder, and never
// above 1000: 10001 gives 100, 99999 gives 999 and 150001 gives 1000.
TEST(AssignRun, ProgressStepRule) {
    for (const auto &[rows, step] :
         {std::pair{50, 0}, {101, 1}, {10001, 100}, {99999, 999}, {100000, 1000}, {150001, 1000}})
        EXPECT_EQ(progressStep(rows), step) << rows;

    MemoryGrids g(50);  // step 0: every processed row reports
    for (int row = 1; row < 50; ++row) g.setAddress(row, row == 10 ? QString() : kTeheran);
    AssignmentRun run(g, WorkMode::Address, assignfx::data().dm());
    const auto progress = assignfx::runToEnd(run);
    // There are 48 processed rows (49 less the empty row 10), each reporting once, and the end
    // adds one more report.
    ASSERT_EQ(progress.size(), 48 + 1);
    // The pair is the row just done and the 49 data rows.
    EXPECT_EQ(progress[8], (QPair<int, int>{9, 49}));
    EXPECT_EQ(progress[9], (QPair<int, int>{11, 49}));  // row 10 was skipped
    EXPECT_EQ(progress.back(), (QPair<int, int>{49, 49}));
}

TEST(AssignRun, DatabaseErrorLeavesTheProvinceOutAndTheRunGoesOn) {
    // The engine comes from the shared fixture, while the database of TdmMain points at an empty
    // directory, so only the province lookup fails.
    assignfx::data();  // the engine, on the fixture
    testfx::TempDir empty;
    TdmMain noDatabase(QString::fromStdString(empty.path()));
    MemoryGrids g(4);
    g.setAddress(1, qs("강남구 테헤란로 152"));  // needs the province from the database
    g.setAddress(2, qs("서울 강남구 테헤란 로 152"));
    g.setAddress(3, kTeheran);
    AssignmentRun run(g, WorkMode::Address, noDatabase);
    assignfx::runToEnd(run);
    EXPECT_TRUE(run.end().completed);
    EXPECT_EQ(run.end().processed, 3);
    EXPECT_FALSE(run.end().dbError.isEmpty());
    // Only row 1 needs the province lookup, so it alone fails as 유형1. Row 2 is still found by
    // re-spacing on the second attempt, and the error is reported once in dbError.
    EXPECT_EQ(g.failures(), QStringList({qs("1||유형1|강남구 테헤란로 152|||")}));
    EXPECT_EQ(g.addrCell(2, rows::kZip), qs("06236"));
    EXPECT_EQ(g.addrCell(3, rows::kZip), qs("06236"));
}

// A re-run writes a found row into the address row its failure row belongs to, wherever rows
// were inserted, deleted or pasted since; a row whose 우편번호, 주소1 or 주소2 was edited by hand
// on the address list is not written over, and its failure row leaves the list with a note.
struct TieCase {
    // Used below as the suffix of the test's name.
    const char *name;
    // Applied to the address list after the failure grid is set up and before the re-run.
    std::function<void(workbench::AddressTable &)> edit;
    int rowNow;   // where the failed address row stands after the edit
    bool byHand;  // the edit changed that row's address cells
};

class ReRunTies : public ::testing::TestWithParam<TieCase> {};

// Address row 3 fails as 유형2 and its failure row is corrected to kTeheran. After each edit the
// re-run must find that row at rowNow, or must leave it alone and count it as excluded when the
// edit touched its address cells.
TEST_P(ReRunTies, ReachTheAddressRowWhereverItStandsAndLeaveAHandFixAlone) {
    const TieCase &c = GetParam();
    MemoryGrids g(8);
    for (int row = 1; row < 8; ++row) g.setAddress(row, qs("행 %1").arg(row));
    g.setAddress(3, kMissing);
    g.setFailures({qs("3||유형2|") + kMissing});
    // Failure row 1 is the only failure entry, so this corrects the row tied to address row 3.
    g.failureTable.setCell(1, rows::kErrAddr1, kTeheran);  // corrected in the failure grid
    c.edit(g.addressTable);
    QStringList before;
    // Holds each row's 주소1 before the run, so before[row - 1] belongs to address row `row`.
    for (int row = 1; row < g.addrRowCount(); ++row) before << g.addrCell(row, rows::kAddr1);

    AssignmentRun run(g, WorkMode::Failure, assignfx::data().dm());
    assignfx::runToEnd(run);
    const ResultPanelTexts t = showRunResult(g, run);

    // In both outcomes the failure row leaves the grid: it is either written back or excluded.
    EXPECT_EQ(g.failures(), QStringList({qs("||||||")}));
    for (int row = 1; row < g.addrRowCount(); ++row) {
        const bool written = row == c.rowNow && !c.byHand;
        EXPECT_EQ(g.addrCell(row, rows::kZip), written ? qs("06236") : QString()) << row;
        EXPECT_EQ(g.addrCell(row, rows::kAddr1), written ? kTeheran : before[row - 1]) << row;
    }
    EXPECT_EQ(t.total, c.byHand ? qs("전체: 0 건") : qs("전체: 1 건"));
    EXPECT_EQ(t.excluded, c.byHand ? qs("제외: 1 건 (주소록에서 직접 수정)") : QString());
}

using Table = workbench::AddressTable;

// Two empty rows inserted at row 1 move the failed row from 3 to 5, and one row deleted above
// moves it to 2. The paste cases differ only in whether the two pasted lines reach row 3, and each
// case's name becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Edits, ReRunTies,
    ::testing::Values(
        TieCase{"RowsInsertedAbove", [](Table &a) { a.insertEmptyRows(1, 2); }, 5, false},
        TieCase{"RowDeletedAbove", [](Table &a) { a.deleteRows(1, 1); }, 2, false},
        TieCase{"CopiedRowsInsertedAbove", [](Table &a) { a.insertCopied({2, 5, 2, 8}, qs("가\r\n나")); }, 5, false},
        TieCase{"PastedOverOtherRows", [](Table &a) { a.paste({1, 3}, qs("가\r\n나\r\n")); }, 3, false},
        TieCase{"OtherColumnEdited", [](Table &a) { a.setCell(3, rows::kRecipient, qs("홍길동")); }, 3, false},
        TieCase{"FixedByHand", [](Table &a) { a.setCell(3, rows::kAddr1, qs("직접 고친 주소")); }, 3, true},
        TieCase{"PastedOverItsRow", [](Table &a) { a.paste({2, 3}, qs("가\r\n붙인 주소")); }, 3, true}),
    [](const auto &param) { return std::string(param.param.name); });
