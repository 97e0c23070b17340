/*
 * Drives one postcode assignment run from the window thread: checkWork gates it, start copies the
 * rows into a TThdVerification worker, and the worker's queued outcome batches are applied to the
 * grids by mode. In failure mode, found and hand-edited failure rows are only collected during the
 * run and are removed together in onEnded. That way the failure row numbers carried by pending
 * outcomes stay valid. showRunResult then merges the grid's counters with the run's type counts
 * into the panel texts.
 */
#include "logic/assign/AssignmentRun.h"

#include "logic/base/Blanks.h"
#include "logic/base/DataModule.h"
#include "logic/base/Notifier.h"
#include "logic/rows/AddressRow.h"

namespace assign {

namespace {

bool hasAddress(const AssignGrids &g, int row) {
    return !g.addrCell(row, rows::kAddr1).isEmpty() || !g.addrCell(row, rows::kAddr2).isEmpty();
}

}  // namespace

// Address mode passes at the first row with 주소1 or 주소2 whose 우편번호 is empty after trimBlanks.
// Failure mode looks only at row 1's 순번, since an empty list still has that one row.
bool checkWork(const AssignGrids &grids, WorkMode mode, Notifier &notifier) {
    const QString nothing = QStringLiteral("변환할 자료가 없습니다.");
    if (mode == WorkMode::Address) {
        for (int row = 1; row < grids.addrRowCount(); ++row)
            if (hasAddress(grids, row) && blanks::trimBlanks(grids.addrCell(row, rows::kZip)).isEmpty()) return true;
        notifier.information(QStringLiteral("알림"), nothing);
        return false;
    }
    if (mode == WorkMode::Failure) {
        if (grids.errRowCount() >= 2 && !blanks::trimBlanks(grids.errCell(1, rows::kErrSeq)).isEmpty()) return true;
        notifier.information(QStringLiteral("알림"), nothing);
        return false;
    }
    notifier.error(QString(), QStringLiteral("변환 작업 처리구분 오류입니다."));
    return false;
}

// The default stop check reads stop_ through this, so the run must outlive the worker; the
// destructor waits for it.
AssignmentRun::AssignmentRun(AssignGrids &grids, WorkMode mode, TdmMain &dm, QObject *parent)
    : QObject(parent), grids_(grids), mode_(mode), dm_(dm), provinces_(dm),
      stopCheck_([this] { return stop_.stopRequested(); }) {}

AssignmentRun::~AssignmentRun() {
    if (worker_) worker_->wait();
}

// The rows the worker walks, numbered as in the walked grid.
QList<WorkRow> AssignmentRun::takeWork() {
    QList<WorkRow> work;
    if (mode_ == WorkMode::Address) {
        // Address mode rebuilds the failure list from nothing, so earlier failure rows are gone
        // before any outcome can add new ones.
        grids_.clearFailures();
        for (int row = 1; row < grids_.addrRowCount(); ++row) {
            // A row is done when its 우편번호 holds anything at all, a blank included.
            if (!hasAddress(grids_, row) || !grids_.addrCell(row, rows::kZip).isEmpty()) continue;
            work.append({row, grids_.addrCell(row, rows::kAddr1), grids_.addrCell(row, rows::kAddr2)});
        }
        return work;
    }
    // Failure and clean-up modes both walk the failure grid. Only failure mode leaves out rows
    // whose address row was edited by hand; clean-up proposes for every row.
    for (int row = 1; row < grids_.errRowCount(); ++row) {
        if (mode_ == WorkMode::Failure && grids_.failureAddressEdited(row)) {
            editedByHand_.append(row);
            continue;
        }
        work.append({row, grids_.errCell(row, rows::kErrAddr1), grids_.errCell(row, rows::kErrAddr2)});
    }
    return work;
}

void AssignmentRun::start() {
    types_ = {};
    failures_ = kept_ = 0;
    found_.clear();
    editedByHand_.clear();
    end_ = RunEnd{};
    // The walked grid's row count, title row included, handed to the worker along with the copied
    // rows.
    const int walkedRows = mode_ == WorkMode::Address ? grids_.addrRowCount() : grids_.errRowCount();
    QList<WorkRow> work = takeWork();
    worker_ = std::make_unique<TThdVerification>(mode_, std::move(work), walkedRows, dm_, provinces_, stopCheck_,
                                                 refine_);
    // Queued connections run the slots on this object's thread in the order the worker emitted
    // them, so ended arrives after every outcome batch.
    connect(worker_.get(), &TThdVerification::outcomes, this, &AssignmentRun::applyBatch, Qt::QueuedConnection);
    connect(worker_.get(), &TThdVerification::progress, this, &AssignmentRun::progress, Qt::QueuedConnection);
    connect(worker_.get(), &TThdVerification::ended, this, &AssignmentRun::onEnded, Qt::QueuedConnection);
    running_ = true;
    worker_->start();
}

void AssignmentRun::applyBatch(const QList<RowOutcome> &batch) {
    for (const RowOutcome &o : batch) {
        if (mode_ == WorkMode::Address)
            applyAddress(o);
        else if (mode_ == WorkMode::Failure)
            applyFailure(o);
        else
            applyCleanUp(o);
    }
}

void AssignmentRun::applyAddress(const RowOutcome &o) {
    if (o.found) {
        grids_.setAddrCell(o.row, rows::kZip, o.postcode);
        return;
    }
    ++failures_;
    // Failure types 1 to 8 map to indices 0 to 7, so type 3 counts in types_[2].
    ++types_[static_cast<size_t>(o.failureType - 1)];
    grids_.addFailure(o.row, o.failureType);
}

// A row found now gives its postcode and its address (as edited in the failure grid) to its
// address row; it leaves the list when the run ends. A row failing again takes its new type.
void AssignmentRun::applyFailure(const RowOutcome &o) {
    if (o.found) {
        found_.append(o.row);
        const int target = grids_.failureAddressRow(o.row);
        // A failure row tied to no address row still counts as found and leaves the list at the
        // end.
        if (target < 1) return;
        grids_.setAddrCell(target, rows::kZip, o.postcode);
        grids_.setAddrCell(target, rows::kAddr1, grids_.errCell(o.row, rows::kErrAddr1));
        grids_.setAddrCell(target, rows::kAddr2, grids_.errCell(o.row, rows::kErrAddr2));
        return;
    }
    ++kept_;
    ++types_[static_cast<size_t>(o.failureType - 1)];
    grids_.setFailureType(o.row, o.failureType);
}

void AssignmentRun::applyCleanUp(const RowOutcome &o) {
    grids_.setErrCell(o.row, rows::kErrProposal, o.proposal);
    // A mark left by an earlier run goes with the proposal it belonged to.
    grids_.setErrCell(o.row, rows::kErrCandidates, o.severalCandidates ? QStringLiteral("0") : QString());
}

void AssignmentRun::onEnded(const RunEnd &end) {
    worker_->wait();
    end_ = end;
    // found_ and editedByHand_ never share a row, since edited rows are never put into the work.
    // Removal waits until here so that the row numbers in earlier outcomes keep pointing at the
    // right failure rows.
    if (mode_ == WorkMode::Failure && !(found_.isEmpty() && editedByHand_.isEmpty()))
        grids_.removeFailures(found_ + editedByHand_);
    running_ = false;
    emit finished();
}

ResultPanelTexts showRunResult(AssignGrids &grids, const AssignmentRun &run) {
    ResultCounts counts = grids.countAddresses();
    counts.types = run.typeCounts();
    grids.showCounts(counts);
    const auto line = [](const char16_t *label, int n) {
        return QString::fromUtf16(label) + QString::number(n) + QStringLiteral(" 건");
    };
    ResultPanelTexts t;
    t.title = QStringLiteral("[") + gridModeText(run.mode()) + QStringLiteral(" 우편번호 부여 결과]");
    const bool failureMode = run.mode() == WorkMode::Failure;
    // In failure mode the totals come from the run, not the grid: 10 rows processed with 3 still
    // failing show 전체 10, 변환 7, 실패 3.
    const int total = failureMode ? run.end().processed : counts.total;
    const int failed = failureMode ? run.stillFailing() : counts.failed;
    t.total = line(u"전체: ", total);
    t.converted = line(u"변환: ", failureMode ? total - failed : counts.succeeded);
    t.failed = line(u"실패: ", failed);
    if (run.editedByHand() > 0) t.excluded = line(u"제외: ", run.editedByHand()) + QStringLiteral(" (주소록에서 직접 수정)");
    return t;
}

}  // namespace assign

#include "moc_AssignmentRun.cpp"
