// The update download worker: fetches the flagged files one after another into their folders,
// each to a temporary file that replaces the target only when complete and of the listed size.
// It owns copies of its lists and reports by queued signals; it stops at the first failure.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>

namespace update {

inline const QString kStatusConnecting = QStringLiteral("다운로드 서버에 접속중입니다...");
inline const QString kDownloadingSuffix = QStringLiteral(" 다운로드 중입니다. ");

struct DownloadItem {
    QString name;
    qint64 sizeKb = 0;
    QString folder;  // trailing "/"
};

class TThdDownFile : public QThread {
    Q_OBJECT
public:
    TThdDownFile(QString base, QList<DownloadItem> items, QString userAgent, QObject *parent = nullptr);

    // After the thread ended: 0 when every file came down, -1 otherwise.
    int result() const { return result_; }
    // Names of the files that came down complete.
    const QSet<QString> &received() const { return received_; }
    QString error() const { return error_; }

signals:
    void statusChanged(const QString &text);
    void progressRange(int maximum);
    void progressPosition(int position);

protected:
    void run() override;

private:
    bool fetch(const DownloadItem &item);

    const QString base_;
    const QList<DownloadItem> items_;
    const QString userAgent_;
    int result_ = -1;
    QSet<QString> received_;
    QString error_;
};

}  // namespace update
