/*
 * Tells why result files cannot be made, judging from what is on the disk. folderWriteProblem
 * probes a folder by creating a real temporary file, and createProblem explains a failed create,
 * write or rename. Both check the folder itself first through folderState, so a missing folder, or
 * a file standing in its place, is named before any error code is considered.
 */
#include "logic/bulk/ResultFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace bulk {
namespace {

const QString kFolderMissing = QStringLiteral("폴더가 없습니다.");
const QString kNotAFolder = QStringLiteral("폴더가 아니라 파일입니다.");
const QString kNoPermission = QStringLiteral("폴더에 쓸 권한이 없습니다.");

// The folder's own problem, or empty when it exists and is a folder.
QString folderState(const QFileInfo &folder) {
    if (!folder.exists()) return kFolderMissing;
    if (!folder.isDir()) return kNotAFolder;
    return QString();
}

}  // namespace

QString folderWriteProblem(const QString &folder) {
    const QString state = folderState(QFileInfo(folder));
    if (!state.isEmpty()) return state;
    // The test is to create a file; the XXXXXX becomes a unique suffix, and QTemporaryFile removes
    // the file when probe goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".dorvanta-XXXXXX")));
    // A ResourceError is reported as lack of disk space; every other open failure is reported as
    // no permission.
    if (!probe.open()) return probe.error() == QFileDevice::ResourceError ? QStringLiteral("디스크 공간이 부족합니다.")
                                                                           : kNoPermission;
    return QString();
}

QString createProblem(const QString &path, QFileDevice::FileError error) {
    const QFileInfo file(path);
    // A folder at the file's own path blocks the file whatever the error was.
    if (file.isDir()) return QStringLiteral("같은 이름의 폴더가 있습니다.");
    const QString state = folderState(QFileInfo(file.absolutePath()));
    if (!state.isEmpty()) return state;
    if (error == QFileDevice::ResourceError) return QStringLiteral("디스크 공간이 부족합니다.");
    if (error == QFileDevice::WriteError) return QStringLiteral("파일을 쓰는 중에 오류가 났습니다.");
    if (error == QFileDevice::RenameError) return QStringLiteral("새 파일로 바꾸지 못했습니다.");
    // The permission check comes after the error codes, so a specific error is reported first, and
    // the generic text is the last resort.
    if (!QFileInfo(file.absolutePath()).isWritable()) return kNoPermission;
    return QStringLiteral("파일을 만들 수 없습니다.");
}

QString resultFileFailedText(const QString &path, const QString &reason) {
    return QStringLiteral("결과 파일을 만들 수 없습니다: ") + path + u'\r' + reason;
}

QString resultFolderFailedText(const QString &folder, const QString &reason) {
    return QStringLiteral("결과 폴더에 파일을 쓸 수 없습니다: ") + folder + u'\r' + reason;
}

}  // namespace bulk
