// The bulk window's load of a 10,000,001-line list (the record count up to the first empty line
// and the five-record preview) beside `wc -l` of the same file, in the same run. The file
// (CP949, realistic records, about 60 bytes a line) is made on first use under
// $KESTRION_BENCH_DATA (default ./bench-data). Wall time: wc works in a child process.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <string>
#include <sys/resource.h>

#include "logic/base/Cp949.h"
#include "logic/bulk/BulkPreview.h"

namespace {

constexpr qint64 kLines = 10000001;

QString listFile() {
    const QString base = qEnvironmentVariable("KESTRION_BENCH_DATA", QStringLiteral("bench-data"));
    const QString path = QDir(base).absoluteFilePath(QStringLiteral("bulk-10000001.txt"));
    if (QFileInfo(path).size() > 0) return path;
    QDir().mkpath(QFileInfo(path).path());
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return {};
    const QList<QByteArray> streets{cp949::encode(QStringLiteral("서울특별시 강남구 테헤란로 ")),
                                    cp949::encode(QStringLiteral("경기 가평군 가평읍 석봉로 ")),
                                    cp949::encode(QStringLiteral("부산광역시 해운대구 센텀중앙로 "))};
    const QByteArray tail = cp949::encode(QStringLiteral(" (역삼동)|홍길동|010-1234-5678\r\n"));
    QByteArray chunk;
    for (qint64 n = 1; n <= kLines; ++n) {
        chunk += QByteArray::number(10000 + n % 90000) + '|' + streets[n % 3] + QByteArray::number(n % 500 + 1) + tail;
        if (chunk.size() > (4 << 20) || n == kLines) {
            out.write(chunk);
            chunk.clear();
        }
    }
    return path;
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_BulkLoad(benchmark::State &state) {
    const QString path = listFile();
    if (path.isEmpty()) return state.SkipWithError("cannot write the list");
    StreamNotifier notifier;
    for (auto _ : state) {
        const bulk::BulkPreview preview = bulk::loadBulkPreview(path, notifier);
        if (preview.count != kLines) return state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(preview.records);
    }
    state.counters["lines/s"] = benchmark::Counter(double(kLines), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = peakMegabytes();
}

// Baseline: the I/O floor, `wc -l` of the same file.
void BM_WcL(benchmark::State &state) {
    const QString path = listFile();
    if (path.isEmpty()) return state.SkipWithError("cannot write the list");
    const std::string command = "wc -l < '" + path.toStdString() + "' > /dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) return state.SkipWithError("wc failed");
    state.counters["lines/s"] = benchmark::Counter(double(kLines), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_WcL)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BulkLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
