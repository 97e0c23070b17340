// A bulk run: the input streamed record by record, each record resolved on one of several
// threads, both result files written in input order by one writer, so the files, the counters and
// the progress points are those of a run on a single thread.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "logic/assign/PostcodeAssigner.h"
#include "logic/base/StopToken.h"
#include "logic/bulk/BulkJob.h"

class QThread;
class TdmMain;

namespace bulk {

// What the run reports to its caller; every hook is called on the thread that runs the job.
struct BulkHooks {
    std::function<bool()> stop;                                // true: stop before the next record
    std::function<void(qint64 done, qint64 total)> progress;  // every 10 or every 1,000 records
    // The engine call of one attempt; empty = the address engine. Any thread may call it.
    std::function<assign::EngineAnswer(const QString &text)> askEngine;
};

struct BulkEnd {
    BulkCounters counters;
    QString errorText;        // why the run could not start or publish its files; empty normally
    bool resultFileError = false;  // errorText names a result file that could not be made
    bool stopped = false;     // left early through the stop hook
    QString dbError;          // the first province look-up error, empty normally
    qint64 unencodable = 0;   // CP949 output: records holding a character CP949 lacks
    qint64 invalidBytes = 0;  // UTF-8 output: records holding an input byte that is no character
    QString inputDamage;      // why the input's records ended early (a damaged sheet), empty normally
};

// The whole run on the calling thread (resolving threads started and joined inside).
BulkEnd runBulk(const BulkJob &job, TdmMain &dm, const BulkHooks &hooks);

// One bulk run on worker threads; the window thread sees only its signals.
class BulkRun : public QObject {
    Q_OBJECT
public:
    explicit BulkRun(TdmMain &dm, QObject *parent = nullptr);
    ~BulkRun() override;  // stops and waits

    // The stop request of the run going on, or of the next one: the progress window's "중지"
    // sets it; it is cleared when a run has finished.
    StopToken &stopToken() { return stop_; }
    // Resets the counters and starts. Ignored while a run is going.
    void start(const BulkJob &job);
    bool isRunning() const;
    const BulkCounters &counters() const;  // valid after finished
    QString errorText() const;             // "… 파일열기에 실패하였습니다 …" etc.; empty normally
    const BulkEnd &end() const { return end_; }  // valid after finished

signals:
    void progress(qint64 done, qint64 total);
    void finished();  // once per run, however it ended

private:
    void onThreadFinished();

    TdmMain &dm_;
    QThread *thread_ = nullptr;
    BulkEnd end_;
    BulkEnd pending_;  // written by the run's thread, taken over when it has finished
    StopToken stop_;   // also set when the object goes away during a run
};

}  // namespace bulk
