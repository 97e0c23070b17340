// A worker run behind the progress window: the window (application-modal, "중지" sets the run's
// stop token) shows `caption`, and the window thread serves events until the run reports
// `finished`; then the window closes.
#pragma once

#include <QEventLoop>
#include <QObject>
#include <QString>

#include "gui/common/uVerification.h"

// `Run` has start(), stopToken() and the signals progress(int, int) and finished().
template <class Run>
void runBehindProgress(QWidget *parent, const QString &caption, Run &run) {
    TfrmVerification progress(parent);
    progress.setWindowTitle(caption);
    progress.beginRun(run.stopToken());
    QObject::connect(&run, &Run::progress, &progress, &TfrmVerification::showProgress);
    QEventLoop loop;
    QObject::connect(&run, &Run::finished, &loop, &QEventLoop::quit);
    progress.show();
    run.start();
    loop.exec();
    progress.finishRun();
}
