// Helpers of the window tests: typing Hangul, finding controls by object name, clicking pictures.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <string>

namespace guifx {

// Types `text` one character at a time, as key events carrying the character.
void type(QWidget *target, const QString &text);
// Clicks the middle of the child named `name`; fails the test when it is missing.
void click(QWidget *window, const QString &name);
// The child named `name`, or null.
QWidget *child(QWidget *window, const QString &name);
std::string u8(const QString &text);
// The bundled sample's data folder.
QString sampleDir();

// Receives what the window hands to the platform's open-document service
// (QDesktopServices::setUrlHandler(scheme, &catcher, "open")).
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};

}  // namespace guifx
