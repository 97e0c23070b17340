// A worker run behind the progress window: StopRequested is cleared, the window (application-
// modal, "중지" sets StopRequested) shows `caption`, and the window thread serves events until the
// run reports `finished`; then StopRequested is set again and the window closes.
#pragma once

#include <QEventLoop>
#include <QObject>
#include <QString>

#include "gui/common/uVerification.h"
#include "logic/assign/StopFlag.h"

// `Run` has start() and the signals progress(int, int) and finished().
template <class Run>
void runBehindProgress(QWidget *parent, const QString &caption, Run &run) {
    assign::StopRequested = 0;
    TfrmVerification progress(parent);
    progress.setWindowTitle(caption);
    QObject::connect(&run, &Run::progress, &progress, &TfrmVerification::showProgress);
    QEventLoop loop;
    QObject::connect(&run, &Run::finished, &loop, &QEventLoop::quit);
    progress.show();
    run.start();
    loop.exec();
    assign::StopRequested = 1;
    progress.finishRun();
}
