// Label printing to PDF: a 150,000-row list rendered on the densest (27 labels, 3 x 9) and the
// sparsest (6 labels, 1 x 6) layout, each beside the baseline of drawing the same number of
// empty pages to a PDF in the same run. Counters: pages per second and the peak resident memory
// of the run (VmHWM, reset before each run); a tenth of the list on the densest layout shows
// whether memory grows with the number of pages.
//
//   bin/bench_labels [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "logic/labels/LabelRenderer.h"
#include "logic/labels/ListFile.h"

namespace {

constexpr int kRows = 150000;

// A realistic list: road addresses with building details, names, phones, every third row with a
// delivery code, postcodes in both columns.
const labels::ListRows &bigList() {
    static const labels::ListRows list = [] {
        const char *const roads[] = {"서울특별시 강남구 테헤란로", "부산광역시 해운대구 센텀중앙로",
                                     "경기도 수원시 팔달구 효원로", "대전광역시 유성구 대학로", "광주광역시 동구 금남로"};
        labels::ListRows rows;
        rows.reserve(kRows);
        for (int i = 1; i <= kRows; ++i) {
            rows::AddressRow r;
            r[rows::kZip] = QStringLiteral("%1").arg(1000 + i * 7 % 63000, 5, 10, QLatin1Char('0'));
            r[rows::kOrigZip] = QStringLiteral("%1-%2").arg(100 + i % 900).arg(100 + i * 3 % 900);
            r[rows::kAddr1] = QString::fromUtf8(roads[i % 5]) + QStringLiteral(" %1").arg(1 + i % 500);
            r[rows::kAddr2] = QStringLiteral("행복아파트 %1동 %2호").arg(101 + i % 30).arg(101 + i % 900);
            r[rows::kRecipient] = QStringLiteral("홍길동%1").arg(i % 1000);
            r[rows::kPhone1] = QStringLiteral("02-%1-%2").arg(100 + i % 900).arg(1000 + i % 9000);
            r[rows::kPhone2] = QStringLiteral("010-%1-%2").arg(1000 + i % 9000).arg(1000 + i * 7 % 9000);
            if (i % 3 == 0) r[rows::kDeliveryCode] = QStringLiteral("%1-%2").arg(1100 + i % 50).arg(10 + i % 20);
            rows.append(r);
        }
        return rows;
    }();
    return list;
}

// A memory figure of /proc/self/status in MB ("VmHWM:" peak, "VmRSS:" now).
double memoryMb(const char *key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Resets the peak to the present resident memory and returns that.
double resetPeakMemory() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
    return memoryMb("VmRSS:");
}

// Pages per second, the peak resident memory and how far it rose above `startMb` during the run.
void report(benchmark::State &state, int pages, double startMb) {
    const double peak = memoryMb("VmHWM:");
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MB"] = peak;
    state.counters["growth_MB"] = peak - startMb;
}

int pagesFor(int layout, int rowCount) {
    const labels::LabelLayout &l = labels::layoutAt(layout);
    const int labelsOnPages = labels::lastLabelRow(rowCount, l.perBand);
    return (labelsOnPages + l.perSheet - 1) / l.perSheet;
}

// Baseline: the same number of A4 pages, nothing drawn on them.
void BM_EmptyPages(benchmark::State &state) {
    const int layout = static_cast<int>(state.range(0));
    const int pages = pagesFor(layout, static_cast<int>(state.range(1)));
    QTemporaryDir dir;
    bigList();
    const double startMb = resetPeakMemory();
    for (auto _ : state) {
        QPdfWriter writer(dir.filePath(QStringLiteral("empty.pdf")));
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        for (int page = 1; page < pages; ++page) writer.newPage();
        painter.end();
    }
    report(state, pages, startMb);
}

void BM_Labels(benchmark::State &state) {
    labels::LabelRun run;
    run.job.layoutIndex = static_cast<int>(state.range(0));
    run.settings.honorific = QStringLiteral("귀하");
    run.settings.topMm = 13;
    run.settings.leftMm = 5;
    labels::ListRows rows;
    const int count = static_cast<int>(state.range(1));
    for (int row = 1; row <= count; ++row) {
        rows::AddressRow r;
        for (int column = 1; column < rows::kAddrColumnCount; ++column) r[column] = bigList().cell(row, column);
        rows.append(r);
    }
    QTemporaryDir dir;
    labels::RenderResult result;
    const double startMb = resetPeakMemory();
    for (auto _ : state) {
        QString error;
        if (!labels::writeLabelsPdf(dir.filePath(QStringLiteral("labels.pdf")), rows, run, &result, &error))
            state.SkipWithError(error.toUtf8().constData());
    }
    report(state, result.pages, startMb);
}

// {layout, rows}: 8 = 27 labels a sheet, 0 = 6 labels a sheet.
BENCHMARK(BM_EmptyPages)->Args({8, kRows})->Args({0, kRows})->Args({8, kRows / 10})
    ->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Labels)->Args({8, kRows})->Args({0, kRows})->Args({8, kRows / 10})
    ->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
