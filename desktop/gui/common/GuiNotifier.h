// The windows' message boxes: every Notifier call becomes a modal QMessageBox.
#pragma once

#include <QPointer>
#include <QWidget>

#include "logic/base/Notifier.h"

class GuiNotifier : public Notifier {
public:
    explicit GuiNotifier(QWidget *owner = nullptr) : owner_(owner) {}
    void setOwner(QWidget *owner) { owner_ = owner; }

    void information(const QString &caption, const QString &text) override;
    void warning(const QString &caption, const QString &text) override;
    void error(const QString &caption, const QString &text) override;
    bool question(const QString &caption, const QString &text) override;
    Answer questionWithCancel(const QString &caption, const QString &text) override;

    // An empty caption is the application title; a carriage return alone breaks the line.
    static QString captionOf(const QString &caption);
    static QString textOf(const QString &text);

private:
    QPointer<QWidget> owner_;
};
