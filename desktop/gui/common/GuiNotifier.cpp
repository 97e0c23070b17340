/*
 * Shows Notifier messages as modal message boxes over owner_. An empty caption becomes the
 * application title, and line breaks are normalised before display.
 */
#include "gui/common/GuiNotifier.h"

#include <QGuiApplication>
#include <QMessageBox>

#include "logic/base/MainCaption.h"  // kAppTitle

QString GuiNotifier::captionOf(const QString &caption) {
    return caption.isEmpty() ? kAppTitle : caption;
}

QString GuiNotifier::textOf(const QString &text) {
    // CRLF is replaced first so it becomes one newline, and a lone CR then becomes a newline too;
    // e.g. "a\r\nb\rc" gives "a\nb\nc".
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

void GuiNotifier::information(const QString &caption, const QString &text) {
    QMessageBox::information(owner_, captionOf(caption), textOf(text));
}

void GuiNotifier::warning(const QString &caption, const QString &text) {
    QMessageBox::warning(owner_, captionOf(caption), textOf(text));
}

void GuiNotifier::error(const QString &caption, const QString &text) {
    QMessageBox::critical(owner_, captionOf(caption), textOf(text));
}

bool GuiNotifier::question(const QString &caption, const QString &text) {
    return QMessageBox::question(owner_, captionOf(caption), textOf(text), QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

Notifier::Answer GuiNotifier::questionWithCancel(const QString &caption, const QString &text) {
    const auto button = QMessageBox::question(owner_, captionOf(caption), textOf(text),
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (button == QMessageBox::Yes) return Answer::Yes;
    // Any answer other than Yes or No counts as Cancel.
    return button == QMessageBox::No ? Answer::No : Answer::Cancel;
}
