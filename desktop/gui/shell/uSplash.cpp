/*
 * Builds the frameless, always-on-top start-up window: a picture filling a fixed 383x200 white
 * area, a progress bar starting at 10 of 100, a status label and a version label, centred on its
 * screen. setProgress and setStatus repaint at once, so a change shows even while start-up work
 * keeps the event loop busy; setStatus also emits statusChanged. The object names "pbStatus" and
 * "lblStatus" are what the update step looks up with findChild.
 */
#include "gui/shell/uSplash.h"

#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include "gui/common/PictureLabel.h"

TfmSplash::TfmSplash(QWidget *parent) : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("StartupSplash"));
    setFixedSize(383, 200);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto *picture = new PictureLabel(QStringLiteral("imgSplash"), QStringLiteral(":/img/splash.svg"),
                                     QStringLiteral("우편번호(주소) 찾기"), this);
    picture->setGeometry(rect());

    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("pbStatus"));
    bar_->setGeometry(16, 146, 351, 14);
    bar_->setTextVisible(false);
    bar_->setRange(0, 100);
    bar_->setValue(10);
    status_ = new QLabel(kStatusInitialising, this);
    status_->setObjectName(QStringLiteral("lblStatus"));
    status_->setGeometry(16, 166, 260, 24);
    auto *version = new QLabel(QStringLiteral("Version 2.0"), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setGeometry(276, 166, 91, 24);
    version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The screen's available centre minus the window's own centre gives the top-left corner; with
    // no screen known the window stays where it was placed.
    if (const QScreen *screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

void TfmSplash::setProgress(int position) {
    bar_->setValue(position);
    // repaint() paints now rather than scheduling a paint, which would wait for the event loop.
    repaint();
}

void TfmSplash::setStatus(const QString &text) {
    status_->setText(text);
    repaint();
    emit statusChanged(text);
}

int TfmSplash::progress() const { return bar_->value(); }
QString TfmSplash::status() const { return status_->text(); }

#include "moc_uSplash.cpp"
