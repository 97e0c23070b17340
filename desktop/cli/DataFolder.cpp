/*
 * Checks a command's data folder before the command runs. problemsFor runs the full data check and
 * keeps only the problems that touch what the DataUse bits ask for. openData reports those
 * problems, then tests that the database reads and starts the engine, in that order.
 * startEngineIfSound does the engine step alone and writes nothing.
 */
#include "DataFolder.h"

#include "Terminal.h"
#include "logic/base/DataModule.h"
#include "logic/base/EngineMessages.h"
#include "logic/base/EngineStart.h"
#include "logic/datacheck/DataCheck.h"

namespace cli {
namespace {

// DataUse values are bit flags, so Both (3) shares a bit with Database (1) and with Engine (2);
// for example, uses(Both, Engine) is 3 & 2 = 2, which is true.
bool uses(DataUse use, DataUse part) { return (int(use) & int(part)) != 0; }

// The problems of the files `use` reads; a missing folder and an unreadable manifest concern all.
QList<DataProblem> problemsFor(const TdmMain &dm, DataUse use) {
    QList<DataProblem> problems = CheckEveryDataFile(dm.dataDir());
    problems.removeIf([&](const DataProblem &p) {
        if (p.kind == DataProblemKind::FolderMissing || p.kind == DataProblemKind::ManifestUnreadable) return false;
        // Every file whose path is not the database path counts as an engine file.
        return !uses(use, p.path == dm.databasePath() ? DataUse::Database : DataUse::Engine);
    });
    return problems;
}

// quiet suppresses both error lines, so startEngineIfSound reports failure only through its return
// value.
bool startEngine(const QString &dataDir, bool quiet = false) {
    if (!StartEngine(dataDir)) {
        if (!quiet) err(QStringLiteral("주소 엔진 데이터가 없습니다: ") + dataDir + QStringLiteral("ZipDB/"));
        return false;
    }
    if (!WaitForEngine()) {
        if (!quiet) err(QStringLiteral("주소 엔진이 데이터를 읽지 못했습니다."));
        return false;
    }
    LogEngineMessages();  // shown under --verbose
    return true;
}

}  // namespace

bool openData(TdmMain &dm, DataUse use) {
    const QList<DataProblem> problems = problemsFor(dm, use);
    if (!problems.isEmpty()) {
        err(DataProblemsMessage(problems));
        return false;
    }
    if (uses(use, DataUse::Database)) {
        const DataProblem unreadable = CheckDatabaseReadable(dm);
        if (!unreadable.ok()) {
            err(unreadable.message);
            return false;
        }
    }
    if (uses(use, DataUse::Engine) && !startEngine(dm.dataDir())) return false;
    if (IsSampleData(dm.dataDir())) err(kSampleDataNotice);
    return true;
}

bool startEngineIfSound(TdmMain &dm) {
    return problemsFor(dm, DataUse::Engine).isEmpty() && startEngine(dm.dataDir(), true);
}

}  // namespace cli
