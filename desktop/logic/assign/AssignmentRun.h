// One postcode assignment run as the window thread sees it: it checks that there is work, copies
// the rows the worker needs, starts the worker and applies its batched outcomes to the grids with
// the rules of each work mode; after the run it counts the results for the display.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "logic/assign/AssignGrids.h"
#include "logic/assign/ProvinceLookup.h"
#include "logic/assign/RunTypes.h"
#include "logic/assign/TThdVerification.h"

class Notifier;
class TdmMain;

namespace assign {

// False, with "변환 작업 처리구분 오류입니다." or "변환할 자료가 없습니다." shown, when the run
// cannot start: an invalid mode, no row to assign (address mode), an empty failure grid
// (failure mode).
bool checkWork(const AssignGrids &grids, WorkMode mode, Notifier &notifier);

class AssignmentRun : public QObject {
    Q_OBJECT
public:
    AssignmentRun(AssignGrids &grids, WorkMode mode, TdmMain &dm, QObject *parent = nullptr);
    ~AssignmentRun() override;  // waits for the worker

    // Replaces the stop check (default: StopRequested is 1); called on the worker thread.
    void setStopCheck(std::function<bool()> stop) { stop_ = std::move(stop); }
    void setRefine(RefineRow refine) { refine_ = std::move(refine); }  // clean-up mode

    // Prepares the grids (clears the failure grid or its type column), copies the rows, clears
    // StopRequested and starts the worker. `finished` follows once every outcome is applied.
    void start();
    bool isRunning() const { return running_; }

    WorkMode mode() const { return mode_; }
    const RunEnd &end() const { return end_; }  // valid after `finished`
    const std::array<int, 8> &typeCounts() const { return types_; }
    int stillFailing() const { return kept_; }       // failure mode: rows failing again
    int failuresAdded() const { return failures_; }  // address mode: failure rows written
    const ProvinceLookup &provinces() const { return provinces_; }

signals:
    void progress(int row, int total);
    void finished();

private:
    void applyBatch(const QList<assign::RowOutcome> &batch);
    void applyAddress(const RowOutcome &o);
    void applyFailure(const RowOutcome &o);
    void applyCleanUp(const RowOutcome &o);
    void onEnded(const assign::RunEnd &end);
    void keepUnprocessedFailureRows();

    AssignGrids &grids_;
    WorkMode mode_;
    TdmMain &dm_;
    ProvinceLookup provinces_;
    std::function<bool()> stop_;
    RefineRow refine_;
    std::unique_ptr<TThdVerification> worker_;
    bool running_ = false;
    RunEnd end_;
    std::array<int, 8> types_{};
    int failures_ = 0;    // address mode: f
    int kept_ = 0;        // failure mode: k
    int walkedRows_ = 0;  // row count of the walked grid at the start
};

// The result display's texts.
struct ResultPanelTexts {
    QString title, total, converted, failed;
    static QString note() { return QStringLiteral("* 오류내역은 부여실패 탭에서 확인해 주세요."); }
};

// After modes 0 and 1, on the window thread: removes the failure rows marked "성공" (failure
// mode), counts gridAddr, shows the counters through the grids and returns the panel's texts.
ResultPanelTexts showRunResult(AssignGrids &grids, const AssignmentRun &run);

// gridAddr's counters: rows holding 주소1 or 주소2, found when the trimmed 우편번호 is not empty.
ResultCounts countAddresses(const AssignGrids &grids);

}  // namespace assign
