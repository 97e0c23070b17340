/*
 * Helpers for the update check tests. They write and read files in the program folder, seed a
 * settings file with a known database date and serve CP949 lists from the loopback server. They
 * also run one check whose context folders all sit inside the temporary folder.
 */
#include "UpdateCheckFixture.h"

#include <QDir>
#include <QFile>

#include "logic/base/Cp949.h"
#include "logic/base/IniFile.h"

void writeBytes(const QString &path, const QByteArray &data) {
    // The parent folder, everything before the last "/", is made first; a failed open ends the
    // helper through ASSERT.
    QDir().mkpath(path.section(u'/', 0, -2));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
}

QByteArray readBytes(const QString &path) {
    QFile file(path);
    // A missing file reads as "<missing>", so a single comparison covers both the content and its
    // absence.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeScript(const QString &path, const QByteArray &body) {
    writeBytes(path, "#!/bin/sh\n" + body);
    // Only the owner's execute bit is added to the existing permissions.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

void UpdateCheckFixture::SetUp() {
    ASSERT_TRUE(programDir.isValid());
    ini::write(ini(), QStringLiteral("UPDATE"), QStringLiteral("DBUPDATE"), QStringLiteral("2025-01-01"));
}

QString UpdateCheckFixture::setting(const QString &key) const {
    return ini::read(ini(), QStringLiteral("UPDATE"), key);
}

void UpdateCheckFixture::serveList(const QString &name, const QString &date, const QStringList &entries) {
    // For example, date "2025-02-01" with entries {a, b} gives "UPDATE=2025-02-01\r\na\r\nb", with
    // no CRLF after the last entry.
    const QString text = QStringLiteral("UPDATE=") + date + QStringLiteral("\r\n") + entries.join(QStringLiteral("\r\n"));
    serve(name, cp949::encode(text));
}

void UpdateCheckFixture::serve(const QString &name, const QByteArray &body) {
    server.serve("up/" + name.toStdString(), body.toStdString());
}

update::UpdateContext UpdateCheckFixture::context() const {
    update::UpdateContext c;
    c.programDir = dir();
    c.dataDir = dir();
    c.desktopDir = dir(QStringLiteral("desk/"));
    c.homeDir = dir(QStringLiteral("home/"));
    c.updateUrl = updateUrl();
    c.programFile = QStringLiteral("dorvanta");
    return c;
}

update::CheckOutcome UpdateCheckFixture::runCheck() {
    update::CheckMark mark = update::CheckMark::Idle;
    update::UpdateCheck check(context(), notifier);
    const auto outcome = check.run(mark);
    // Every run must end with the mark set to Finished, whatever the outcome.
    EXPECT_EQ(mark, update::CheckMark::Finished);
    refused = check.refused();
    return outcome;
}

QStringList UpdateCheckFixture::fileRequests() const {
    QStringList paths;
    for (const auto &r : server.requests()) {
        const QString path = QString::fromStdString(r.path);
        // Only GET requests whose path does not end in .lst are counted, which leaves out list
        // files and any other method.
        if (r.method == "GET" && !path.endsWith(QStringLiteral(".lst"))) paths.append(path);
    }
    return paths;
}
