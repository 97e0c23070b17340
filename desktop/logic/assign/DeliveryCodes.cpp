/*
 * Fills each address row's delivery code column from the POSTAL_CODE table. DeliveryCodeRun copies
 * each row's dash-free postcode to a DeliveryCodeWorker thread. The worker looks the codes up,
 * caching repeats, and sends batches back over queued connections for the grid. It stops on a stop
 * request or the first database error and reports how far it got in RunEnd.
 */
#include "logic/assign/DeliveryCodes.h"

#include <QHash>

#include "logic/base/Blanks.h"
#include "logic/base/DataModule.h"
#include "logic/base/Notifier.h"
#include "logic/rows/AddressRow.h"

namespace assign {

namespace {

const QString kAlert = QStringLiteral("알림");

QString withoutDashes(QString text) { return text.remove(u'-'); }

}  // namespace

// Unlike checkWork, address mode here fails when any row with an address still lacks a postcode,
// and passes otherwise, even with no rows at all.
bool checkDeliveryWork(const AssignGrids &grids, WorkMode mode, Notifier &notifier) {
    if (mode == WorkMode::Address) {
        for (int row = 1; row < grids.addrRowCount(); ++row) {
            const bool hasAddress =
                !grids.addrCell(row, rows::kAddr1).isEmpty() || !grids.addrCell(row, rows::kAddr2).isEmpty();
            if (hasAddress && blanks::trimBlanks(grids.addrCell(row, rows::kZip)).isEmpty()) {
                notifier.information(kAlert, kUnassignedRowsText);
                return false;
            }
        }
        return true;
    }
    if (mode == WorkMode::Failure) {
        if (grids.errRowCount() >= 2 && !blanks::trimBlanks(grids.errCell(1, rows::kErrSeq)).isEmpty()) return true;
        notifier.information(kAlert, kNothingToMakeText);
        return false;
    }
    notifier.error(QString(), QStringLiteral("변환 작업 처리구분 오류입니다."));
    return false;
}

// Uses the current postcode without dashes, or the original one when that is empty: zip "" with
// origZip "123-45" gives "12345".
QString deliveryLookupCode(const QString &zip, const QString &origZip) {
    const QString code = withoutDashes(zip);
    return code.isEmpty() ? withoutDashes(origZip) : code;
}

// Returns the first matching POST_CODE, or an empty text when no row matches.
QString lookUpDeliveryCode(TdmMain &dm, const QString &code) {
    QSqlQuery q = dm.exec(QStringLiteral("SELECT POST_CODE FROM POSTAL_CODE WHERE AREACD = :p0"),
                          {{QStringLiteral(":p0"), code}});
    return q.next() ? q.value(0).toString() : QString();
}

DeliveryCodeWorker::DeliveryCodeWorker(QList<DeliveryRow> rows, int rowCount, TdmMain &dm,
                                       std::function<bool()> stopRequested)
    : rows_(std::move(rows)), rowCount_(rowCount), dm_(dm), stopRequested_(std::move(stopRequested)) {
    // Registered so that these types can travel through the queued connections to the window
    // thread.
    qRegisterMetaType<assign::DeliveryResult>();
    qRegisterMetaType<QList<assign::DeliveryResult>>();
    qRegisterMetaType<assign::RunEnd>();
}

void DeliveryCodeWorker::run() {
    RunEnd end;
    end.completed = true;
    QList<DeliveryResult> batch;
    QHash<QString, QString> known;  // a list repeats its postcodes
    const int step = progressStep(rowCount_);
    int threshold = step;
    for (const DeliveryRow &r : std::as_const(rows_)) {
        if (stopRequested_ && stopRequested_()) {
            end.completed = false;
            break;
        }
        QString code;
        // A row with no postcode gets an empty delivery code without a query.
        if (!r.code.isEmpty()) {
            auto hit = known.constFind(r.code);
            // Empty lookups are cached too, so a code missing from the table is queried only once.
            if (hit == known.cend()) {
                try {
                    hit = known.insert(r.code, lookUpDeliveryCode(dm_, r.code));
                } catch (const DbError &e) {
                    // The first database error ends the run; the failing row is neither sent nor
                    // counted, so lastRow names the last row done.
                    end.dbError = e.message();
                    end.completed = false;
                    break;
                }
            }
            code = *hit;
        }
        batch.append({r.row, code});
        ++end.processed;
        end.lastRow = r.row;
        // A row past the threshold flushes the batch and reports progress, about once per step
        // rows; between those points, batches still go out every kBatch rows.
        if (r.row > threshold) {
            threshold += step;
            emit results(batch);
            batch.clear();
            emit progress(r.row, rowCount_ - 1);
        } else if (batch.size() >= kBatch) {
            emit results(batch);
            batch.clear();
        }
    }
    if (!batch.isEmpty()) emit results(batch);
    // Full progress is reported only after a complete walk; a stopped or failed run leaves the
    // last value reported.
    if (end.completed) emit progress(rowCount_ - 1, rowCount_ - 1);
    dm_.closeDatabase();
    emit ended(end);
}

DeliveryCodeRun::DeliveryCodeRun(AssignGrids &grids, TdmMain &dm, QObject *parent)
    : QObject(parent), grids_(grids), dm_(dm), stopCheck_([this] { return stop_.stopRequested(); }) {}

DeliveryCodeRun::~DeliveryCodeRun() {
    if (worker_) worker_->wait();
}

void DeliveryCodeRun::start() {
    end_ = RunEnd{};
    const int rowCount = grids_.addrRowCount();
    QList<DeliveryRow> work;
    work.reserve(rowCount);
    // Every data row is sent, with or without a postcode, so a row without one has its delivery
    // code cell emptied.
    for (int row = 1; row < rowCount; ++row)
        work.append({row, deliveryLookupCode(grids_.addrCell(row, rows::kZip), grids_.addrCell(row, rows::kOrigZip))});
    worker_ = std::make_unique<DeliveryCodeWorker>(std::move(work), rowCount, dm_, stopCheck_);
    connect(worker_.get(), &DeliveryCodeWorker::results, this, &DeliveryCodeRun::applyBatch, Qt::QueuedConnection);
    connect(worker_.get(), &DeliveryCodeWorker::progress, this, &DeliveryCodeRun::progress, Qt::QueuedConnection);
    connect(worker_.get(), &DeliveryCodeWorker::ended, this, &DeliveryCodeRun::onEnded, Qt::QueuedConnection);
    running_ = true;
    worker_->start();
}

void DeliveryCodeRun::applyBatch(const QList<DeliveryResult> &batch) {
    for (const DeliveryResult &r : batch) grids_.setAddrCell(r.row, rows::kDeliveryCode, r.deliveryCode);
}

void DeliveryCodeRun::onEnded(const RunEnd &end) {
    // The worker emits ended as its last act; waiting lets its thread finish before the run
    // reports finished.
    worker_->wait();
    end_ = end;
    running_ = false;
    emit finished();
}

}  // namespace assign

#include "moc_DeliveryCodes.cpp"
