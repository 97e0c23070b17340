#include "logic/assign/AssignmentRun.h"

#include "logic/base/DataModule.h"
#include "logic/base/Notifier.h"
#include "logic/assign/AnsiBytes.h"
#include "logic/assign/PostcodeAssigner.h"
#include "logic/assign/StopFlag.h"
#include "logic/rows/AddressRow.h"

namespace assign {

namespace {

const QString kSuccess = QStringLiteral("성공");

bool hasAddress(const AssignGrids &g, int row) {
    return !g.addrCell(row, rows::kAddr1).isEmpty() || !g.addrCell(row, rows::kAddr2).isEmpty();
}

void copyErrRow(AssignGrids &g, int from, int to) {
    for (int column = 0; column < rows::kErrColumnCount; ++column) g.setErrCell(to, column, g.errCell(from, column));
}

// Removes the failure rows marked "성공"; a grid left without rows is the empty failure grid.
void removeFoundFailureRows(AssignGrids &g) {
    int kept = 0;
    for (int row = 1; row < g.errRowCount(); ++row) {
        if (g.errCell(row, rows::kErrType) == kSuccess) continue;
        if (++kept != row) copyErrRow(g, row, kept);
    }
    if (kept == 0)
        resetErrGrid(g);
    else
        g.setErrRowCount(kept + 1);
}

}  // namespace

bool checkWork(const AssignGrids &grids, WorkMode mode, Notifier &notifier) {
    const QString nothing = QStringLiteral("변환할 자료가 없습니다.");
    if (mode == WorkMode::Address) {
        for (int row = 1; row < grids.addrRowCount(); ++row)
            if (hasAddress(grids, row) && trimBlanks(grids.addrCell(row, rows::kZip)).isEmpty()) return true;
        notifier.information(QStringLiteral("알림"), nothing);
        return false;
    }
    if (mode == WorkMode::Failure) {
        if (grids.errRowCount() >= 2 && !trimBlanks(grids.errCell(1, rows::kErrSeq)).isEmpty()) return true;
        notifier.information(QStringLiteral("알림"), nothing);
        return false;
    }
    notifier.error(QString(), QStringLiteral("변환 작업 처리구분 오류입니다."));
    return false;
}

AssignmentRun::AssignmentRun(AssignGrids &grids, WorkMode mode, TdmMain &dm, QObject *parent)
    : QObject(parent), grids_(grids), mode_(mode), dm_(dm), provinces_(dm), stop_([] {
          return StopRequested.load() == 1;
      }) {}

AssignmentRun::~AssignmentRun() {
    if (worker_) worker_->wait();
}

void AssignmentRun::start() {
    types_ = {};
    failures_ = kept_ = 0;
    end_ = RunEnd{};
    QList<WorkRow> work;
    if (mode_ == WorkMode::Address) {
        clearErrData(grids_);
        walkedRows_ = grids_.addrRowCount();
        for (int row = 1; row < walkedRows_; ++row) {
            // A row is done when its 우편번호 holds anything at all, a blank included.
            if (!hasAddress(grids_, row) || !grids_.addrCell(row, rows::kZip).isEmpty()) continue;
            work.append({row, grids_.addrCell(row, rows::kAddr1), grids_.addrCell(row, rows::kAddr2)});
        }
    } else {
        walkedRows_ = grids_.errRowCount();
        for (int row = 1; row < walkedRows_; ++row) {
            if (mode_ == WorkMode::Failure) grids_.setErrCell(row, rows::kErrType, QString());
            work.append({row, grids_.errCell(row, rows::kErrAddr1), grids_.errCell(row, rows::kErrAddr2)});
        }
    }
    worker_ = std::make_unique<TThdVerification>(mode_, std::move(work), walkedRows_, dm_, provinces_, stop_, refine_);
    connect(worker_.get(), &TThdVerification::outcomes, this, &AssignmentRun::applyBatch, Qt::QueuedConnection);
    connect(worker_.get(), &TThdVerification::progress, this, &AssignmentRun::progress, Qt::QueuedConnection);
    connect(worker_.get(), &TThdVerification::ended, this, &AssignmentRun::onEnded, Qt::QueuedConnection);
    running_ = true;
    StopRequested = 0;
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
    const int f = ++failures_;
    ++types_[static_cast<size_t>(o.failureType - 1)];
    grids_.setErrRowCount(f + 1);
    grids_.setErrCell(f, rows::kErrSeq, QString::number(o.row));
    grids_.setErrCell(f, rows::kErrZip, grids_.addrCell(o.row, rows::kZip));
    grids_.setErrCell(f, rows::kErrType, failureTypeText(o.failureType));
    grids_.setErrCell(f, rows::kErrAddr1, grids_.addrCell(o.row, rows::kAddr1));
    grids_.setErrCell(f, rows::kErrAddr2, grids_.addrCell(o.row, rows::kAddr2));
}

// Rows that fail again move up to rows 1..k in their old order; a row found now is marked and
// its postcode and address go back to its gridAddr row. Rows below k are cut when the run ends.
void AssignmentRun::applyFailure(const RowOutcome &o) {
    const int p = o.row;
    if (o.found) {
        grids_.setErrCell(p, rows::kErrZip, o.postcode);
        grids_.setErrCell(p, rows::kErrType, kSuccess);
        bool isNumber = false;
        const int target = grids_.errCell(p, rows::kErrSeq).toInt(&isNumber);
        if (!isNumber || target < 1 || target >= grids_.addrRowCount()) return;
        for (const int column : {rows::kZip, rows::kAddr1, rows::kAddr2})
            grids_.setAddrCell(target, column, grids_.errCell(p, column));
        return;
    }
    const int k = ++kept_;
    ++types_[static_cast<size_t>(o.failureType - 1)];
    if (k != p)
        for (const int column :
             {rows::kErrSeq, rows::kErrZip, rows::kErrAddr1, rows::kErrAddr2, rows::kErrProposal, rows::kErrCandidates})
            grids_.setErrCell(k, column, grids_.errCell(p, column));
    grids_.setErrCell(k, rows::kErrType, failureTypeText(o.failureType));
}

void AssignmentRun::applyCleanUp(const RowOutcome &o) {
    grids_.setErrCell(o.row, rows::kErrProposal, o.proposal);
    // A mark left by an earlier run goes with the proposal it belonged to.
    grids_.setErrCell(o.row, rows::kErrCandidates, o.severalCandidates ? QStringLiteral("0") : QString());
}

// A stopped re-run keeps the rows it did not reach: they follow the rows that failed again.
void AssignmentRun::keepUnprocessedFailureRows() {
    int to = kept_;
    for (int row = end_.lastRow + 1; row < walkedRows_; ++row) copyErrRow(grids_, row, ++to);
    if (to > 0) grids_.setErrRowCount(to + 1);
}

void AssignmentRun::onEnded(const RunEnd &end) {
    worker_->wait();
    end_ = end;
    if (mode_ == WorkMode::Address && failures_ == 0) resetErrGrid(grids_);
    if (mode_ == WorkMode::Failure) {
        if (!end_.completed)
            keepUnprocessedFailureRows();
        else if (kept_ > 0)
            grids_.setErrRowCount(kept_ + 1);
    }
    running_ = false;
    emit finished();
}

ResultCounts countAddresses(const AssignGrids &grids) {
    ResultCounts c;
    for (int row = 1; row < grids.addrRowCount(); ++row) {
        if (!hasAddress(grids, row)) continue;
        if (trimBlanks(grids.addrCell(row, rows::kZip)).isEmpty())
            ++c.failed;
        else
            ++c.succeeded;
    }
    c.total = c.succeeded + c.failed;
    return c;
}

ResultPanelTexts showRunResult(AssignGrids &grids, const AssignmentRun &run) {
    if (run.mode() == WorkMode::Failure) removeFoundFailureRows(grids);
    ResultCounts counts = countAddresses(grids);
    counts.types = run.typeCounts();
    grids.showCounts(counts);
    const auto line = [](const char16_t *label, int n) {
        return QString::fromUtf16(label) + QString::number(n) + QStringLiteral(" 건");
    };
    ResultPanelTexts t;
    t.title = QStringLiteral("[") + gridTextOf(run.mode()) + QStringLiteral(" 우편번호 부여 결과]");
    const bool failureMode = run.mode() == WorkMode::Failure;
    const int total = failureMode ? run.end().processed : counts.total;
    const int failed = failureMode ? run.stillFailing() : counts.failed;
    t.total = line(u"전체: ", total);
    t.converted = line(u"변환: ", failureMode ? total - failed : counts.succeeded);
    t.failed = line(u"실패: ", failed);
    return t;
}

}  // namespace assign
