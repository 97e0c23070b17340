/*
 * Checks that the address data folder is complete and readable, and builds the Korean messages
 * shown for what is wrong. CheckEveryDataFile gathers every problem in order: the folder, the
 * database file and its size, the engine files, then the manifest's files. CheckDataFiles keeps
 * only the first of them. CheckDatabaseReadable opens the database and runs a trivial query.
 * DataDate, IsSampleData and VerifyData read the manifest, and VerifyData also hashes each file.
 */
#include "logic/datacheck/DataCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

#include "ZipDbFormat.h"
#include "logic/base/DataModule.h"

namespace {

const QString kAdvice = QStringLiteral("데이터를 다시 설치하거나 zipdb-build 로 다시 만들어 주십시오.");

// The message is `what`, ":\r", the native path, an empty line and the advice. `what` is also kept
// alone so that several problems can be listed together.
DataProblem problem(DataProblemKind kind, const QString &path, const QString &what, const QString &advice = kAdvice) {
    return {kind, path, what + QStringLiteral(":\r") + QDir::toNativeSeparators(path) + QStringLiteral("\r\r") + advice,
            what};
}

bool named(const QList<DataProblem> &found, const QString &path) {
    return std::any_of(found.begin(), found.end(), [&path](const DataProblem &p) { return p.path == path; });
}

// Every file of the manifest present at its recorded size; files already named are passed over.
void addManifestProblems(const QString &dataDir, QList<DataProblem> &found) {
    QString error;
    // A manifest that is absent with no error text is passed over; only a read error is reported.
    const std::optional<DataManifest> manifest = ReadManifest(dataDir, &error);
    if (!manifest) {
        if (!error.isEmpty())
            found << problem(DataProblemKind::ManifestUnreadable, dataDir + kManifestPath,
                             QStringLiteral("주소 데이터 목록(manifest)을 읽을 수 없습니다"));
        return;
    }
    for (const ManifestFile &f : manifest->files) {
        const QFileInfo info(dataDir + f.name);
        // A file already named by an earlier check is not reported twice, so a missing engine file
        // listed in the manifest appears once.
        if (named(found, info.filePath())) continue;
        if (!info.isFile())
            found << problem(DataProblemKind::EngineFileMissing, info.filePath(), QStringLiteral("주소 데이터 파일이 없습니다"));
        else if (info.size() != f.size)
            found << problem(DataProblemKind::FileDamaged, info.filePath(),
                             QStringLiteral("주소 데이터 파일이 손상되었습니다(크기 %1바이트, 목록에는 %2바이트)")
                                 .arg(info.size())
                                 .arg(f.size));
    }
}

}  // namespace

const QStringList &EngineDataFiles() {
    // The list is built once, on the first call; C++ initialises a function-local static only
    // once, even across threads.
    static const QStringList files = [] {
        QStringList names;
        for (const char *name : kestrion::zipdb_format::kFiles) names << QString::fromLatin1(name);
        return names;
    }();
    return files;
}

DataProblem CheckDataFiles(const QString &dataDir) {
    const QList<DataProblem> problems = CheckEveryDataFile(dataDir);
    // A default DataProblem stands for no problem.
    return problems.isEmpty() ? DataProblem{} : problems.first();
}

QList<DataProblem> CheckEveryDataFile(const QString &dataDir) {
    // A missing folder is reported at once, with its own advice, and nothing else is checked.
    if (!QFileInfo(dataDir).isDir())
        return {problem(DataProblemKind::FolderMissing, dataDir, QStringLiteral("주소 데이터 폴더가 없습니다"),
                        QStringLiteral("ZipDB 폴더와 db 폴더가 든 데이터 폴더를 프로그램 폴더에 설치하거나, "
                                       "환경 변수 DORVANTA_HOME 에 데이터 폴더를 지정해 주십시오."))};
    QList<DataProblem> found;
    const QFileInfo db(dataDir + QStringLiteral("db/telvora.db"));
    if (!db.isFile())
        found << problem(DataProblemKind::DatabaseMissing, db.filePath(), QStringLiteral("주소 데이터베이스 파일이 없습니다"));
    else if (db.size() < TdmMain::kMinDatabaseSize)
        found << DataProblem{DataProblemKind::DatabaseTooSmall, db.filePath(), TdmMain::kDatabaseSizeMessage,
                             QStringLiteral("주소 데이터베이스 파일의 크기가 비정상입니다(%1바이트)").arg(db.size())};
    for (const QString &name : EngineDataFiles()) {
        const QString path = dataDir + QStringLiteral("ZipDB/") + name;
        if (!QFileInfo(path).isFile())
            found << problem(DataProblemKind::EngineFileMissing, path, QStringLiteral("주소 엔진 데이터 파일이 없습니다"));
    }
    addManifestProblems(dataDir, found);
    return found;
}

QString DataProblemsMessage(const QList<DataProblem> &problems) {
    // A single problem gives its full message. Several give each what and path, then the advice
    // once. An empty list gives an empty string.
    if (problems.size() == 1) return problems.first().message;
    QStringList lines;
    for (const DataProblem &p : problems) lines << p.what + QStringLiteral(":\r") + QDir::toNativeSeparators(p.path);
    return problems.isEmpty() ? QString() : lines.join(u'\r') + QStringLiteral("\r\r") + kAdvice;
}

DataProblem CheckDatabaseReadable(TdmMain &dm) {
    QString technical;
    // An open failure and a failed query both yield a technical text; it is logged with qWarning,
    // and the user sees only the general message.
    if (!dm.openDatabase()) {
        technical = dm.database().lastError().text();
    } else {
        QSqlQuery q(dm.database());
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")) || !q.next()) technical = q.lastError().text();
    }
    if (technical.isEmpty()) return {};
    qWarning("telvora.db: %s (%s)", qUtf8Printable(technical), qUtf8Printable(dm.databasePath()));
    return problem(DataProblemKind::DatabaseUnreadable, dm.databasePath(),
                   QStringLiteral("주소 데이터베이스를 열 수 없습니다. 파일이 손상되었을 수 있습니다"));
}

QString DataDate(const QString &dataDir, TdmMain *dm) {
    // The manifest's date is preferred; the database is asked only when it is already open.
    if (const std::optional<DataManifest> m = ReadManifest(dataDir); m && !m->date.isEmpty()) return m->date;
    if (!dm || !dm->database().isOpen()) return {};
    QSqlQuery q(dm->database());
    if (!q.exec(QStringLiteral("SELECT VALUE FROM DATA_INFO WHERE NAME = 'DATA_DATE'")) || !q.next()) return {};
    return q.value(0).toString();
}

bool IsSampleData(const QString &dataDir) {
    const std::optional<DataManifest> m = ReadManifest(dataDir);
    return m && m->sample;
}

QList<FileVerdict> VerifyData(const QString &dataDir, const DataManifest &manifest) {
    QList<FileVerdict> verdicts;
    for (const ManifestFile &f : manifest.files) {
        // The size stays -1 until the file is found; the expected size comes from the manifest.
        FileVerdict v{f.name, FileVerdict::Ok, -1, f.size};
        const QFileInfo info(dataDir + f.name);
        if (!info.isFile()) v.status = FileVerdict::Missing;
        else if ((v.size = info.size()) != f.size) v.status = FileVerdict::SizeDiffers;
        else if (Sha256OfFile(info.filePath()) != f.sha256) v.status = FileVerdict::HashDiffers;
        verdicts.append(v);
    }
    return verdicts;
}
