/*
 * Runs the start-up update check only when [UPDATE] UPDATEMETHOD of the settings file is "1".
 * RunStartUpUpdate fills an UpdateContext from the program state and paths, lets SplashProgress
 * borrow the start-up window's status label and bar by object name to show the check's signals,
 * and runs the check under a wait cursor. When it returns, the bar gets its earlier range and
 * value back, the update address goes back into the state, and an error is reported.
 */
#include "gui/update/StartUpUpdate.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QWidget>
#include <array>

#include "logic/base/IniFile.h"
#include "logic/base/Notifier.h"
#include "logic/base/ProgramState.h"
#include "logic/base/Settings.h"
#include "logic/update/UpdateCheck.h"

namespace {

// The start-up window's bar shows the download, then its start-up progress again.
class SplashProgress {
public:
    // With a null splash, or a child not found, the pointer stays null and every handler skips
    // that widget.
    explicit SplashProgress(QWidget *splash)
        : splash_(splash),
          status_(splash ? splash->findChild<QLabel *>(QStringLiteral("lblStatus")) : nullptr),
          bar_(splash ? splash->findChild<QProgressBar *>(QStringLiteral("pbStatus")) : nullptr) {
        // Saved so the destructor can restore the start-up progress, e.g. a bar at 10 of 0..100
        // comes back after a download ran it over 0..maximum.
        if (bar_) saved_ = {bar_->minimum(), bar_->maximum(), bar_->value()};
    }
    ~SplashProgress() {
        if (bar_) bar_->setRange(saved_[0], saved_[1]), bar_->setValue(saved_[2]);
    }
    void connectTo(update::UpdateCheck &check) {
        // The lambdas capture this; in RunStartUpUpdate both this object and the check live only
        // for the call.
        QObject::connect(&check, &update::UpdateCheck::statusChanged, [this](const QString &text) {
            if (status_) status_->setText(text);
            repaint();
        });
        QObject::connect(&check, &update::UpdateCheck::progressRange, [this](int maximum) {
            // A new range always restarts the bar at 0.
            if (bar_) bar_->setRange(0, maximum), bar_->setValue(0);
            repaint();
        });
        QObject::connect(&check, &update::UpdateCheck::progressPosition, [this](int position) {
            // Positions past the maximum are clamped, e.g. 120 on a range of 100 shows 100.
            if (bar_) bar_->setValue(qMin(position, bar_->maximum()));
            repaint();
        });
    }

private:
    // Repaints the whole window so the change shows before run() returns.
    void repaint() {
        if (splash_) splash_->repaint();
    }
    QWidget *splash_;
    QLabel *status_;
    QProgressBar *bar_;
    std::array<int, 3> saved_ = {0, 100, 0};
};

}  // namespace

bool RunStartUpUpdate(QWidget *splash, ProgramState &state, const QString &programDir, const QString &dataDir,
                      Notifier &notifier) {
    // Static, so the mark persists between calls and is handed to each run.
    static update::CheckMark mark = update::CheckMark::Idle;
    const QString ini = settings::path(programDir, settings::kDorvantaIni);
    // Any other value skips the check and lets start-up go on.
    if (ini::read(ini, QStringLiteral("UPDATE"), QStringLiteral("UPDATEMETHOD")) != QStringLiteral("1")) return true;
    update::UpdateContext context;
    context.programDir = programDir;
    context.dataDir = dataDir;
    context.desktopDir = state.DesktopDir;
    context.homeDir = state.HomeDir;
    context.updateUrl = state.UpdateUrl;
    context.programFile = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    update::UpdateCheck check(context, notifier);
    SplashProgress progress(splash);
    progress.connectTo(check);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const update::CheckOutcome outcome = check.run(mark);
    QGuiApplication::restoreOverrideCursor();
    // The check may change the update address; the state takes whatever the context holds
    // afterwards.
    state.UpdateUrl = check.context().updateUrl;
    if (outcome == update::CheckOutcome::Error) notifier.error(kUpdateErrorCaption, check.errorText());
    // False on Error or HandedOver; every other outcome lets start-up continue.
    return outcome != update::CheckOutcome::Error && outcome != update::CheckOutcome::HandedOver;
}
