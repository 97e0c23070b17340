/*
 * Finds the headless office converter and runs it to turn one workbook into another format.
 * findSpreadsheetConverter checks the environment variable first, then searches the PATH for
 * soffice and then libreoffice. convertWorkbook has the converter write into a temporary folder,
 * and moves the result onto the target only once it exists, so a run that produces nothing leaves
 * the target untouched.
 */
#include "logic/fileio/SpreadsheetConverter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace fileio {
namespace {

// Three minutes; a converter still running then is killed and the call fails.
constexpr int kTimeoutMs = 180 * 1000;

}  // namespace

QString findSpreadsheetConverter() {
    const QString chosen = qEnvironmentVariable("DORVANTA_SOFFICE");
    if (chosen == QLatin1String("none")) return {};
    // A named program that is not executable means no converter at all; the PATH is not searched
    // then.
    if (!chosen.isEmpty()) return QFileInfo(chosen).isExecutable() ? chosen : QString();
    for (const char *name : {"soffice", "libreoffice"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty()) return found;
    }
    return {};
}

bool convertWorkbook(const QString &converter, const QString &source, const QString &target,
                     const QString &format, QString &error) {
    QTemporaryDir work;
    if (!work.isValid()) {
        error = QStringLiteral("임시 폴더를 만들 수 없습니다.");
        return false;
    }
    // A profile of its own, so that a running office program does not take the job over.
    const QString profile = QUrl::fromLocalFile(work.filePath(QStringLiteral("profile"))).toString();
    const QString outDir = work.filePath(QStringLiteral("out"));
    QDir().mkpath(outDir);
    QProcess process;
    process.setProgram(converter);
    process.setArguments({QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                          QStringLiteral("--norestore"), QStringLiteral("--convert-to"), format,
                          QStringLiteral("--outdir"), outDir, source});
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    if (!process.waitForStarted() || !process.waitForFinished(kTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        error = QStringLiteral("변환 프로그램이 끝나지 않았습니다.");
        return false;
    }
    // The converter names its output after the source's base name with the format as suffix:
    // "a.b.xlsx" with "xls" gives out/a.b.xls.
    const QString produced = QDir(outDir).filePath(QFileInfo(source).completeBaseName() + QLatin1Char('.') + format);
    if (process.exitStatus() != QProcess::NormalExit || !QFileInfo::exists(produced)) {
        // With merged channels, the converter's own messages become the error text.
        error = QString::fromLocal8Bit(process.readAll()).trimmed();
        return false;
    }
    // QFile::rename fails when the target exists, so the old file goes first.
    QFile::remove(target);
    if (!QFile::rename(produced, target) && !QFile::copy(produced, target)) {
        error = QStringLiteral("파일을 옮길 수 없습니다: ") + target;
        return false;
    }
    return true;
}

}  // namespace fileio
