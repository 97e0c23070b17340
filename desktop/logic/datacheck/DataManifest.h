// ZipDB/manifest as zipdb-build writes it (format: docs/data-format.md): the data date, the
// sources and, per data file, its size and SHA-256. Reading it and hashing files.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

inline const QString kManifestPath = QStringLiteral("ZipDB/manifest");  // under the data folder

struct ManifestFile {
    QString name;       // relative to the data folder: "ZipDB/AddressTreeDataLN.bin", "db/telvora.db"
    qint64 size = 0;
    QByteArray sha256;  // lower-case hex
    bool operator==(const ManifestFile &) const = default;
};

struct DataManifest {
    QString date;         // "YYYY-MM-DD", may be empty
    bool sample = false;  // "kind sample": the bundled sample, whose postcodes are illustrative
    QStringList sources;  // "size name" of each source file
    QList<ManifestFile> files;
};

// The manifest of `dataDir` (trailing "/"); nullopt when it is missing. A line that does not
// follow the format makes it unusable: nullopt with `error` set.
std::optional<DataManifest> ReadManifest(const QString &dataDir, QString *error = nullptr);

// Lower-case hex SHA-256 of a file; empty when it cannot be read.
QByteArray Sha256OfFile(const QString &path);
