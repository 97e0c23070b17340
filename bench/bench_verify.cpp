// dorvanta-cli verify's check (VerifyData: size and SHA-256 of every file of ZipDB/manifest)
// beside sha256sum of the same files, in the same run. Two data sets: the bundled sample, and a
// folder of the same twelve file names at a larger size (pseudo-random bytes, total
// $KESTRION_VERIFY_MB megabytes, default 512), made on first use under $KESTRION_BENCH_DATA
// (default ./bench-data) with its manifest. Wall time: sha256sum works in a child process.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <string>

#include "logic/datacheck/DataCheck.h"
#include "logic/datacheck/DataManifest.h"

namespace {

const QString kSample = QStringLiteral(DORVANTA_SAMPLE_DIR);

// Returns the large set's folder and builds it on first use. It returns an empty string when the
// sample manifest can't be read or a file can't be opened, and that empty result keeps main from
// registering the large benchmarks.
QString largeDataSet() {
    const qint64 megabytes = qEnvironmentVariableIntValue("KESTRION_VERIFY_MB") > 0
                                 ? qEnvironmentVariableIntValue("KESTRION_VERIFY_MB")
                                 : 512;
    const QString base = qEnvironmentVariable("KESTRION_BENCH_DATA", QStringLiteral("bench-data"));
    const QString dir = QDir(base).absoluteFilePath(QStringLiteral("verify-%1mb/").arg(megabytes));
    // The manifest is written last, so its presence marks a finished set. A run that stopped while
    // writing files leaves no manifest, and the next run rebuilds the set.
    if (QFileInfo::exists(dir + kManifestPath)) return dir;
    const std::optional<DataManifest> sample = ReadManifest(kSample);
    if (!sample) return {};
    qint64 sampleBytes = 0;
    for (const ManifestFile &f : sample->files) sampleBytes += f.size;
    QString manifest = QStringLiteral("kestrion-manifest 1\ndate %1\n").arg(sample->date);
    // This seed for the xorshift steps below is carried through the files in manifest order, so
    // every build writes the same bytes.
    quint64 state = 0x9E3779B97F4A7C15ull;
    for (const ManifestFile &f : sample->files) {
        // Each file is scaled by its share of the sample. For example, a file holding a quarter of
        // the sample's bytes gets a quarter of 512 MiB, which is 134217728 bytes. Integer division
        // can leave the total a few bytes under the target.
        const qint64 size = f.size * megabytes * 1024 * 1024 / sampleBytes;
        QDir().mkpath(QFileInfo(dir + f.name).path());
        QFile out(dir + f.name);
        if (!out.open(QIODevice::WriteOnly)) return {};
        QByteArray block(1 << 20, Qt::Uninitialized);
        // Each pass fills a whole 1 MiB block but writes only what remains of the file, so a file
        // of size zero stays empty.
        for (qint64 left = size; left > 0; left -= block.size()) {
            for (qsizetype i = 0; i + 8 <= block.size(); i += 8) {
                state ^= state << 13, state ^= state >> 7, state ^= state << 17;
                memcpy(block.data() + i, &state, 8);
            }
            out.write(block.constData(), qMin<qint64>(left, block.size()));
        }
        out.close();
        // Each line holds the hash, size and name of the file just written, and the hash is read
        // back from disk so the manifest describes exactly these bytes.
        manifest += QStringLiteral("file %1 %2 %3\n")
                        .arg(QString::fromLatin1(Sha256OfFile(dir + f.name)))
                        .arg(size)
                        .arg(f.name);
    }
    QFile m(dir + kManifestPath);
    if (!m.open(QIODevice::WriteOnly)) return {};
    m.write(manifest.toUtf8());
    return dir;
}

qint64 totalBytes(const DataManifest &m) {
    qint64 n = 0;
    for (const ManifestFile &f : m.files) n += f.size;
    return n;
}

// The manifest is read once, outside timing, and every file is checked in each iteration. Any
// verdict other than Ok stops the benchmark, so no time is reported for a failing check.
void verifyData(benchmark::State &state, const QString &dir) {
    const std::optional<DataManifest> m = ReadManifest(dir);
    if (!m) return state.SkipWithError("no manifest");
    for (auto _ : state) {
        int bad = 0;
        for (const FileVerdict &v : VerifyData(dir, *m)) bad += v.status == FileVerdict::Ok ? 0 : 1;
        if (bad) return state.SkipWithError("a file differs from the manifest");
    }
    // Each iteration counts the manifest's total bytes, so the throughput compares directly with
    // the sha256sum run on the same set.
    state.SetBytesProcessed(state.iterations() * totalBytes(*m));
}

// The baseline: coreutils' sha256sum over the same files, one process.
void sha256sum(benchmark::State &state, const QString &dir) {
    const std::optional<DataManifest> m = ReadManifest(dir);
    if (!m) return state.SkipWithError("no manifest");
    // The command is built once, before timing. It enters the folder so the manifest's relative
    // names resolve, and it discards the hashes so that only hashing and process start are
    // measured.
    std::string command = "cd '" + dir.toStdString() + "' && sha256sum";
    for (const ManifestFile &f : m->files) command += " '" + f.name.toStdString() + "'";
    command += " > /dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) return state.SkipWithError("sha256sum failed");
    state.SetBytesProcessed(state.iterations() * totalBytes(*m));
}

}  // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("verify/sample/VerifyData", verifyData, kSample)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("verify/sample/sha256sum", sha256sum, kSample)->Unit(benchmark::kMillisecond)->UseRealTime();
    // The large set is built here, when needed, before any benchmark runs, so its generation is
    // never timed.
    const QString large = largeDataSet();
    if (!large.isEmpty()) {
        benchmark::RegisterBenchmark("verify/large/VerifyData", verifyData, large)->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark("verify/large/sha256sum", sha256sum, large)->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
