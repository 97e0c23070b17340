// The run object the set-up window drives: signals on the window thread, its stop token, a run
// that cannot start, and a second start while one is going.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include "BulkTestSupport.h"
#include "logic/base/Cp949.h"

using namespace bulkfx;

namespace {

struct Seen {
    QList<qint64> progress;
    int finished = 0;
};

// Starts `job` on `run` and waits for `finished` (at most a minute).
Seen runToEnd(bulk::BulkRun &run, const bulk::BulkJob &job, bool secondStart = false) {
    Seen seen;
    QEventLoop loop;
    QObject::connect(&run, &bulk::BulkRun::progress, &loop, [&](qint64 done, qint64) { seen.progress << done; });
    QObject::connect(&run, &bulk::BulkRun::finished, &loop, [&] {
        ++seen.finished;
        loop.quit();
    });
    run.start(job);
    EXPECT_TRUE(run.isRunning());
    if (secondStart) run.start(job);  // ignored while the first is going
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    QEventLoop settle;
    QTimer::singleShot(50, &settle, &QEventLoop::quit);
    settle.exec();  // a second finished signal would arrive here
    return seen;
}

}  // namespace

TEST(BulkRunObject, SignalsStopAndErrors) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("run.txt"));
    writeBytes(input, cp949Lines(generatedRecords(45)));
    bulk::BulkRun run(data().dm());

    Seen seen = runToEnd(run, textJob(input, dir.path(), 45, 2), true);
    EXPECT_EQ(seen.finished, 1);
    EXPECT_EQ(seen.progress, (QList<qint64>{10, 20, 30, 40, 45}));
    EXPECT_FALSE(run.isRunning());
    EXPECT_EQ(run.counters().processed, 45);
    EXPECT_TRUE(run.errorText().isEmpty());

    run.stopToken().requestStop();  // "중지" before the first record
    seen = runToEnd(run, textJob(input, dir.path(), 45, 2));
    EXPECT_EQ(seen.finished, 1);
    EXPECT_EQ(run.counters().processed, 0);
    EXPECT_TRUE(run.end().stopped);
    EXPECT_EQ(crlfLines(cp949::decode(readBytes(dir.filePath(qs("run_성공.txt"))))).size(), 1);

    EXPECT_FALSE(run.stopToken().stopRequested());  // the next run starts afresh
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    seen = runToEnd(run, textJob(missing, dir.path(), 45, 2));
    EXPECT_EQ(seen.finished, 1);
    EXPECT_EQ(run.errorText(), qs("%1 파일열기에 실패하였습니다 \r해당파일이 열려있는지 확인하십시오.").arg(missing));
    EXPECT_EQ(run.counters().processed, 0);
}

TEST(BulkRunObject, DestroyedWhileRunningStopsAndWaits) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("long.txt"));
    writeBytes(input, cp949Lines(generatedRecords(20000)));
    {
        bulk::BulkRun run(data().dm());
        run.start(textJob(input, dir.path(), 20000, 2));
    }
    const QStringList lines = crlfLines(cp949::decode(readBytes(dir.filePath(qs("long_성공.txt")))));
    EXPECT_LT(lines.size(), 20000);  // left early, the file complete up to its last line
    EXPECT_EQ(lines.first(), qs("순번|우편번호|원본우편번호|주소1|주소2|수취인|전화1|전화2"));
}
