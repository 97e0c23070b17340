// "집배코드 생성" over in-memory grids on a database built with the real data builder: which code
// each row is looked up by, the refusals, stopping, progress and a database that fails.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

#include <atomic>

#include "AssignTestSupport.h"
#include "ProcessRun.h"
#include "logic/assign/DeliveryCodes.h"
#include "logic/base/Notifier.h"

using namespace assign;
using assignfx::MemoryGrids;
using assignfx::qs;

namespace {

// Adds three delivery-code entries, each written as a postcode, a bar and its code. The assignment
// replaces any entries the small sources held, so postcodes such as 54321 and 99999 below find no
// code.
searchfx::Sources deliverySources() {
    searchfx::Sources s = searchfx::smallSources();
    s.deliveryCodes = {"06236|강남A12", "12422|가평B01", "06130|강남C07"};
    return s;
}

// Built on the first call and then shared by every case in this file, so the build happens once.
// The database-error case builds its own copy so that dropping a table there cannot reach this
// one.
searchfx::SearchData &data() {
    static searchfx::SearchData built(deliverySources());
    return built;
}

// Starts the run and waits for `finished`; the progress reports it received.
QList<QPair<int, int>> runToEnd(DeliveryCodeRun &run) {
    QList<QPair<int, int>> progress;
    QEventLoop loop;
    // Each progress report is appended as a (row, total) pair. The loop is the connection's
    // context, so the connection goes away when the loop does.
    QObject::connect(&run, &DeliveryCodeRun::progress, &loop, [&](int row, int total) { progress.append({row, total}); });
    // Both connections are made before start(), so signals sent once the run has begun reach the
    // loop.
    QObject::connect(&run, &DeliveryCodeRun::finished, &loop, &QEventLoop::quit);
    // A one-minute guard: a run that never sends finished still lets the loop return, and the
    // check below then reports that the run did not end.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    run.start();
    loop.exec();
    EXPECT_FALSE(run.isRunning()) << "the run did not end";
    return progress;
}

// Fills the two postcode cells and a previous delivery code for one grid row. The previous code
// shows whether a row was rewritten, emptied or never reached.
void setRow(MemoryGrids &g, int row, const char *zip, const char *origZip, const char *oldCode) {
    g.setAddrCell(row, rows::kZip, qs(zip));
    g.setAddrCell(row, rows::kOrigZip, qs(origZip));
    g.setAddrCell(row, rows::kDeliveryCode, qs(oldCode));
}

}  // namespace

TEST(DeliveryCodes, EachRowTakesTheCodeOfItsPostcodeOrItsOriginalPostcode) {
    struct Case {
        const char *zip, *origZip, *oldCode, *expected;
    } cases[] = {
        {"06236", "", "", "강남A12"},          // the postcode
        {"06-236", "99999", "old", "강남A12"}, // written with a dash, before the original postcode
        {"", "12-422", "", "가평B01"},         // no postcode: the original one, dash removed
        {"", "0613-0", "", "강남C07"},
        {"", "", "old", ""},                   // neither: emptied
        {"54321", "06236", "old", ""},         // a postcode without a POSTAL_CODE row
        {"-", "06130", "", "강남C07"},         // only dashes count as empty
    };
    // One row more than there are cases, because the cases fill rows 1 onward.
    MemoryGrids g(int(std::size(cases)) + 1);
    for (int i = 0; i < int(std::size(cases)); ++i) setRow(g, i + 1, cases[i].zip, cases[i].origZip, cases[i].oldCode);
    // Failure mode accepts the work only when the failure grid has a row with a filled 순번. The
    // refusal cases below show that an empty grid or a blank 순번 gives "생성할 자료가 없습니다".
    g.setFailures({qs("3||유형2|주소")});
    RecordingNotifier n;
    ASSERT_TRUE(checkDeliveryWork(g, WorkMode::Failure, n));

    DeliveryCodeRun run(g, data().dm());
    runToEnd(run);

    EXPECT_TRUE(run.end().completed);
    EXPECT_TRUE(run.end().dbError.isEmpty());
    // Processed counts every data row, the emptied and unmatched ones too, so seven here.
    EXPECT_EQ(run.end().processed, int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(g.addrCell(i + 1, rows::kDeliveryCode), qs(cases[i].expected)) << cases[i].zip << "/" << cases[i].origZip;
    EXPECT_TRUE(n.messages.isEmpty());
}

TEST(DeliveryCodes, RefusalsShowTheirMessage) {
    using Kind = RecordingNotifier::Kind;
    const auto unassigned = RecordingNotifier::Message{
        Kind::Information, qs("알림"), qs("우편번호가 미부여된 주소가 존재합니다.\r우편번호 부여를 진행해주세요.")};
    const auto nothing = RecordingNotifier::Message{Kind::Information, qs("알림"), qs("생성할 자료가 없습니다.")};
    // The mode error carries an empty title, unlike the two information messages.
    const auto badMode = RecordingNotifier::Message{Kind::Error, QString(), qs("변환 작업 처리구분 오류입니다.")};
    struct Case {
        WorkMode mode;
        bool unassignedRow;    // a row with 주소2 and a blank 우편번호
        const char *failures;  // failure row 1, empty for the empty failure grid
        bool accepted;
        RecordingNotifier::Message message;
    } cases[] = {
        {WorkMode::Address, true, "", false, unassigned},
        {WorkMode::Address, false, "", true, {}},
        {WorkMode::Failure, true, "", false, nothing},
        {WorkMode::Failure, true, " |||주소", false, nothing},  // 순번 blank
        {WorkMode::Failure, true, "2||유형3|주소", true, {}},
        {WorkMode::CleanUp, false, "2||유형3|주소", false, badMode},
        {static_cast<WorkMode>(-1), false, "", false, badMode},
    };
    // Each case starts from a fresh four-row grid, so no case sees cells left by another.
    for (const Case &c : cases) {
        MemoryGrids g(4);
        g.setAddress(1, qs("서울 강남구 테헤란로 152"), {}, qs("06236"));
        // Row 2 has only 주소2 and a postcode of one blank, which counts as unassigned. Address mode
        // refuses for it; Failure mode ignores it once a failure row exists.
        if (c.unassignedRow) g.setAddress(2, {}, qs("서울 강남구 테헤란로 152"), qs(" "));
        // An empty failures string leaves the failure grid empty.
        if (*c.failures) g.setFailures({qs(c.failures)});
        RecordingNotifier n;
        // The mode is printed as a number, so the out-of-range mode −1 is readable when a case
        // fails.
        EXPECT_EQ(checkDeliveryWork(g, c.mode, n), c.accepted) << int(c.mode) << c.failures;
        if (c.accepted)
            EXPECT_TRUE(n.messages.isEmpty());
        else
            EXPECT_EQ(n.messages, QList<RecordingNotifier::Message>{c.message}) << int(c.mode) << c.failures;
    }
}

TEST(DeliveryCodes, ProgressStepsAndStopBetweenRows) {
    // 1000 data rows: reports after rows 11, 21, …, 991 make 99, and the end report (1000, 1000)
    // makes 100.
    MemoryGrids g(1001);  // step 10: reports after rows 11, 21, ..., then the end
    for (int row = 1; row < 1001; ++row) setRow(g, row, "06236", "", "old");
    DeliveryCodeRun whole(g, data().dm());
    const QList<QPair<int, int>> progress = runToEnd(whole);
    ASSERT_EQ(progress.size(), 100);
    EXPECT_EQ(progress.front(), (QPair<int, int>{11, 1000}));
    EXPECT_EQ(progress[1], (QPair<int, int>{21, 1000}));
    EXPECT_EQ(progress.back(), (QPair<int, int>{1000, 1000}));

    // A different code is used this time, so rows the stopped run reaches show 가평B01 and the rest
    // keep "old".
    for (int row = 1; row < 1001; ++row) setRow(g, row, "12422", "", "old");
    whole.stopToken().requestStop();  // a stop belongs to its run and does not carry over
    DeliveryCodeRun stopped(g, data().dm());
    EXPECT_FALSE(stopped.stopToken().stopRequested());
    // The counter is shared and atomic, so each copy of the check counts the same calls from
    // whatever thread the run uses. The check is asked before each row: the first 25 calls see 0
    // to 24 and let rows 1 to 25 run, and the 26th call sees 25 and stops before row 26.
    auto seen = std::make_shared<std::atomic<int>>(0);
    stopped.setStopCheck([seen] { return seen->fetch_add(1) >= 25; });
    runToEnd(stopped);
    EXPECT_FALSE(stopped.end().completed);
    EXPECT_EQ(stopped.end().processed, 25);
    EXPECT_EQ(g.addrCell(25, rows::kDeliveryCode), qs("가평B01"));
    EXPECT_EQ(g.addrCell(26, rows::kDeliveryCode), qs("old"));  // not reached: left as it was
}

TEST(DeliveryCodes, ADatabaseErrorEndsTheRunOnceWithItsMessage) {
    // Its own copy of the built data, so dropping a table cannot spoil the shared data().
    searchfx::SearchData broken(deliverySources());
    {
        // A separately named connection opens the built file for writing. The block ends the
        // handle's life before removeDatabase, which Qt expects when a connection is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("break"));
        db.setDatabaseName(broken.dm().databasePath());
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("DROP TABLE POSTAL_CODE")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("break"));
    // The data module's own connection is closed, so the run opens the file again after the table
    // is gone.
    broken.dm().closeDatabase();
    MemoryGrids g(5);
    // Row 1 counts as processed without any query. Row 2 is the first look-up; its failure ends
    // the run, leaving rows 2 and 3 as they were.
    setRow(g, 1, "", "", "old");  // no code: emptied without a look-up
    setRow(g, 2, "06236", "", "old");
    setRow(g, 3, "12422", "", "old");
    DeliveryCodeRun run(g, broken.dm());
    runToEnd(run);
    EXPECT_FALSE(run.end().completed);
    EXPECT_FALSE(run.end().dbError.isEmpty());
    EXPECT_EQ(run.end().processed, 1);
    EXPECT_EQ(g.addrCell(1, rows::kDeliveryCode), QString());
    EXPECT_EQ(g.addrCell(2, rows::kDeliveryCode), qs("old"));
    EXPECT_EQ(g.addrCell(3, rows::kDeliveryCode), qs("old"));
}

TEST(DeliveryCodes, CommandLineWritesEachPostcodeWithItsCode) {
    const QString dir = data().dm().dataDir();
    // Each postcode is echoed as it was written, dash kept ("124-22"), followed by a tab and its
    // code.
    const ProcessRun args = runProcess(QStringLiteral(DORVANTA_CLI), {"delivery", "--data", dir, "06236", "124-22"});
    EXPECT_EQ(args.code, 0) << args.err.toStdString();
    EXPECT_EQ(args.out, QStringList({qs("06236\t강남A12"), qs("124-22\t가평B01")}));

    // Standard input; a postcode without a code makes the exit code 1.
    const ProcessRun in = runProcess(QStringLiteral(DORVANTA_CLI), {"delivery", "--data", dir},
                                     qs("06130\r\n\n54321\n").toUtf8());
    EXPECT_EQ(in.code, 1);
    EXPECT_EQ(in.out, QStringList({qs("06130\t강남C07"), qs("54321\t")}));
    // An unknown option and a data folder that does not exist both exit with 2, before any output.
    EXPECT_EQ(runProcess(QStringLiteral(DORVANTA_CLI), {"delivery", "--bogus"}).code, 2);
    EXPECT_EQ(runProcess(QStringLiteral(DORVANTA_CLI), {"delivery", "--data", "/nonexistent-dorvanta", "06236"}).code, 2);
}
