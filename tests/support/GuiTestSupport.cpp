/*
 * Simulates a user for the window tests: typed characters become key events, and controls are
 * found by object name and clicked at their centre.
 */
#include "GuiTestSupport.h"

#include <QTest>
#include <gtest/gtest.h>

namespace guifx {

void type(QWidget *target, const QString &text) {
    // Key_unknown with the character as the event text carries characters that have no key code of
    // their own.
    for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

QWidget *child(QWidget *window, const QString &name) { return window->findChild<QWidget *>(name); }

void click(QWidget *window, const QString &name) {
    QWidget *w = child(window, name);
    ASSERT_NE(w, nullptr) << u8(name);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

std::string u8(const QString &text) { return text.toStdString(); }

QString sampleDir() { return QStringLiteral(DORVANTA_SAMPLE_DIR); }

}  // namespace guifx
