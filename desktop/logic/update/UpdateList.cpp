/*
 * Turns the server's list files into entries and decides where each entry may be written.
 * parseUpdateList decodes the CP949 text and stops after kMaxListLines lines. It takes the date
 * only from an UPDATE line at the top, and entries only from later lines. resolveFolders must run
 * afterwards: it replaces folder tokens and marks entries whose name, folder or sub-folder is
 * unsafe. Refused entries stay in the list with their reason and are not removed.
 */
#include "logic/update/UpdateList.h"

#include <QFile>
#include <QStringList>

#include "logic/base/Cp949.h"
#include "logic/base/FolderPath.h"

namespace update {
namespace {

// folderpath::withSlash, but an empty folder stays empty.
QString withSlashUnlessEmpty(const QString &dir) { return dir.isEmpty() ? dir : folderpath::withSlash(dir); }

TUp_fileinfo parseEntry(const QString &name, const QString &rest) {
    TUp_fileinfo e;
    e.name = name;
    const QStringList parts = rest.split(u',');
    e.size = parts.value(0).trimmed();
    e.date = parts.value(1).trimmed();
    e.folder = parts.value(2).trimmed();
    // The sub-folder is everything after the third comma, so commas inside it stay:
    // "12,D,$app,lib\x,y" gives size "12", date "D", folder "$app" and sub-folder "lib/x,y/".
    e.subFolder = withSlashUnlessEmpty(parts.mid(3).join(u',').trimmed().replace(u'\\', u'/'));
    return e;
}

// A NUL ends a path at the system call, so the file written would not be the one named.
bool holdsNul(const QString &text) { return text.contains(QChar(u'\0')); }

bool leavesItsFolder(const QString &relative) {
    if (relative.startsWith(u'/') || holdsNul(relative)) return true;
    for (const QString &part : relative.split(u'/'))
        if (part == QStringLiteral("..")) return true;
    return false;
}

bool isPlainFileName(const QString &name) {
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") && !name.contains(u'/') &&
           !name.contains(u'\\') && !holdsNul(name);
}

}  // namespace

UpdateList parseUpdateList(const QByteArray &cp949Text) {
    UpdateList list;
    const QStringList lines = cp949::decode(cp949Text).split(u'\n').mid(0, kMaxListLines);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = QString(lines[i]).remove(u'\r');
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) continue;
        const QString name = line.left(eq).trimmed();
        if (name.compare(QStringLiteral("UPDATE"), Qt::CaseInsensitive) == 0) {
            // An UPDATE line anywhere below the top is skipped without being read.
            if (i == 0) list.date = line.mid(eq + 1).trimmed();
            continue;
        }
        // An entry on the first line is dropped, because that line carries the list's date.
        if (i > 0) list.entries.append(parseEntry(name, line.mid(eq + 1)));
    }
    return list;
}

UpdateList readUpdateList(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return parseUpdateList(file.readAll());
}

void resolveFolders(QList<TUp_fileinfo> &entries, const FolderTokens &tokens) {
    const struct {
        const char *token;
        const QString &folder;
    } map[] = {{"$sys", tokens.homeDir}, {"$desk", tokens.desktopDir}, {"$win", tokens.homeDir},
               {"$app", tokens.programDir}, {"$user", tokens.programDir}};
    for (TUp_fileinfo &e : entries) {
        bool token = false;
        for (const auto &m : map)
            if (e.folder.contains(QLatin1String(m.token), Qt::CaseInsensitive)) e.folder = m.folder, token = true;
        if (!token) {
            const QString literal = QString(e.folder).replace(u'\\', u'/');
            // A refused literal folder is still joined to the program folder; only the refused
            // text keeps the entry from use. An empty field gives the program folder itself.
            if (leavesItsFolder(literal) || literal.contains(u':')) e.refused = QStringLiteral("folder ") + e.folder;
            e.folder = withSlashUnlessEmpty(tokens.programDir + literal);
        }
        e.folder = withSlashUnlessEmpty(e.folder);
        // Each later check overwrites the reason, so a bad sub-folder is reported over a bad name,
        // and a bad name over a bad folder.
        if (!isPlainFileName(e.name)) e.refused = QStringLiteral("name ") + e.name;
        if (leavesItsFolder(e.subFolder)) e.refused = QStringLiteral("sub-folder ") + e.subFolder;
    }
}

}  // namespace update
