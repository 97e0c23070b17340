#include "gui/assign/RunAssignment.h"

#include <QApplication>
#include <QEventLoop>

#include "logic/base/Notifier.h"
#include "gui/assign/ResultPanel.h"
#include "gui/assign/uVerification.h"
#include "logic/assign/AssignmentRun.h"
#include "logic/assign/CleanUpRun.h"
#include "logic/assign/StopFlag.h"

bool runAssignment(QWidget *parent, assign::AssignGrids &grids, assign::WorkMode mode, TdmMain &dm, Notifier &notifier,
                   ResultPanel *panel) {
    if (!assign::checkWork(grids, mode, notifier)) return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    assign::StopRequested = 0;
    TfrmVerification progress(parent);
    progress.setWindowTitle(QStringLiteral("우편번호 부여"));
    assign::AssignmentRun run(grids, mode, dm);
    QObject::connect(&run, &assign::AssignmentRun::progress, &progress, &TfrmVerification::showProgress);
    QEventLoop loop;
    QObject::connect(&run, &assign::AssignmentRun::finished, &loop, &QEventLoop::quit);
    progress.show();
    run.start();
    loop.exec();  // the progress window is application-modal: the grids stay as the run left them

    assign::StopRequested = 1;
    progress.finishRun();
    const assign::ResultPanelTexts texts = assign::showRunResult(grids, run);
    QApplication::restoreOverrideCursor();
    if (!run.end().dbError.isEmpty()) notifier.error(QStringLiteral("DB 에러!!"), run.end().dbError);
    if (panel) panel->showResult(texts);
    return true;
}

void runCleanUp(QWidget *parent, assign::AssignGrids &grids, TdmMain &dm, Notifier &notifier) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    assign::StopRequested = 0;
    TfrmVerification progress(parent);
    progress.setWindowTitle(QStringLiteral("주소 정제"));
    assign::AssignmentRun run(grids, assign::WorkMode::CleanUp, dm);
    run.setRefine(assign::cleanUpStep(dm));
    QObject::connect(&run, &assign::AssignmentRun::progress, &progress, &TfrmVerification::showProgress);
    QEventLoop loop;
    QObject::connect(&run, &assign::AssignmentRun::finished, &loop, &QEventLoop::quit);
    progress.show();
    run.start();
    loop.exec();

    assign::StopRequested = 1;
    progress.finishRun();
    QApplication::restoreOverrideCursor();
    if (!run.end().dbError.isEmpty()) notifier.error(QStringLiteral("DB 에러!!"), run.end().dbError);
}
