/*
 * runBulk opens the source and both result files, runs the records and commits the files; BulkRun
 * runs it on its own QThread. The worker writes only pending_, and onThreadFinished, queued to the
 * object's thread, copies it into end_ once the thread is gone, so end_ changes only between runs.
 * The stop token is read through the stop hook and cleared when a run has finished.
 */
#include "logic/bulk/BulkRun.h"

#include <QThread>

#include "logic/base/DataModule.h"
#include "logic/bulk/OrderedPipeline.h"

namespace bulk {

BulkEnd runBulk(const BulkJob &job, TdmMain &dm, const BulkHooks &hooks) {
    OpenedSource opened = openSource(job);
    BulkEnd end;
    if (!opened.source) {
        end.errorText = opened.errorText;
        return end;
    }
    ResultFiles files;
    // A failed open returns before any record is read, and resultFileError marks the text as a
    // result-file message.
    end.errorText = files.open(resultPaths(job), opened.encoding, opened.utf8Bom);
    if (!end.errorText.isEmpty()) {
        end.resultFileError = true;
        return end;
    }
    RunPlan plan;
    plan.rules.columns = job.columns;
    plan.rules.textRun = job.kind == SourceKind::Text;
    plan.rules.askEngine = hooks.askEngine;
    plan.totalCount = job.totalCount;
    plan.threads = resolvingThreads(job.threads);
    end = runRecords(*opened.source, files, plan, dm, hooks);
    end.inputDamage = opened.source->damageText();
    const QString unpublished = files.commit();  // a stopped run publishes what it wrote, too
    if (!unpublished.isEmpty()) {
        end.errorText = unpublished;
        end.resultFileError = true;
    }
    return end;
}

BulkRun::BulkRun(TdmMain &dm, QObject *parent) : QObject(parent), dm_(dm) {}

BulkRun::~BulkRun() {
    if (!thread_) return;
    // The run leaves at its next stop check, so the wait below returns.
    stop_.requestStop();
    thread_->wait();
    delete thread_;
}

void BulkRun::start(const BulkJob &job) {
    if (thread_) return;
    // Both are reset so that, until this run finishes, counters() shows zeros and not the last
    // run's counts.
    end_ = BulkEnd{};
    pending_ = BulkEnd{};
    thread_ = QThread::create([this, job] {
        BulkHooks hooks;
        hooks.stop = [this] { return stop_.stopRequested(); };
        hooks.progress = [this](qint64 done, qint64 total) { emit progress(done, total); };
        pending_ = runBulk(job, dm_, hooks);
        dm_.closeDatabase();  // this thread's connection, when the province look-up opened one
    });
    connect(thread_, &QThread::finished, this, &BulkRun::onThreadFinished, Qt::QueuedConnection);
    thread_->start();
}

void BulkRun::onThreadFinished() {
    if (!thread_) return;
    // finished arrives as the thread's function returns; waiting makes the thread fully gone
    // before it is deleted and orders the worker's write of pending_ before the copy below.
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    end_ = pending_;
    stop_.clear();
    emit finished();
}

bool BulkRun::isRunning() const {
    return thread_ != nullptr;
}

const BulkCounters &BulkRun::counters() const {
    return end_.counters;
}

QString BulkRun::errorText() const {
    return end_.errorText;
}

}  // namespace bulk

#include "moc_BulkRun.cpp"
