#include "gui/shell/StartUp.h"

#include <QApplication>
#include <QFileInfo>
#include <QScreen>

#include "logic/base/DataModule.h"
#include "logic/datacheck/DataCheck.h"
#include "logic/base/EngineMessages.h"
#include "logic/base/EngineStart.h"
#include "logic/base/MainCaption.h"
#include "gui/shell/InstanceGuard.h"
#include "logic/base/Notifier.h"
#include "logic/base/ProgramState.h"
#include "logic/base/Remembered.h"
#include "logic/base/Settings.h"
#include "gui/shell/uMain.h"
#include "gui/shell/uSplash.h"
#include "gui/shell/WorkbenchWiring.h"
#include "gui/update/StartUpUpdate.h"

StartUp::StartUp(Notifier &notifier, StartUpOptions options) : notifier_(notifier), options_(std::move(options)) {
    if (options_.programDir.isEmpty()) options_.programDir = TdmMain::programDir();
    if (!options_.programDir.endsWith(QLatin1Char('/'))) options_.programDir += QLatin1Char('/');
}

StartUp::~StartUp() {
    main_.reset();
    if (dm_) dm_->closeDatabase();
}

void StartUp::setStatus(const QString &text) {
    statusLog_.append(text);
    if (splash_) splash_->setStatus(text);
}

void StartUp::showSplash() {
    splash_ = std::make_unique<TfmSplash>();
    statusLog_.append(splash_->status());
    guard_ = std::make_unique<InstanceGuard>(options_.lockPath);
    if (!guard_->acquired()) {
        // The title is still the program file's name here.
        notifier_.warning(QGuiApplication::applicationDisplayName(), kAlreadyRunning);
        quit_ = true;
    }
    splash_->show();
    splash_->setProgress(10);
}

void StartUp::run() {
    showSplash();
    // The title (kAppTitle) captions plain messages and begins the main window's caption. Qt gets
    // no display name: the platform would append it to every caption, naming the program twice.
    setStatus(kStatusInitialising);
    splash_->setProgress(20);
    dm_ = std::make_unique<TdmMain>(options_.dataDir);
    dm_->closeDatabase();
    splash_->setProgress(30);
    if (!quit_) createMainWindow();
    splash_->setProgress(99);
    setStatus(kStatusFinishing);
    splash_->hide();
    splash_.reset();
}

int StartUp::exec() {
    if (quit_ || !main_) return 1;
    // Window sizes and the file dialogs' folders are kept in the program's settings file.
    remembered::setFile(settings::path(options_.programDir, settings::kDorvantaIni));
    if (const QScreen *screen = main_->screen()) {
        main_->fitToScreen(screen->availableGeometry().size());
        main_->move(screen->availableGeometry().center() - main_->rect().center());
    }
    main_->show();
    main_->raise();
    main_->activateWindow();
    return QApplication::exec();
}

void StartUp::fillProgramState() {
    dm_->state = LoadProgramState(options_.programDir, settings::folder(options_.programDir));
}

void StartUp::createMainWindow() {
    fillProgramState();
    main_ = std::make_unique<TfrmMain>(*dm_, areas_, notifier_);
    main_->setWorkbenchActions(MakeWorkbenchActions(*dm_, areas_));
    if (!RunStartUpUpdate(splash_.get(), dm_->state, options_.programDir, dm_->dataDir(), notifier_)) {
        quit_ = true;
        return;
    }
    main_->setWindowTitle(caption(nullptr));
    checkDatabaseAndStartEngine();
}

QString StartUp::caption(TdmMain *openDatabase) const {
    return MainWindowCaption(options_.programDir, DataDate(dm_->dataDir(), openDatabase), IsSampleData(dm_->dataDir()));
}

void StartUp::dataCannotServe(const DataProblem &problem) {
    notifier_.information(QString(), problem.message);
    main_->showDataUnavailable(problem.message);
}

void StartUp::checkDatabaseAndStartEngine() {
    dm_->closeDatabase();
    const DataProblem files = CheckDataFiles(dm_->dataDir());
    if (files.kind == DataProblemKind::EngineFileMissing) {
        engineFailed(files.message);
        return;
    }
    if (!files.ok()) {
        dataCannotServe(files);
        return;
    }
    if (const DataProblem db = CheckDatabaseReadable(*dm_); !db.ok()) {
        dataCannotServe(db);
        return;
    }
    main_->setWindowTitle(caption(dm_.get()));  // the database's date where the manifest has none
    if (IsSampleData(dm_->dataDir())) main_->showSampleNotice();
    // The workbench window loads the area names when it is created; until it exists the lookup
    // loads them here. A database error has been shown, and the lookup runs with no area names.
    areas_.load(*dm_, notifier_);
    InstallEngineMessages(&notifier_);
    if (!StartEngine(dm_->dataDir())) {
        engineFailed(QString());
        return;
    }
    setStatus(kStatusStartingDb);
}

void StartUp::engineFailed(const QString &cause) {
    quit_ = true;
    if (QFileInfo::exists(dm_->zipDbDir() + kDataInstaller)) {
        setStatus(kStatusUpdatingDb);
        return;
    }
    setStatus(kStatusDbFailed);
    notifier_.error(QString(), cause.isEmpty() ? kEngineFailed : kEngineFailed + QStringLiteral("\r\r") + cause);
}
