/*
 * Chooses the folder for the settings files and turns their stored dates into QDate values.
 * Anything that is not a valid year-month-day falls back to 1899-01-01.
 */
#include "logic/base/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include "logic/base/FolderPath.h"

namespace settings {
QString folder(const QString &programDir) {
    const QFileInfo info(programDir);
    if (info.isDir() && info.isWritable()) return folderpath::withSlash(programDir);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // The folder is created before its path is returned, so that a first write into it has
    // somewhere to go.
    QDir().mkpath(config);
    return folderpath::withSlash(config);
}

QString path(const QString &programDir, const QString &fileName) { return folder(programDir) + fileName; }

QDate baseDate() { return QDate(1899, 1, 1); }

// The stored form is year, month and day separated by "-"; like the system's own date parser
// the parts need not be zero-padded.
QDate ParseDate(const QString &text) {
    const QString trimmed = text.trimmed();
    // Texts made only of dashes and spaces, such as "- -", are treated as empty.
    if (QString(trimmed).remove(u'-').trimmed().isEmpty()) return baseDate();
    const QStringList parts = trimmed.split(u'-');
    if (parts.size() != 3) return baseDate();
    int numbers[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const QString part = parts[i].trimmed();
        numbers[i] = part.toInt(&ok);
        // The year may have up to four digits and the month and day up to two, each starting with
        // a digit. So "+5-1-1" and "2024-123-1" give the base date, while "2024-3-7" gives
        // 2024-03-07.
        if (!ok || part.isEmpty() || part.size() > (i == 0 ? 4 : 2) || !part[0].isDigit()) return baseDate();
    }
    const QDate date(numbers[0], numbers[1], numbers[2]);
    // An impossible date such as 2024-2-30 is caught here and also gives the base date.
    return date.isValid() ? date : baseDate();
}

}  // namespace settings
