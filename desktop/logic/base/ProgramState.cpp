/*
 * Gathers the start-up state: platform folders, this machine's IPv4 address and the update host
 * from the settings folder's file. The download URL and the maker-network flag are both derived
 * from that host. The host is read once and written back when missing, so later runs find it
 * stored.
 */
#include "logic/base/ProgramState.h"

#include <QDir>
#include <QStandardPaths>
#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include "logic/base/FolderPath.h"
#include "logic/base/IniFile.h"
#include "logic/base/Settings.h"

const char kDefaultUpdateHost[] = "https://update.quibrant.co.kr";

QString UpdateUrlFor(const QString &updateHost) {
    // The download path depends only on whether the host contains the maker's server name; any
    // other host gets the other path.
    return updateHost + (updateHost.contains(QStringLiteral("quibrant")) ? QStringLiteral("/pm/download/newzipcode/")
                                                                          : QStringLiteral("/post/newzipcode/"));
}

QString MakerNetworkFor(const QString &updateHost) {
    return updateHost.contains(QStringLiteral("quibrant")) ? QStringLiteral("Y") : QStringLiteral("N");
}

QString FindLocalIp() {
    char host[65] = {};
    // One byte is left spare so the buffer stays zero-terminated even when gethostname truncates
    // the name.
    if (gethostname(host, sizeof host - 1) != 0) return {};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0) return {};
    QString last;
    for (const addrinfo *a = found; a; a = a->ai_next) {
        char text[INET_ADDRSTRLEN] = {};
        const auto *in = reinterpret_cast<const sockaddr_in *>(a->ai_addr);
        // Each formatted address overwrites the previous one, so the last entry of the resolver's
        // list is returned; an entry that fails to format is passed over.
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) last = QString::fromLatin1(text);
    }
    freeaddrinfo(found);
    return last;
}

ProgramState LoadProgramState(const QString &programDir, const QString &settingsDir) {
    ProgramState s;
    s.ProgramDir = folderpath::withSlash(programDir);
    s.DesktopDir = folderpath::withSlash(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).trimmed());
    s.HomeDir = folderpath::withSlash(QDir::homePath().trimmed());
    s.LocalIp = FindLocalIp();
    const QString ini = folderpath::withSlash(settingsDir) + settings::kDorvantaIni;
    // The value is trimmed before the test, so a key holding only spaces counts as empty and is
    // replaced by the default.
    s.UpdateHost = ini::read(ini, QStringLiteral("HTTP"), QStringLiteral("HOST")).trimmed();
    if (s.UpdateHost.isEmpty()) {
        s.UpdateHost = QString::fromLatin1(kDefaultUpdateHost);
        ini::write(ini, QStringLiteral("HTTP"), QStringLiteral("HOST"), s.UpdateHost);
    }
    s.UpdateUrl = UpdateUrlFor(s.UpdateHost);
    s.MakerNetwork = MakerNetworkFor(s.UpdateHost);
    return s;
}
