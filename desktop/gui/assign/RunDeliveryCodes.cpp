/*
 * Runs delivery-code generation behind the progress window under a wait cursor, refusing to start
 * a second run inside a running one, and reports a database error once the run is over.
 */
#include "gui/assign/RunDeliveryCodes.h"

#include <QApplication>

#include "gui/common/RunBehindProgress.h"
#include "logic/assign/DeliveryCodes.h"
#include "logic/base/Notifier.h"
#include "logic/lookup/SearchContext.h"

bool runDeliveryCodes(QWidget *parent, assign::AssignGrids &grids, assign::WorkMode mode, TdmMain &dm,
                      Notifier &notifier) {
    // Shared by every call and true only while a run is under way, so a call made meanwhile
    // returns false before any check.
    static bool running = false;
    if (running || !assign::checkDeliveryWork(grids, mode, notifier)) return false;
    running = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    assign::DeliveryCodeRun run(grids, dm);
    runBehindProgress(parent, assign::kDeliveryCaption, run);
    QApplication::restoreOverrideCursor();
    running = false;
    if (!run.end().dbError.isEmpty()) notifier.error(kDbErrorCaption, run.end().dbError);
    return true;
}
