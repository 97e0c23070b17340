/*
 * Walks the work rows on a worker thread, joining each row's two address parts. It either runs the
 * clean-up callback or assigns a postcode, and gathers the row outcomes into batches sent through
 * `outcomes`. Progress is signalled whenever a row passes the next step threshold. At the end it
 * closes the thread's database connection and emits `ended` with the row count, the last row and
 * the first database error.
 */
#include "logic/assign/TThdVerification.h"

#include <exception>

#include "logic/base/Blanks.h"
#include "logic/base/DataModule.h"
#include "logic/assign/PostcodeAssigner.h"

namespace assign {

QString joinAddress(const QString &addr1, const QString &addr2) {
    const QString second = blanks::trimBlanks(addr2);
    // A blank second part leaves only the trimmed first part, with no trailing blank.
    return second.isEmpty() ? blanks::trimBlanks(addr1) : blanks::trimBlanks(addr1) + u' ' + second;
}

TThdVerification::TThdVerification(WorkMode mode, QList<WorkRow> rows, int rowCount, TdmMain &dm,
                                   ProvinceLookup &provinces, std::function<bool()> stopRequested, RefineRow refine)
    : mode_(mode),
      rows_(std::move(rows)),
      rowCount_(rowCount),
      dm_(dm),
      provinces_(provinces),
      stopRequested_(std::move(stopRequested)),
      refine_(std::move(refine)) {
    // Registering these types lets queued signal connections carry them across to the window
    // thread.
    qRegisterMetaType<assign::RowOutcome>();
    qRegisterMetaType<QList<assign::RowOutcome>>();
    qRegisterMetaType<assign::RunEnd>();
}

RowOutcome TThdVerification::work(const WorkRow &w, RunEnd &end) {
    RowOutcome o;
    o.row = w.row;
    const QString address = joinAddress(w.addr1, w.addr2);
    if (mode_ == WorkMode::CleanUp) {
        try {
            // Clean-up catches its own exceptions row by row, so one failing row keeps only the
            // first error message and the run goes on.
            if (refine_) refine_(address, w.row, o);
        } catch (const std::exception &e) {  // a database error ends the clean-up of this row only
            if (end.dbError.isEmpty()) end.dbError = QString::fromUtf8(e.what());
        }
        return o;
    }
    const Assignment a = assignPostcode(address, provinces_);
    o.found = a.found;
    o.postcode = a.postcode;
    o.failureType = a.failureType;
    if (!a.dbError.isEmpty() && end.dbError.isEmpty()) end.dbError = a.dbError;
    return o;
}

void TThdVerification::run() {
    RunEnd end;
    QList<RowOutcome> batch;
    const int step = progressStep(rowCount_);
    int threshold = step;
    const auto flush = [&] {
        if (!batch.isEmpty()) emit outcomes(batch);
        batch.clear();
    };
    end.completed = true;
    for (const WorkRow &w : std::as_const(rows_)) {
        if (stopRequested_ && stopRequested_()) {
            end.completed = false;
            break;
        }
        try {
            batch.append(work(w, end));
        } catch (const std::exception &e) {  // an error outside the first attempt ends the run
            if (end.dbError.isEmpty()) end.dbError = QString::fromUtf8(e.what());
            end.completed = false;
            break;
        }
        ++end.processed;
        end.lastRow = w.row;
        // Example: with step 50, row 51 flushes the batch and signals progress, then the next
        // signal waits for a row above 100. The batch is flushed before progress, so outcomes up
        // to that row arrive first.
        if (w.row > threshold) {
            threshold += step;
            flush();
            emit progress(w.row, rowCount_ - 1);
        } else if (batch.size() >= kBatch) {
            flush();
        }
    }
    flush();
    // The final full progress is signalled only when every row was walked.
    if (end.completed) emit progress(rowCount_ - 1, rowCount_ - 1);
    dm_.closeDatabase();  // this thread's connection, when the province look-up opened one
    emit ended(end);
}

}  // namespace assign

#include "moc_TThdVerification.cpp"
