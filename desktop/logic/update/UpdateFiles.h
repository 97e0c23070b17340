// File work of the update check: modification dates at midnight, and the data installers that
// replace the engine's data files and the address database.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace update {

inline const QString kDatabaseFile = QStringLiteral("telvora.db");

// Sets the file's modification time to local midnight of `date`; false when it cannot.
bool setModifiedDate(const QString &path, const QDate &date);
// True when the file exists and was modified at local midnight of `date`.
bool hasModifiedDate(const QString &path, const QDate &date);

// `dataDir`/`folderName`, the existing sub-folder of that name in any case when there is one;
// made when missing. Trailing "/".
QString dataFolder(const QString &dataDir, const QString &folderName);

// Deletes `files` from `folder` (failures ignored), then runs `installer` there and waits for it,
// handling events. False when the installer could not be started.
bool installData(const QString &folder, const QStringList &files, const QString &installer);

}  // namespace update
