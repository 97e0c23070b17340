// The update check at start-up: reachability of the update server, its three lists, the files
// whose dates differ, the user's consent, the download on a worker thread, the data installers,
// and then either the hand-over to the updater program or the program date written.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "logic/update/UpdateList.h"

class Notifier;

namespace update {

inline const QString kServerList = QStringLiteral("dorvantaserver.lst");
inline const QString kDataDateList = QStringLiteral("dorvantaupd.lst");
inline const QString kDownloadList = QStringLiteral("dorvantadown.lst");
inline const QString kQuestionCaption = QStringLiteral("UPDATE");
inline const QString kQuestion = QStringLiteral("DB파일 및 프로그램 업데이트를 하시겠습니까?");
inline const QString kDownloadFailed =
    QStringLiteral("업데이트 파일을 받지 못했습니다.\n\n%1\n\n다음에 프로그램을 시작할 때 다시 받습니다.");
inline const QString kUpdaterFailed = QStringLiteral("프로그램 업데이트 프로그램(%1)을 실행할 수 없습니다.");
inline const QString kDateFailed = QStringLiteral("%1 파일의 날짜를 바꿀 수 없습니다.");
inline const QString kUpdater = QStringLiteral("dorvantaupd");  // the sibling updater, in the program folder

// Idle, running, finished: the check runs once per start.
enum class CheckMark { Idle, Running, Finished };

struct UpdateContext {
    QString programDir;  // settings, the update folder, the updater; trailing "/"
    QString dataDir;     // holds ZipDB/ and db/; trailing "/"
    QString desktopDir;
    QString homeDir;
    QString updateUrl;                                  // replaced by the server list
    QString programFile = QStringLiteral("dorvanta");  // the program's own file in the download list
};

enum class CheckOutcome {
    AlreadyRan,      // the mark was not idle
    Unreachable,     // the server did not answer
    NoDownloadList,  // the download list could not be fetched
    Cancelled,       // the user declined
    Done,            // the program date was written
    DownloadFailed,  // a file did not come down; nothing more was written
    HandedOver,      // the updater runs; the program must end
    Error,           // a file date could not be set: start-up reports errorText and ends
};

class UpdateCheck : public QObject {
    Q_OBJECT
public:
    UpdateCheck(UpdateContext context, Notifier &notifier, QObject *parent = nullptr);

    CheckOutcome run(CheckMark &mark);

    const UpdateContext &context() const { return context_; }  // with the server list's address
    QString errorText() const { return errorText_; }
    // Entries left out for unsafe names or folders, as "name: reason".
    const QStringList &refused() const { return refused_; }
    // The files the download list flagged, in order.
    QStringList flaggedNames() const;

signals:
    void statusChanged(const QString &text);
    void progressRange(int maximum);
    void progressPosition(int position);

private:
    CheckOutcome runSteps();
    bool fetchList(const QString &name);
    void readServerList();
    bool applyDataDateList();
    void flagDownloads();
    bool download(QSet<QString> &received);
    bool datesAfterDownload(const QSet<QString> &received);
    void runInstallers(const QSet<QString> &received);
    CheckOutcome finish(bool downloadOk);
    QString updateFolder() const;
    QString settingsPath() const;
    QString localFileOf(const TUp_fileinfo &e) const;
    FolderTokens tokens() const;
    QString userAgent() const;

    UpdateContext context_;
    Notifier &notifier_;
    UpdateList downloads_;
    bool programUpdate_ = false;
    QString errorText_;
    QStringList refused_;
};

}  // namespace update
