#include "gui/assign/RunDeliveryCodes.h"

#include <QApplication>
#include <QEventLoop>

#include "gui/assign/uVerification.h"
#include "logic/assign/DeliveryCodes.h"
#include "logic/assign/StopFlag.h"
#include "logic/base/Notifier.h"
#include "logic/lookup/SearchContext.h"

bool runDeliveryCodes(QWidget *parent, assign::AssignGrids &grids, assign::WorkMode mode, TdmMain &dm,
                      Notifier &notifier) {
    static bool running = false;
    if (running || !assign::checkDeliveryWork(grids, mode, notifier)) return false;
    running = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    assign::StopRequested = 0;
    TfrmVerification progress(parent);
    progress.setWindowTitle(assign::kDeliveryCaption);
    assign::DeliveryCodeRun run(grids, dm);
    QObject::connect(&run, &assign::DeliveryCodeRun::progress, &progress, &TfrmVerification::showProgress);
    QEventLoop loop;
    QObject::connect(&run, &assign::DeliveryCodeRun::finished, &loop, &QEventLoop::quit);
    progress.show();
    run.start();
    loop.exec();

    assign::StopRequested = 1;
    progress.finishRun();
    QApplication::restoreOverrideCursor();
    running = false;
    if (!run.end().dbError.isEmpty()) notifier.error(kDbErrorCaption, run.end().dbError);
    return true;
}
