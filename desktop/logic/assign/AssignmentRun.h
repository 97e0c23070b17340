// One postcode assignment run as the window thread sees it: it checks that there is work, copies
// the rows the worker needs, starts the worker and applies its batched outcomes to the grids with
// the rules of each work mode; after the run it counts the results for the display.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "logic/assign/AssignGrids.h"
#include "logic/assign/ProvinceLookup.h"
#include "logic/assign/RunTypes.h"
#include "logic/assign/TThdVerification.h"
#include "logic/base/StopToken.h"

class Notifier;
class TdmMain;

namespace assign {

// False, with "변환 작업 처리구분 오류입니다." or "변환할 자료가 없습니다." shown, when the run
// cannot start: a mode other than address or failure mode, no row to assign (address mode), an
// empty failure grid (failure mode).
bool checkWork(const AssignGrids &grids, WorkMode mode, Notifier &notifier);

class AssignmentRun : public QObject {
    Q_OBJECT
public:
    AssignmentRun(AssignGrids &grids, WorkMode mode, TdmMain &dm, QObject *parent = nullptr);
    ~AssignmentRun() override;  // waits for the worker

    // This run's stop request: its progress window sets it, the worker reads it before each row.
    StopToken &stopToken() { return stop_; }
    // Replaces the stop check (default: the stop token); called on the worker thread.
    void setStopCheck(std::function<bool()> stop) { stopCheck_ = std::move(stop); }
    void setRefine(RefineRow refine) { refine_ = std::move(refine); }  // clean-up mode

    // Prepares the grids (address mode: the failure list is emptied), copies the rows and starts
    // the worker. `finished` follows once every outcome is applied.
    //
    // Failure mode works on the failure rows whose address row is as the run that wrote them left
    // it; a row whose address row was edited by hand since is not run again (that fix is never
    // overwritten) and leaves the list. A found row's postcode and address go to its address row
    // and the row leaves the list; a row failing again takes its new type; a stopped re-run leaves
    // the rows it did not reach as they were, with their types.
    void start();
    bool isRunning() const { return running_; }

    WorkMode mode() const { return mode_; }
    const RunEnd &end() const { return end_; }  // valid after `finished`
    const std::array<int, 8> &typeCounts() const { return types_; }
    int stillFailing() const { return kept_; }       // failure mode: rows failing again
    int failuresAdded() const { return failures_; }  // address mode: failure rows written
    int editedByHand() const { return int(editedByHand_.size()); }  // failure mode: rows left out
    const ProvinceLookup &provinces() const { return provinces_; }

signals:
    void progress(int row, int total);
    void finished();

private:
    QList<WorkRow> takeWork();
    void applyBatch(const QList<assign::RowOutcome> &batch);
    void applyAddress(const RowOutcome &o);
    void applyFailure(const RowOutcome &o);
    void applyCleanUp(const RowOutcome &o);
    void onEnded(const assign::RunEnd &end);

    AssignGrids &grids_;
    WorkMode mode_;
    TdmMain &dm_;
    ProvinceLookup provinces_;
    StopToken stop_;
    std::function<bool()> stopCheck_;
    RefineRow refine_;
    std::unique_ptr<TThdVerification> worker_;
    bool running_ = false;
    RunEnd end_;
    std::array<int, 8> types_{};
    int failures_ = 0;         // address mode: f
    int kept_ = 0;             // failure mode: k
    QList<int> found_;         // failure mode: failure rows found now
    QList<int> editedByHand_;  // failure mode: failure rows whose address row was fixed by hand
};

// The result display's texts.
struct ResultPanelTexts {
    QString title, total, converted, failed;
    QString excluded;  // "제외: N 건 (주소록에서 직접 수정)" after a re-run that left rows out
    static QString note() { return QStringLiteral("* 오류내역은 부여실패 탭에서 확인해 주세요."); }
};

// After modes 0 and 1, on the window thread: counts gridAddr, shows the counters through the
// grids and returns the panel's texts.
ResultPanelTexts showRunResult(AssignGrids &grids, const AssignmentRun &run);

}  // namespace assign
