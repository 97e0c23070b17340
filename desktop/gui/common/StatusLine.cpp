/*
 * Shows a resting text, and lets a note override it until a single-shot timer fires and puts back
 * whatever the resting text is by then.
 */
#include "gui/common/StatusLine.h"

#include <QTimer>

StatusLine::StatusLine(const QString &objectName, QWidget *parent) : QLabel(parent), timer_(new QTimer(this)) {
    setObjectName(objectName);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { setText(resting_); });
}

void StatusLine::setResting(const QString &text) {
    resting_ = text;
    // While a note shows, only the stored text changes; the timer puts it on screen when the note
    // ends.
    if (!showsNote()) setText(text);
}

void StatusLine::showNote(const QString &text, int ms) {
    setText(text);
    // A second note restarts the timer, so the latest note gets its full time.
    timer_->start(ms);
}

bool StatusLine::showsNote() const { return timer_->isActive(); }

#include "moc_StatusLine.cpp"
