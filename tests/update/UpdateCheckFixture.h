// A program folder, its settings and an update server on 127.0.0.1 for the update check tests.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "LoopbackServer.h"
#include "logic/base/Notifier.h"
#include "logic/update/UpdateCheck.h"

class UpdateCheckFixture : public ::testing::Test {
protected:
    void SetUp() override;

    QString dir(const QString &relative = QString()) const { return programDir.path() + u'/' + relative; }
    QString updateUrl() const { return QString::fromStdString(server.base()) + QStringLiteral("up/"); }
    QString ini() const { return dir(QStringLiteral("dorvanta.ini")); }
    QString setting(const QString &key) const;
    // Serves a list file below "up/": "UPDATE=<date>" and the entry lines.
    void serveList(const QString &name, const QString &date, const QStringList &entries);
    void serve(const QString &name, const QByteArray &body);
    update::UpdateContext context() const;
    update::CheckOutcome runCheck();
    // Requests for files below "up/", list files and the reachability check left out.
    QStringList fileRequests() const;

    QTemporaryDir programDir;
    updatefx::LoopbackServer server;
    RecordingNotifier notifier;
    QStringList refused;
};

void writeBytes(const QString &path, const QByteArray &data);
QByteArray readBytes(const QString &path);
void writeScript(const QString &path, const QByteArray &body);
