// The update server's list files ("dorvantaupd.lst", "dorvantadown.lst"): CP949 text, one
// entry per line, "name=size,date,folder,sub-folder". The first line, "UPDATE=<date>", carries
// the list's date; entries follow from the second line. Lines without "=" are skipped and a list
// is read up to its 256th line.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace update {

inline constexpr int kMaxListLines = 256;
inline const QString kUpdateFolder = QStringLiteral("update/");  // below the program folder

// One list line.
struct TUp_fileinfo {
    QString name;
    QString date;       // "YYYY-MM-DD"
    QString size;       // kilobytes
    QString folder;     // a folder or a folder token; resolved by resolveFolders
    QString subFolder;  // relative, "/" between its parts, trailing "/" when not empty
    QString flag = QStringLiteral("N");  // "Y" when the file needs updating
    QString refused;    // why the entry is not used (an unsafe name or folder); empty when usable
    bool flagged() const { return flag == QStringLiteral("Y"); }
};

struct UpdateList {
    QString date;  // the date of the "UPDATE" line
    QList<TUp_fileinfo> entries;
};

UpdateList parseUpdateList(const QByteArray &cp949Text);
// An unreadable file gives an empty list.
UpdateList readUpdateList(const QString &path);

// The platform folders the tokens stand for, each with a trailing "/".
struct FolderTokens {
    QString programDir;  // "$app"; also the folder of an empty or relative folder field
    QString desktopDir;  // "$desk"
    QString homeDir;     // "$sys" and "$win": this platform has no Windows or system folder
};

// Replaces each folder field: "$sys", "$desk", "$win", "$app" in that order, "$user" becomes
// the program folder. A name that is not a plain file name, a sub-folder that leaves its folder
// and a literal folder that is absolute or leaves the program folder make the entry refused, as
// does a NUL character in any of them.
void resolveFolders(QList<TUp_fileinfo> &entries, const FolderTokens &tokens);

}  // namespace update
