/*
 * Tally counts outcomes and paces progress reports. runOnOneThread reads, resolves and writes
 * record by record, and Pipeline spreads the same work over a reader thread, the resolving threads
 * and the calling thread as writer. Batches go from toResolve_ through the resolvers into
 * resolved_, keyed by read index, and the writer takes them strictly by index, so output order and
 * counters match the one-thread loop. Written batches return to the reader through written_, and
 * all shared state sits under one mutex and condition variable.
 */
#include "logic/bulk/OrderedPipeline.h"

#include <QThread>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "logic/assign/ProvinceLookup.h"
#include "logic/base/DataModule.h"

namespace bulk {

Tally::Tally(qint64 totalCount, const BulkHooks &hooks)
    : total_(totalCount), step_(totalCount <= 1001 ? 10 : 1000), hooks_(hooks) {}

void Tally::add(const Outcome &record) {
    if (record.blank) {
        ++counters_.blankLines;
    } else if (record.found) {
        ++counters_.succeeded;
    } else {
        ++counters_.failed;
        if (record.type >= 1 && record.type <= assign::kFailureTypes) ++counters_.typeCount[size_t(record.type)];
    }
    if (dbError_.isEmpty() && !record.dbError.isEmpty()) dbError_ = record.dbError;
    const qint64 n = counters_.succeeded + counters_.failed + counters_.blankLines;
    // n counts blank lines too, so report points follow input lines; reported_ lets finish skip a
    // point already sent.
    if (n % step_ == 0 && hooks_.progress) {
        reported_ = n;
        hooks_.progress(n, total_);
    }
}

void Tally::finish() {
    counters_.processed = counters_.succeeded + counters_.failed;
    const qint64 n = counters_.processed + counters_.blankLines;
    // Sends the last position only when add did not: 57 lines with step 10 report 50, then 57
    // here.
    if (n != reported_ && hooks_.progress) hooks_.progress(n, total_);
    reported_ = n;
}

namespace {

bool stopAsked(const BulkHooks &hooks) {
    return hooks.stop && hooks.stop();
}

BulkEnd runOnOneThread(RecordSource &source, ResultSink &sink, const RunPlan &plan,
                       assign::ProvinceLookup &provinces, const BulkHooks &hooks) {
    BulkEnd end;
    Tally tally(plan.totalCount, hooks);
    fileio::Record record;
    qint64 sequence = 0;
    while (source.next(record)) {
        // The stop is checked after a record is read but before it is resolved or written, so that
        // record is left out.
        if (stopAsked(hooks)) {
            end.stopped = true;
            break;
        }
        const Resolved resolved = resolveRecord(record, plan.rules, provinces);
        sink.put(++sequence, resolved);
        tally.add(Tally::outcomeOf(resolved));
        // Flushing when the source has nothing more ready lets results reach the file while the
        // source waits for input.
        if (!source.moreReady()) sink.flush();
    }
    sink.flush();
    tally.finish();
    end.counters = tally.counters();
    end.dbError = tally.dbError();
    return end;
}

struct Batch {
    qint64 index = 0;
    qint64 firstSequence = 1;  // the sequence number of records[0]
    std::vector<fileio::Record> records;  // or, from a source that splits later, their texts
    std::vector<QString> texts;
    std::vector<Tally::Outcome> outcomes;
    EncodedLines lines;
};

// The state the reader, the resolvers and the writer share; every field guarded by `mutex`.
class Pipeline {
public:
    // maxInFlight_ bounds batches read but not yet written: 4 resolving threads allow 14 batches
    // of up to kBatchRecords records.
    Pipeline(RecordSource &source, ResultSink &sink, const RunPlan &plan, assign::ProvinceLookup &provinces,
             TdmMain &dm)
        : source_(source), sink_(sink), plan_(plan), provinces_(provinces), dm_(dm),
          maxInFlight_(3 * plan.threads + 2) {}

    BulkEnd run(const BulkHooks &hooks);

private:
    void readAll();
    void resolveAll();
    std::unique_ptr<Batch> reusedBatch();
    std::unique_ptr<Batch> nextInOrder();
    void cancel();

    RecordSource &source_;
    ResultSink &sink_;
    const RunPlan &plan_;
    assign::ProvinceLookup &provinces_;
    TdmMain &dm_;
    const qint64 maxInFlight_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::unique_ptr<Batch>> toResolve_;
    std::map<qint64, std::unique_ptr<Batch>> resolved_;
    std::vector<std::unique_ptr<Batch>> written_;  // back to the reader, to be emptied and reused
    qint64 batchesRead_ = 0, batchesWritten_ = 0;
    // readEnded_ tells resolvers and writer that no batch will follow; cancelled_ makes every wait
    // return so the threads can be joined.
    bool readEnded_ = false, cancelled_ = false;
};

// A written batch emptied on this (the reader's) thread, which allocated its records; a new one
// when none has come back yet.
std::unique_ptr<Batch> Pipeline::reusedBatch() {
    std::unique_ptr<Batch> batch;
    {
        std::lock_guard lock(mutex_);
        if (!written_.empty()) {
            batch = std::move(written_.back());
            written_.pop_back();
        }
    }
    if (!batch) return std::make_unique<Batch>();
    batch->records.clear();
    batch->texts.clear();
    batch->outcomes.clear();
    batch->lines.clear();
    return batch;
}

void Pipeline::readAll() {
    qint64 sequence = 1;
    bool more = true;
    while (more) {
        {
            std::unique_lock lock(mutex_);
            // The reader waits while maxInFlight_ batches are between reading and writing, which
            // bounds memory however fast it reads.
            changed_.wait(lock, [&] { return cancelled_ || batchesRead_ - batchesWritten_ < maxInFlight_; });
            if (cancelled_) break;
        }
        std::unique_ptr<Batch> batch = reusedBatch();
        // A source that splits later hands out raw texts, which the resolving threads split,
        // taking that work off the reader.
        if (source_.splitsLater()) {
            batch->texts.reserve(kBatchRecords);
            QString text;
            while (batch->texts.size() < size_t(kBatchRecords) && (more = source_.nextText(text)))
                batch->texts.push_back(std::move(text));
        } else {
            batch->records.reserve(kBatchRecords);
            fileio::Record record;
            while (batch->records.size() < size_t(kBatchRecords) && (more = source_.next(record))) {
                batch->records.push_back(std::move(record));
                // A batch ends early when nothing is ready, so a slow input's records move on
                // without waiting for a full batch; more stays true then.
                if (!source_.moreReady()) break;
            }
        }
        const size_t count = batch->records.size() + batch->texts.size();
        // No record was read, so the source has ended; an empty batch is never queued.
        if (count == 0) break;
        batch->firstSequence = sequence;
        sequence += qint64(count);
        std::lock_guard lock(mutex_);
        batch->index = batchesRead_++;
        toResolve_.push_back(std::move(batch));
        changed_.notify_all();
    }
    std::lock_guard lock(mutex_);
    readEnded_ = true;
    changed_.notify_all();
}

void Pipeline::resolveAll() {
    while (true) {
        std::unique_ptr<Batch> batch;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return cancelled_ || !toResolve_.empty() || readEnded_; });
            // After reading ends, the wait still passes while batches are queued, so the resolvers
            // drain them before leaving.
            if (cancelled_ || toResolve_.empty()) break;
            batch = std::move(toResolve_.front());
            toResolve_.pop_front();
        }
        qint64 sequence = batch->firstSequence;
        const auto resolve = [&](const fileio::Record &record) {
            const Resolved resolved = resolveRecord(record, plan_.rules, provinces_);
            // Each record gets its input sequence number, counted on from the batch's first, as
            // its lines are encoded off the writer's thread.
            sink_.encode(sequence++, resolved, batch->lines);
            batch->outcomes.push_back(Tally::outcomeOf(resolved));
        };
        batch->outcomes.reserve(batch->records.size() + batch->texts.size());
        for (const fileio::Record &record : batch->records) resolve(record);
        fileio::Record split;
        for (const QString &text : batch->texts) {
            source_.split(text, split);
            resolve(split);
        }
        std::lock_guard lock(mutex_);
        const qint64 index = batch->index;
        // Batches finish in any order; keying them by read index lets the writer take them in
        // input order.
        resolved_.emplace(index, std::move(batch));
        changed_.notify_all();
    }
    dm_.closeDatabase();  // this thread's connection, when the province look-up opened one
}

// The batch after the last one written; null when the input has ended.
std::unique_ptr<Batch> Pipeline::nextInOrder() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] {
        // Waits for the batch whose index equals batchesWritten_, or for the end: reading over and
        // every read batch written.
        return resolved_.count(batchesWritten_) > 0 || (readEnded_ && batchesWritten_ == batchesRead_);
    });
    const auto found = resolved_.find(batchesWritten_);
    if (found == resolved_.end()) return nullptr;
    std::unique_ptr<Batch> batch = std::move(found->second);
    resolved_.erase(found);
    return batch;
}

void Pipeline::cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    changed_.notify_all();
}

// Plain threads, joined: the join is what hands their work back to this thread, and the thread
// sanitizer sees it (QThread::wait synchronises through Qt's own mutex, which it cannot see).
BulkEnd Pipeline::run(const BulkHooks &hooks) {
    std::vector<std::thread> threads;
    threads.emplace_back([this] { readAll(); });
    for (int t = 0; t < plan_.threads; ++t) threads.emplace_back([this] { resolveAll(); });

    BulkEnd end;
    Tally tally(plan_.totalCount, hooks);
    while (!end.stopped) {
        std::unique_ptr<Batch> batch = nextInOrder();
        if (!batch) break;
        qsizetype taken = 0;
        for (const Tally::Outcome &outcome : batch->outcomes) {
            // The stop is asked per record before it is counted, so a stop mid-batch writes only
            // the taken lines and drops the rest.
            if (stopAsked(hooks)) {
                end.stopped = true;
                break;
            }
            tally.add(outcome);
            ++taken;
        }
        sink_.write(batch->lines, taken);
        sink_.flush();
        std::lock_guard lock(mutex_);
        ++batchesWritten_;
        // Returning the batch lets the reader clear and refill it, and counting it as written
        // frees a slot for the reader's wait.
        written_.push_back(std::move(batch));
        changed_.notify_all();
    }
    // Cancel wakes the reader and any waiting resolver, so every join returns whether the loop
    // ended at the input's end or on a stop.
    cancel();
    for (std::thread &thread : threads) thread.join();
    tally.finish();
    end.counters = tally.counters();
    end.dbError = tally.dbError();
    return end;
}

}  // namespace

int resolvingThreads(int requested) {
    // E.g. 0 with an ideal count of 8 gives 8; the max keeps at least one thread.
    return requested > 0 ? requested : std::max(1, QThread::idealThreadCount());
}

BulkEnd runRecords(RecordSource &source, ResultSink &sink, const RunPlan &plan, TdmMain &dm, const BulkHooks &hooks) {
    assign::ProvinceLookup provinces(dm);
    BulkEnd end;
    // A plan with at most one thread takes the record-by-record loop, with no batches or extra
    // threads.
    if (plan.threads <= 1) {
        end = runOnOneThread(source, sink, plan, provinces, hooks);
    } else {
        Pipeline pipeline(source, sink, plan, provinces, dm);
        end = pipeline.run(hooks);
    }
    end.unencodable = sink.unencodable();
    end.invalidBytes = sink.invalidBytes();
    return end;
}

}  // namespace bulk
