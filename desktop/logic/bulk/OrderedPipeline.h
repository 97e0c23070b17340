// The record loop of a bulk run. One thread: read, resolve, write, record by record. Several:
// a reader thread fills batches, resolving threads resolve whole batches and encode their result
// lines, and the calling thread writes the batches' bytes in input order, so files, counters and
// progress points are the same. A bounded number of batches is in flight, so memory does not
// grow with the input. Each thread frees what it allocated: a written batch goes back to the
// reader, which reuses it, and a resolved record ends on the thread that resolved it.
#pragma once

#include "logic/bulk/BulkRun.h"
#include "logic/bulk/RecordAssigner.h"
#include "logic/bulk/RecordSource.h"
#include "logic/bulk/ResultWriters.h"

namespace bulk {

struct RunPlan {
    ResolveRules rules;
    qint64 totalCount = 0;
    int threads = 1;  // resolving threads, at least 1
};

inline constexpr int kBatchRecords = 1024;

// `requested` when above 0, else one per core.
int resolvingThreads(int requested);

// Runs every record of `source` into `sink`. The stop hook is asked before each record is
// written; records resolved ahead of a stop are dropped. Fills counters, stopped and dbError.
BulkEnd runRecords(RecordSource &source, ResultSink &sink, const RunPlan &plan, TdmMain &dm, const BulkHooks &hooks);

// Counts written records, blank lines apart, and reports progress every 10 lines answered (total
// up to 1,001) or 1,000.
class Tally {
public:
    // What the counters take from a resolved record.
    struct Outcome {
        bool blank = false, found = false;
        int type = 0;
        QString dbError;
    };
    static Outcome outcomeOf(const Resolved &record) { return {record.blank, record.found, record.type, record.dbError}; }

    Tally(qint64 totalCount, const BulkHooks &hooks);
    void add(const Outcome &record);
    // Processed = Succeeded + Failed; reports the last position when it was not reported yet.
    void finish();
    const BulkCounters &counters() const { return counters_; }
    const QString &dbError() const { return dbError_; }

private:
    qint64 total_;
    qint64 step_;
    qint64 reported_ = -1;
    const BulkHooks &hooks_;
    BulkCounters counters_;
    QString dbError_;
};

}  // namespace bulk
