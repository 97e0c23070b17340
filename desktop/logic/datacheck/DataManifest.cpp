/*
 * Parses the manifest line by line into a DataManifest and hashes files with OpenSSL's EVP SHA-256
 * interface. The first line must be the header and each later line starts with a key. An unknown
 * key or a malformed file line rejects the whole manifest instead of being skipped.
 */
#include "logic/datacheck/DataManifest.h"

#include <openssl/evp.h>

#include <QFile>
#include <memory>

namespace {

constexpr char kHeader[] = "kestrion-manifest 1";

// "file <sha256> <size> <name>": the name is the rest of the line and may hold blanks.
std::optional<ManifestFile> fileLine(const QString &rest) {
    // Example: "<64 hex digits> 1024 ZipDB/a b.bin" splits after the hash and after 1024, leaving
    // the name "ZipDB/a b.bin" with its blank. A rest with fewer than two blanks fails here.
    const qsizetype hashEnd = rest.indexOf(u' ');
    const qsizetype sizeEnd = hashEnd < 0 ? -1 : rest.indexOf(u' ', hashEnd + 1);
    if (sizeEnd < 0) return std::nullopt;
    ManifestFile f;
    f.sha256 = rest.left(hashEnd).toLatin1();
    bool ok = false;
    f.size = rest.mid(hashEnd + 1, sizeEnd - hashEnd - 1).toLongLong(&ok);
    f.name = rest.mid(sizeEnd + 1);
    // Also rejected: a size that is not a number or is negative, a hash that is not 64 characters
    // long, an empty name, and a name holding "..".
    if (!ok || f.size < 0 || f.sha256.size() != 64 || f.name.isEmpty() || f.name.contains(QStringLiteral("..")))
        return std::nullopt;
    return f;
}

}  // namespace

std::optional<DataManifest> ReadManifest(const QString &dataDir, QString *error) {
    QFile file(dataDir + kManifestPath);
    // A manifest that cannot be opened gives nullopt with `error` left untouched, which is how
    // callers tell a missing manifest from a malformed one.
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    const auto fail = [&](const QString &why) -> std::optional<DataManifest> {
        if (error) *error = file.fileName() + QStringLiteral(": ") + why;
        return std::nullopt;
    };
    if (lines.isEmpty() || lines.first() != QLatin1String(kHeader)) return fail(QStringLiteral("첫 줄이 목록 형식이 아닙니다"));
    DataManifest m;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString &line = lines[i];
        // A repeated date or kind line leaves the last value, while source and file lines
        // accumulate in order.
        const QString key = line.section(u' ', 0, 0), rest = line.section(u' ', 1);
        if (key == QLatin1String("date")) {
            m.date = rest;
        } else if (key == QLatin1String("kind")) {
            m.sample = rest == QLatin1String("sample");
        } else if (key == QLatin1String("source")) {
            m.sources.append(rest);
        } else if (key == QLatin1String("file")) {
            const std::optional<ManifestFile> f = fileLine(rest);
            // i + 1 counts only non-empty lines, since the split dropped the empty ones.
            if (!f) return fail(QStringLiteral("%1번째 줄을 읽을 수 없습니다").arg(i + 1));
            m.files.append(*f);
        } else {
            return fail(QStringLiteral("%1번째 줄을 읽을 수 없습니다").arg(i + 1));
        }
    }
    return m;
}

QByteArray Sha256OfFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return {};
    // Reading 1 MiB at a time means a file is never held whole in memory. Any read or digest
    // failure returns empty, never a partial hash.
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(buffer.data(), buffer.size());
        if (n < 0) return {};
        if (n == 0) break;
        if (EVP_DigestUpdate(ctx.get(), buffer.constData(), size_t(n)) != 1) return {};
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) return {};
    return QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex();
}
