// Program start: the single-instance guard, the start-up window and its progress, the data
// module, the main window with its creation steps (folders and program-wide state, the window
// caption from the stored dates or the data date, the checks of the data folder, the engine
// start), then the message loop.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "logic/base/MainCaption.h"  // kAppTitle
#include "logic/lookup/AreaTables.h"

struct DataProblem;
class InstanceGuard;
class Notifier;
class TdmMain;
class TfmSplash;
class TfrmMain;

inline const QString kAlreadyRunning = QStringLiteral("우편번호(주소) 찾기 프로그램이 이미 실행중입니다.");
inline const QString kStatusFinishing = QStringLiteral("프로그램 초기화 완료중입니다.");
inline const QString kStatusUpdatingDb = QStringLiteral("우편번호 DB 업데이트중입니다.");
inline const QString kStatusDbFailed = QStringLiteral("우편번호 DB 초기화 실패입니다.");
inline const QString kStatusStartingDb = QStringLiteral("우편번호 DB 초기화중입니다.");
inline const QString kEngineFailed =
    QStringLiteral("우편번호 DB 초기화에 실패했습니다.\r프로그램을 종료합니다. 재시작해주십시오.");
// The data installer in the ZipDB folder; when it exists a failed engine start is left to it.
inline const QString kDataInstaller = QStringLiteral("zipdb");

struct StartUpOptions {
    QString programDir;  // empty: the running program's folder (settings files, help document)
    QString dataDir;     // empty: TdmMain::defaultDataDir()
    QString lockPath;    // empty: InstanceGuard::defaultLockPath()
};

class StartUp {
public:
    // Every message box goes to `notifier`, the engine's too.
    explicit StartUp(Notifier &notifier, StartUpOptions options = {});
    ~StartUp();

    // Start-up steps up to the destruction of the start-up window.
    void run();
    // The message loop, or the end at once when start-up asked the program to end.
    int exec();

    bool quitRequested() const { return quit_; }
    TfrmMain *mainWindow() const { return main_.get(); }
    TdmMain *dataModule() const { return dm_.get(); }
    // Every text the start-up window's status line showed, in order.
    const QStringList &statusLog() const { return statusLog_; }

private:
    void showSplash();
    void createMainWindow();
    void fillProgramState();
    void checkDatabaseAndStartEngine();
    // Ends the program; `cause` (a missing file, named) follows the failure message.
    void engineFailed(const QString &cause);
    // The program stays open; the window says why it cannot search.
    void dataCannotServe(const DataProblem &problem);
    // The main window's caption; the database's date is read through `openDatabase` when given.
    QString caption(TdmMain *openDatabase) const;
    void setStatus(const QString &text);

    Notifier &notifier_;
    StartUpOptions options_;
    bool quit_ = false;
    QStringList statusLog_;
    std::unique_ptr<InstanceGuard> guard_;
    std::unique_ptr<TfmSplash> splash_;
    std::unique_ptr<TdmMain> dm_;
    AreaNameTable areas_;
    std::unique_ptr<TfrmMain> main_;
};
