// Program-wide state filled at start-up and read by the other parts of the desktop program.
// Folders carry a trailing "/".
#pragma once

#include <QString>

struct ProgramState {
    QString ProgramDir;    // folder of the running program file
    QString DesktopDir;    // the user's desktop folder
    QString HomeDir;       // the user's home folder (where the Windows and system folders were used)
    QString UpdateHost;    // [HTTP] HOST of "dorvanta.ini", trimmed
    QString UpdateUrl;     // UpdateHost + the download path of its server
    QString MakerNetwork;  // "Y" when UpdateHost contains "quibrant", else "N"
    QString LocalIp;       // dotted IPv4 address of this machine, empty when unknown
};

// The maker's update server, written to [HTTP] HOST when that key is empty.
extern const char kDefaultUpdateHost[];

QString UpdateUrlFor(const QString &updateHost);
QString MakerNetworkFor(const QString &updateHost);
// The last IPv4 address the host name resolves to; empty when resolution fails.
QString FindLocalIp();

// Fills every field: folders of this platform, LocalIp, and UpdateHost from "dorvanta.ini" in
// `settingsDir` (the default host is written back when the key is empty).
ProgramState LoadProgramState(const QString &programDir, const QString &settingsDir);
