/*
 * Builds the fixed-layout progress dialog of a run and its elapsed-time and rate texts. A caller
 * calls beginRun with the run's stop token, shows the dialog, feeds showProgress, and calls
 * finishRun at the end. Meanwhile a one-second timer refreshes the clock and rate from the last
 * progress shown. While a token is held and no stop was asked, close and Escape are refused or
 * turned into the stop button.
 */
#include "gui/common/uVerification.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "logic/base/StopToken.h"

// The hours field is not wrapped at 24: 3,725,000 ms is 3725 s, giving "01:02:05", and 100 hours
// gives "100:00:00".
QString formatElapsed(qint64 milliseconds) {
    const qint64 seconds = milliseconds / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString rateText(qint64 done, qint64 total, qint64 elapsedMilliseconds) {
    constexpr qint64 kShownAfter = 10'000;
    if (elapsedMilliseconds < kShownAfter) return QString();
    // With done 300 after 15,000 ms, the rate is 300*1000/15000 = 20 per second.
    QString text = QStringLiteral("초당 %1건").arg(done * 1000 / elapsedMilliseconds);
    if (done > 0)
        text += QStringLiteral(", 남은 시간 ") + formatElapsed(std::max<qint64>(total - done, 0) * elapsedMilliseconds / done);
    return text;
}

TfrmVerification::TfrmVerification(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("frmVerification"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(360, 128);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->setGeometry(12, 12, 336, 20);
    bar_->setTextVisible(false);
    rowLabel_ = new QLabel(this);
    rowLabel_->setObjectName(QStringLiteral("Label1"));
    rowLabel_->setGeometry(12, 40, 200, 20);
    timeLabel_ = new QLabel(this);
    timeLabel_->setObjectName(QStringLiteral("Label2"));
    timeLabel_->setGeometry(212, 40, 136, 20);
    timeLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rateLabel_ = new QLabel(this);
    rateLabel_->setObjectName(QStringLiteral("Label3"));
    rateLabel_->setGeometry(12, 62, 336, 18);
    stop_ = new QPushButton(QStringLiteral("중지"), this);
    stop_->setObjectName(QStringLiteral("btnStop"));
    stop_->setGeometry(140, 90, 80, 28);
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &TfrmVerification::tick);
    connect(stop_, &QPushButton::clicked, this, &TfrmVerification::stopClicked);
}

void TfrmVerification::beginRun(StopToken &stop) {
    // The dialog only points at the token; the caller must keep it alive until finishRun clears
    // the pointer.
    stopToken_ = &stop;
}

void TfrmVerification::showProgress(int row, int total) {
    bar_->setRange(0, total);
    bar_->setValue(row);
    // The last row and total are kept so the timer's tick can compute the rate between progress
    // reports.
    done_ = row;
    total_ = total;
    rowLabel_->setText(QString::number(row) + u'/' + QString::number(total));
}

void TfrmVerification::finishRun() {
    // Clearing the token first makes mayClose true, so nothing holds the window once the run is
    // over.
    stopToken_ = nullptr;
    timer_->stop();
    hide();
}

bool TfrmVerification::mayClose() const {
    return !stopToken_ || stopToken_->stopRequested();
}

void TfrmVerification::showEvent(QShowEvent *event) {
    bar_->setValue(0);
    rowLabel_->clear();
    rateLabel_->clear();
    // Each show starts from zero, so one dialog can serve several runs in turn.
    done_ = total_ = 0;
    timeLabel_->setText(formatElapsed(0));
    started_.start();
    timer_->start();
    // The dialog is centred on the parent's top-level window, not on the parent widget itself.
    if (parentWidget()) move(parentWidget()->window()->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

void TfrmVerification::closeEvent(QCloseEvent *event) {
    if (!mayClose()) {
        event->ignore();
        return;
    }
    timer_->stop();
    QDialog::closeEvent(event);
}

void TfrmVerification::reject() {
    // Escape is "중지" while the run goes on, and closes the window once it may close.
    if (!mayClose()) {
        stop_->click();
        return;
    }
    QDialog::reject();
}

void TfrmVerification::stopClicked() {
    if (stopToken_) stopToken_->requestStop();
    // Stopping the timer freezes the clock at the moment of the stop; the window itself stays
    // until finishRun.
    timer_->stop();
}

void TfrmVerification::tick() {
    const qint64 elapsed = started_.elapsed();
    timeLabel_->setText(formatElapsed(elapsed));
    rateLabel_->setText(rateText(done_, total_, elapsed));
}

#include "moc_uVerification.cpp"
