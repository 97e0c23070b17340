// Opens documents and web addresses with the desktop's opener (xdg-open) and checks how it
// ended: an opener that cannot start or ends with a non-zero code (no program for the file, no
// browser) shows "파일 열기 실패!". Installed as the URL handler of file, http and https, so
// QDesktopServices::openUrl goes through it.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class Notifier;
class QUrl;

inline const QString kDocumentOpenFailed = QStringLiteral("파일 열기 실패!");

class DocumentOpener : public QObject {
    Q_OBJECT
public:
    // `program` opens one URL given as its last argument; $DORVANTA_OPENER replaces xdg-open.
    explicit DocumentOpener(Notifier &notifier, QString program = QString(), QObject *parent = nullptr);
    ~DocumentOpener() override;

    void install();    // handler of file, http and https
    void uninstall();

    int running() const { return running_; }

public slots:
    void open(const QUrl &url);

signals:
    // After each opener has ended: whether it succeeded.
    void finished(const QUrl &url, bool ok);

private:
    Notifier &notifier_;
    QString program_;
    int running_ = 0;
};
