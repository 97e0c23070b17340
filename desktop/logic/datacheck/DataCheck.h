// Whether a data folder can serve, told in words a user can act on: the folder, the address
// database, the engine's files, their sizes against ZipDB/manifest (cheap, at start-up) and,
// on request, their SHA-256 (dorvanta-cli verify).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "logic/datacheck/DataManifest.h"

class TdmMain;

// The engine's data files under ZipDB/, all needed for it to start.
const QStringList &EngineDataFiles();

enum class DataProblemKind {
    None,
    FolderMissing,
    DatabaseMissing,
    DatabaseTooSmall,  // the message is TdmMain::kDatabaseSizeMessage
    EngineFileMissing,
    FileDamaged,       // size differs from the manifest
    ManifestUnreadable,
    DatabaseUnreadable,
};

struct DataProblem {
    DataProblemKind kind = DataProblemKind::None;
    QString path;     // the file or folder at fault
    QString message;  // Korean, for a message box ("\r" between lines)
    QString what;     // the first line of the message, without the path and the advice
    bool ok() const { return kind == DataProblemKind::None; }
};

// The cheap checks, in this order: the folder, db/telvora.db (present, at least 1,024 bytes),
// every engine file present, every file of the manifest at its recorded size. A folder without
// a manifest passes the size check. The first problem met.
DataProblem CheckDataFiles(const QString &dataDir);

// The same checks carried to the end: every problem, in that order, each file named once. A
// missing folder is the only problem of its folder.
QList<DataProblem> CheckEveryDataFile(const QString &dataDir);

// One text for `problems`: a single problem's own message; for several, each description with
// its file, then the advice once ("\r" between lines).
QString DataProblemsMessage(const QList<DataProblem> &problems);

// Opens the calling thread's connection and reads the schema. On failure the driver's text goes
// to the log (standard error) and the problem names the file.
DataProblem CheckDatabaseReadable(TdmMain &dm);

// The data date: the manifest's, else DATA_INFO's in the database (when `dm` is open), else empty.
QString DataDate(const QString &dataDir, TdmMain *dm = nullptr);

// True when `dataDir`'s manifest marks it as the bundled sample.
bool IsSampleData(const QString &dataDir);

// Said once on standard error by every terminal command that answers from the sample.
inline const QString kSampleDataNotice = QStringLiteral("예시 자료로 찾은 결과입니다 (실제 우편번호와 다를 수 있습니다)");

struct FileVerdict {
    enum Status { Ok, Missing, SizeDiffers, HashDiffers };
    QString name;
    Status status = Ok;
    qint64 size = -1;  // found on disk, -1 when missing
    qint64 expectedSize = 0;
};

// Hashes every file of `manifest` under `dataDir`, in manifest order.
QList<FileVerdict> VerifyData(const QString &dataDir, const DataManifest &manifest);
