// dorvanta-cli update: the start-up update check from a terminal. Without --yes it only lists
// the files that would be fetched.
#include "CommandLine.h"
#include "Commands.h"
#include "Terminal.h"
#include "logic/base/DataModule.h"
#include "logic/base/FolderPath.h"
#include "logic/base/Notifier.h"
#include "logic/base/ProgramState.h"
#include "logic/base/Settings.h"
#include "logic/update/UpdateCheck.h"

namespace cli {

namespace {

// Prints the outcome's message and picks the exit code. Done and HandedOver go to standard output
// with kFound; the two network failures go to standard error with kNothing. Error prints nothing
// here because runUpdate has already written errorText.
int exitFor(update::CheckOutcome outcome) {
    switch (outcome) {
    case update::CheckOutcome::Done:
        out(QStringLiteral("업데이트를 마쳤습니다."));
        return kFound;
    case update::CheckOutcome::HandedOver:
        out(QStringLiteral("프로그램 업데이트 프로그램을 실행했습니다."));
        return kFound;
    case update::CheckOutcome::Unreachable:
        err(QStringLiteral("업데이트 서버에 접속할 수 없습니다."));
        return kNothing;
    case update::CheckOutcome::NoDownloadList:
        err(QStringLiteral("업데이트 목록을 받을 수 없습니다."));
        return kNothing;
    case update::CheckOutcome::Error:
        return kUsage;
    // Any other outcome exits kNothing without a message.
    default:
        return kNothing;
    }
}

}  // namespace

int runUpdate(const QStringList &args) {
    bool yes = false;
    QString programDir;
    CommandLine line;
    line.flag("--yes", yes).value("--program", "프로그램 폴더", programDir);
    if (!line.parse(args)) return kUsage;
    if (!line.words().isEmpty()) return line.usageError(QStringLiteral("알 수 없는 인자입니다: ") + line.words().first());
    // The program folder defaults to TdmMain::programDir() and always ends in a slash; the data
    // folder defaults to that program folder.
    programDir = folderpath::withSlash(programDir.isEmpty() ? TdmMain::programDir() : programDir);
    const TdmMain dm(line.dataDir().isEmpty() ? programDir : line.dataDir());
    const ProgramState state = LoadProgramState(programDir, settings::folder(programDir));
    update::UpdateContext context{programDir, dm.dataDir(), state.DesktopDir, state.HomeDir, state.UpdateUrl};
    // The --yes choice is handed to the notifier through which the check reports.
    StreamNotifier notifier(yes);
    update::UpdateCheck check(context, notifier);
    // Status texts go to standard error as they change, which leaves standard output for the
    // flagged file names.
    QObject::connect(&check, &update::UpdateCheck::statusChanged, [](const QString &text) { err(text); });
    update::CheckMark mark = update::CheckMark::Idle;
    const update::CheckOutcome outcome = check.run(mark);
    // Flagged names and refused entries are printed after run returns, whatever the outcome.
    for (const QString &name : check.flaggedNames()) out(name);
    for (const QString &refused : check.refused()) err(QStringLiteral("목록 항목을 건너뜁니다: ") + refused);
    if (outcome == update::CheckOutcome::Error) err(check.errorText());
    return exitFor(outcome);
}

}  // namespace cli
