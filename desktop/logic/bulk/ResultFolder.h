// Whether result files can be made in a folder, and the Korean texts that name a result file or
// folder that cannot be written, with the reason told from what is on the disk.
#pragma once

#include <QFileDevice>
#include <QString>

namespace bulk {

// Empty when a new file can be created in `folder`; else the reason.
QString folderWriteProblem(const QString &folder);
// Why `path` could not be created, written or put in place; `error` is the file's own error.
QString createProblem(const QString &path, QFileDevice::FileError error = QFileDevice::OpenError);

// "결과 파일을 만들 수 없습니다: <path>\r<reason>"
QString resultFileFailedText(const QString &path, const QString &reason);
// "결과 폴더에 파일을 쓸 수 없습니다: <folder>\r<reason>"
QString resultFolderFailedText(const QString &folder, const QString &reason);

}  // namespace bulk
