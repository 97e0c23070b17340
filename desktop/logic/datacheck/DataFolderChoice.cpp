/*
 * Vets a chosen data folder and stores it only when nothing is wrong. The file checks run first,
 * then the database read check, and only then the ini write; each outcome is returned as one
 * message-box text.
 */
#include "logic/datacheck/DataFolderChoice.h"

#include <QDir>

#include "logic/base/DataModule.h"
#include "logic/base/IniFile.h"
#include "logic/base/Settings.h"
#include "logic/datacheck/DataCheck.h"

DataFolderChoice ChooseDataFolder(const QString &programDir, const QString &folder) {
    // The absolute path keeps a trailing "/", which the manifest reader expects and which is also
    // the stored value.
    const QString dir = QDir(folder).absolutePath() + u'/';
    QList<DataProblem> problems = CheckEveryDataFile(dir);
    if (problems.isEmpty()) {
        TdmMain candidate(dir);
        // The database is opened only when every file check passed, so a refusal lists either the
        // file problems or the database problem.
        if (const DataProblem unreadable = CheckDatabaseReadable(candidate); !unreadable.ok()) problems.append(unreadable);
    }
    if (!problems.isEmpty()) return {false, DataProblemsMessage(problems) + QStringLiteral("\r\r") + kDataFolderRefused};
    const QString ini = settings::path(programDir, settings::kDorvantaIni);
    if (!ini::write(ini, settings::kDataSection, settings::kDataFolderKey, dir))
        return {false, kDataFolderNotStored.arg(ini)};
    return {true, kDataFolderStored.arg(dir)};
}
