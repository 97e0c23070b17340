// Where a benchmark finds a larger data set than the sample: $KESTRION_BENCH_DATA, else the
// first folder holding db/telvora.db under the build tree's bench-build/.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QString>

// The data folder (holding ZipDB/ and db/), or empty when there is none.
inline QString largerDataDir() {
    const QString env = qEnvironmentVariable("KESTRION_BENCH_DATA");
    const QString root = QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-build");
    for (const QString &base : {env, root}) {
        if (base.isEmpty() || !QFileInfo::exists(base)) continue;
        if (QFileInfo::exists(base + QStringLiteral("/db/telvora.db"))) return base;
        QDirIterator it(base, {QStringLiteral("telvora.db")}, QDir::Files, QDirIterator::Subdirectories);
        if (it.hasNext()) return QFileInfo(it.next()).dir().absolutePath() + QStringLiteral("/..");
    }
    return {};
}
