// dorvanta-cli verify: every file of the data folder against ZipDB/manifest, by size and SHA-256.
#include "CommandLine.h"
#include "Commands.h"
#include "Terminal.h"
#include "logic/base/DataModule.h"
#include "logic/datacheck/DataCheck.h"

namespace cli {

namespace {

// A size mismatch shows the actual byte count first and the manifest's second. A status outside
// these cases yields an empty text.
QString statusText(const FileVerdict &v) {
    switch (v.status) {
        case FileVerdict::Ok: return QStringLiteral("정상");
        case FileVerdict::Missing: return QStringLiteral("없음");
        case FileVerdict::SizeDiffers:
            return QStringLiteral("크기 다름(%1바이트, 목록에는 %2바이트)").arg(v.size).arg(v.expectedSize);
        case FileVerdict::HashDiffers: return QStringLiteral("내용 다름");
    }
    return {};
}

}  // namespace

int runVerify(const QStringList &args) {
    CommandLine line;
    if (!line.parse(args)) return kUsage;
    if (!line.words().isEmpty()) return line.usageError(QStringLiteral("verify 는 인자를 받지 않습니다."));
    // The TdmMain exists only to resolve the data folder and is dropped at once; no database is
    // opened.
    const QString dataDir = TdmMain(line.dataDir()).dataDir();
    QString error;
    const std::optional<DataManifest> manifest = ReadManifest(dataDir, &error);
    if (!manifest) {
        // An empty error text from ReadManifest means the manifest is absent, so the expected path
        // is named instead.
        err(error.isEmpty() ? QStringLiteral("데이터 목록(manifest)이 없습니다: ") + dataDir + kManifestPath : error);
        return kUsage;
    }
    out(QStringLiteral("자료 기준일: ") + (manifest->date.isEmpty() ? QStringLiteral("없음") : manifest->date));
    int damaged = 0;
    // Prints one line per verdict, status before name. Every non-Ok verdict counts as damaged, and
    // any damage makes the exit code kNothing.
    for (const FileVerdict &v : VerifyData(dataDir, *manifest)) {
        out(statusText(v) + QLatin1Char('\t') + v.name);
        damaged += v.status == FileVerdict::Ok ? 0 : 1;
    }
    if (damaged > 0)
        err(QStringLiteral("손상되었거나 없는 파일 %1개: 데이터를 다시 설치하거나 zipdb-build 로 다시 만들어 주십시오.")
                .arg(damaged));
    return damaged == 0 ? kFound : kNothing;
}

}  // namespace cli
