/*
 * Derives a bulk run's source kind and its two result paths from the input path. Both result names
 * are the input's base name plus a success or failure suffix, placed in the save folder.
 */
#include "logic/bulk/BulkJob.h"

#include <algorithm>

#include "logic/fileio/FileKinds.h"

namespace bulk {

SourceKind sourceKindOf(const QString &path) {
    return fileio::isSpreadsheetPath(path) ? SourceKind::Spreadsheet : SourceKind::Text;
}

QString folderWithSeparator(const QString &folder) {
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) return folder;
    return folder + QLatin1Char('/');
}

namespace {

QString fileNameOf(const QString &path) {
    // Either separator counts, so Windows paths split too. With none, lastIndexOf gives -1 and the
    // whole text is the name.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QString extensionOf(const QString &name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

}  // namespace

QString resultBaseName(const QString &sourcePath) {
    QString name = fileNameOf(sourcePath);
    const QString extension = extensionOf(name);
    // remove drops every occurrence anywhere in the name, not only at the end: "x.csvdata.csv" has
    // the extension ".csv" and gives "xdata".
    if (!extension.isEmpty()) name.remove(extension, Qt::CaseInsensitive);
    return name;
}

ResultPaths resultPaths(const BulkJob &job) {
    const QString stem = folderWithSeparator(job.saveFolder) + resultBaseName(job.sourcePath);
    const QString extension =
        job.kind == SourceKind::Text ? extensionOf(fileNameOf(job.sourcePath)) : QStringLiteral(".txt");
    return {stem + QStringLiteral("_성공") + extension, stem + QStringLiteral("_실패") + extension};
}

}  // namespace bulk
