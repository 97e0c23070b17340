/*
 * Runs the two workbench assignment actions. Each builds an assign::AssignmentRun over the grids
 * and runs it behind the progress window under a wait cursor. After the cursor is restored, a
 * database error is reported.
 */
#include "gui/assign/RunAssignment.h"

#include <QApplication>

#include "gui/assign/ResultPanel.h"
#include "gui/common/RunBehindProgress.h"
#include "logic/assign/AssignmentRun.h"
#include "logic/assign/CleanUpRun.h"
#include "logic/base/Notifier.h"

bool runAssignment(QWidget *parent, assign::AssignGrids &grids, assign::WorkMode mode, TdmMain &dm, Notifier &notifier,
                   ResultPanel *panel, const std::function<void(assign::AssignmentRun &)> &prepare) {
    // The check comes before the wait cursor, so a refused start returns with no cursor to
    // restore.
    if (!assign::checkWork(grids, mode, notifier)) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    assign::AssignmentRun run(grids, mode, dm);
    if (prepare) prepare(run);
    // The progress window is application-modal: the grids stay as the run left them.
    runBehindProgress(parent, QStringLiteral("우편번호 부여"), run);
    // The result texts are built while the wait cursor is still on. The database error is reported
    // before the panel is shown.
    const assign::ResultPanelTexts texts = assign::showRunResult(grids, run);
    QApplication::restoreOverrideCursor();
    if (!run.end().dbError.isEmpty()) notifier.error(QStringLiteral("DB 에러!!"), run.end().dbError);
    if (panel) panel->showResult(texts);
    return true;
}

void runCleanUp(QWidget *parent, assign::AssignGrids &grids, TdmMain &dm, Notifier &notifier) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    assign::AssignmentRun run(grids, assign::WorkMode::CleanUp, dm);
    // The clean-up step is handed to the run before it starts.
    run.setRefine(assign::cleanUpStep(dm));
    runBehindProgress(parent, QStringLiteral("주소 정제"), run);
    QApplication::restoreOverrideCursor();
    if (!run.end().dbError.isEmpty()) notifier.error(QStringLiteral("DB 에러!!"), run.end().dbError);
}
