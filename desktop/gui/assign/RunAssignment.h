// "우편번호 부여": what the workbench's sbZipcode calls.
#pragma once

#include <functional>

#include "logic/assign/AssignGrids.h"
#include "logic/assign/RunTypes.h"

namespace assign {
class AssignmentRun;
}
class Notifier;
class QWidget;
class ResultPanel;
class TdmMain;

// Checks that there is work (messages through `notifier`), then runs the assignment in `mode`
// (Address for the grid mode text "주소", Failure for "오류"; any other mode is refused) on a
// worker thread behind the progress window, applying its results to `grids` as they come. After
// the run: the counters through `grids` and the result texts in `panel`. Returns when all is
// done; false when the run did not start. `prepare`, when given, sees the run before it starts
// (e.g. to replace its stop check).
bool runAssignment(QWidget *parent, assign::AssignGrids &grids, assign::WorkMode mode, TdmMain &dm, Notifier &notifier,
                   ResultPanel *panel, const std::function<void(assign::AssignmentRun &)> &prepare = {});

// "주소정제": the clean-up run over the failure rows of `grids` behind the progress window
// ("주소 정제"): each row's proposal in 수정주소, "0" in 수정리스트 when it is one of several. A
// database error ends only its row and is shown once when the run is over. No result panel.
void runCleanUp(QWidget *parent, assign::AssignGrids &grids, TdmMain &dm, Notifier &notifier);
