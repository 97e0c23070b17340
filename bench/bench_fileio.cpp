// Import and export of a 150,000-row address list in text (CP949 and UTF-8) and .xlsx, each
// beside a plain baseline in the same run: reading or writing the same bytes in 1 MB pieces
// (as cat does), and for .xlsx inflating the worksheet part alone. BulkTextRead is a bulk run's
// reading (the count pass, then every record split), BulkLineEncode its result lines. `bench_fileio --peak` also
// reports the peak memory of an .xlsx import in a fresh process beside that of an idle one.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <vector>

#include "logic/base/Notifier.h"
#include "logic/bulk/BulkJob.h"
#include "logic/bulk/RecordSource.h"
#include "logic/bulk/ResultWriters.h"
#include "logic/fileio/Export.h"
#include "logic/fileio/DelimitedTextReader.h"
#include "logic/fileio/Import.h"
#include "logic/fileio/TextCount.h"
#include "logic/fileio/ZipPackage.h"

using namespace fileio;

namespace {

constexpr int kRows = 150000;

// Serves both as the row source the exporters read and as the import target loadList fills. Rows
// are numbered from 1 in cell and setRow, so row 1 is rows[0].
class ListInMemory : public rows::RowSource, public ImportTarget {
public:
    // Plain storage with no failure table or grid behind it, so an import measures reading and
    // splitting rather than any display work.
    std::vector<rows::AddressRow> rows;
    int rowCount() const override { return int(rows.size()); }
    QString cell(int row, int column) const override { return rows[size_t(row - 1)][column]; }
    // True whenever any row is held; the address column's contents are not checked.
    bool hasAddress1() const override { return !rows.empty(); }
    void clearFailures() override {}
    void clearRows() override { rows.clear(); }
    // Grows the list so the row fits. Setting row 5 on an empty list resizes it to 5, leaving rows
    // 1 to 4 default, then stores the cells at index 4.
    void setRow(int row, const rows::AddressRow &cells) override {
        if (row > int(rows.size())) rows.resize(size_t(row));
        rows[size_t(row - 1)] = cells;
    }
    void setRowCount(int count) override { rows.resize(size_t(count)); }
};

// Values cycle with i so lines differ without random numbers. At i = 42 the postcode is "00042" (i
// % 100000 padded to five digits) and the original postcode is "00042" ("0" plus i % 10000 padded
// to four). Hanja in the second address line makes the CP949 files carry more than Hangul.
ListInMemory makeList() {
    ListInMemory list;
    list.rows.resize(kRows);
    for (int i = 0; i < kRows; ++i) {
        rows::AddressRow &r = list.rows[size_t(i)];
        r[rows::kZip] = QStringLiteral("%1").arg(i % 100000, 5, 10, QLatin1Char('0'));
        r[rows::kOrigZip] = QStringLiteral("0%1").arg(i % 10000, 4, 10, QLatin1Char('0'));
        r[rows::kAddr1] = QStringLiteral("서울특별시 종로구 세종대로 %1").arg(i % 300);
        r[rows::kAddr2] = QStringLiteral("金敎 빌딩 %1호").arg(i % 900);
        r[rows::kRecipient] = QStringLiteral("홍길동");
        r[rows::kPhone1] = QStringLiteral("010-%1-5678").arg(i % 10000, 4, 10, QLatin1Char('0'));
        r[rows::kPhone2] = QStringLiteral("02-123-4567");
    }
    return list;
}

// Answers every question with yes and keeps quiet.
class YesNotifier : public Notifier {
public:
    void information(const QString &, const QString &) override {}
    void warning(const QString &, const QString &) override {}
    void error(const QString &, const QString &) override {}
    // A true answer lets any confirmation asked during export or import go ahead without a prompt.
    bool question(const QString &, const QString &) override { return true; }
};

// Members are built in declaration order. The temporary directory must come first because the
// three paths are taken from it, and the list must exist before the constructor exports it. The
// directory and its files go away when this object is destroyed.
struct Files {
    QTemporaryDir dir;
    ListInMemory list = makeList();
    QString cp949 = dir.filePath(QStringLiteral("list.txt"));
    QString utf8 = dir.filePath(QStringLiteral("list-utf8.txt"));
    QString xlsx = dir.filePath(QStringLiteral("list.xlsx"));
    // Writes the three inputs every import and plain-read benchmark uses: CP949 text, UTF-8 text
    // and an .xlsx of the same rows.
    Files() {
        YesNotifier quiet;
        exportText(AddressExportGrid(list), cp949, true, quiet);
        exportText(AddressExportGrid(list), utf8, true, quiet, TextEncoding::Utf8);
        exportSpreadsheet(AddressExportGrid(list), xlsx, QString(), quiet);
    }
};

// Built once, on first call, and shared by every benchmark. Callers reach it before their timed
// loop, so making the files is not measured.
Files &files() {
    static Files f;
    return f;
}

// The read floor: returns the byte count after reading the file in 1 MB pieces and doing nothing
// with them.
qint64 plainRead(const QString &path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    std::vector<char> buffer(1 << 20);
    qint64 total = 0, got = 0;
    while ((got = file.read(buffer.data(), qint64(buffer.size()))) > 0) total += got;
    return total;
}

// The first line is skipped as the header row. The six field columns sit one place lower in the
// spreadsheet than in the text files. The count is given as kRows rather than measured.
ImportSettings settingsFor(const QString &path, bool spreadsheet) {
    ImportSettings s;
    s.path = path;
    s.spreadsheet = spreadsheet;
    s.skipFirstLine = true;
    s.columns = spreadsheet ? std::array<int, 6>{2, 3, 4, 5, 6, 7} : std::array<int, 6>{3, 4, 5, 6, 7, 8};
    s.sheets = {0};
    s.previewColumns = 9;
    s.recordCount = kRows;
    return s;
}

// A fresh target per call means each iteration imports into an empty list. A row count other than
// kRows marks the run as failed.
void importOnce(const QString &path, bool spreadsheet, benchmark::State &state) {
    YesNotifier quiet;
    ListInMemory back;
    const LoadResult result = loadList(settingsFor(path, spreadsheet), back, quiet);
    if (result.rowsWritten != kRows) state.SkipWithError("rows lost");
    benchmark::DoNotOptimize(back.rows.data());
}

void BM_TextPlainRead(benchmark::State &state, bool utf8) {
    const QString path = utf8 ? files().utf8 : files().cp949;
    for (auto _ : state) benchmark::DoNotOptimize(plainRead(path));
}
void BM_TextImport(benchmark::State &state, bool utf8) {
    const QString path = utf8 ? files().utf8 : files().cp949;
    for (auto _ : state) importOnce(path, false, state);
}

// Breakdown of the import: lines decoded, then records split, without the grid.
void BM_TextLinesOnly(benchmark::State &state, bool utf8) {
    const QString path = utf8 ? files().utf8 : files().cp949;
    for (auto _ : state) {
        // Lines are decoded only, with no split into fields, to separate decoding cost from record
        // splitting.
        TextLineReader lines;
        lines.open(path);
        QString line;
        qint64 n = 0;
        while (lines.nextLine(line)) ++n;
        benchmark::DoNotOptimize(n);
    }
}
void BM_TextRecordsOnly(benchmark::State &state, bool utf8) {
    const QString path = utf8 ? files().utf8 : files().cp949;
    for (auto _ : state) {
        // The same files split on '|' into records, still without any grid.
        DelimitedTextReader reader(QLatin1Char('|'));
        reader.open(path);
        Record record;
        qint64 n = 0;
        while (reader.nextRecord(record)) ++n;
        benchmark::DoNotOptimize(n);
    }
}

// A bulk run's reading: the whole count pass, then every record split, without the engine.
void BM_BulkTextRead(benchmark::State &state, bool utf8) {
    bulk::BulkJob job;
    job.sourcePath = utf8 ? files().utf8 : files().cp949;
    job.kind = bulk::SourceKind::Text;
    job.delimiter = QLatin1Char('|');
    for (auto _ : state) {
        // The count pass reads the whole file once, then openSource reads it again record by
        // record. The two totals must agree, or the run is marked as failed.
        const TextCount count = countTextRecords(job.sourcePath, job.delimiter);
        bulk::OpenedSource opened = bulk::openSource(job);
        Record record;
        qint64 n = 0;
        while (opened.source->next(record)) ++n;
        if (n != count.records) state.SkipWithError("count differs");
        benchmark::DoNotOptimize(n);
    }
}

// A bulk run's result lines: each record's line encoded into the batch buffers, half of them
// failures.
void BM_BulkLineEncode(benchmark::State &state, bool utf8) {
    QTemporaryDir dir;
    bulk::ResultFiles sink;
    sink.open({dir.filePath(QStringLiteral("s.txt")), dir.filePath(QStringLiteral("f.txt"))},
              utf8 ? bulk::Encoding::Utf8 : bulk::Encoding::Cp949, false);
    // 1024 records from the list's first rows. Even indexes are found, with their postcode and
    // type 0. Odd ones fail, with type 3 and the first six characters of the address as postcode.
    // For example, index 1 is a failure.
    std::vector<bulk::Resolved> records(1024);
    for (size_t i = 0; i < records.size(); ++i) {
        const rows::AddressRow &row = files().list.rows[i];
        bulk::Resolved &r = records[i];
        r.items = {row[rows::kOrigZip], row[rows::kAddr1], row[rows::kAddr2], row[rows::kRecipient], row[rows::kPhone1], row[rows::kPhone2]};
        r.found = i % 2 == 0;
        r.postcode = r.found ? row[rows::kZip] : row[rows::kAddr1].left(6);
        r.type = r.found ? 0 : 3;
    }
    bulk::EncodedLines lines;
    // Sequence numbers keep climbing across iterations and never repeat: after two iterations the
    // last one is 2048.
    qint64 sequence = 0;
    for (auto _ : state) {
        // Emptying the buffers each iteration stops them growing, and nothing reaches disk, so
        // only encoding is timed.
        lines.clear();
        for (const bulk::Resolved &r : records) sink.encode(++sequence, r, lines);
        benchmark::DoNotOptimize(lines.size());
    }
    state.SetItemsProcessed(state.iterations() * qint64(records.size()));
}

void BM_TextPlainWrite(benchmark::State &state, bool utf8) {
    // The source bytes are read once, outside the loop, so only writing is timed.
    const QByteArray bytes = [&] {
        QFile f(utf8 ? files().utf8 : files().cp949);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const QString out = files().dir.filePath(QStringLiteral("plain.out"));
    for (auto _ : state) {
        QFile file(out);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // Writes in 1 MB pieces, the last one being what remains: a 2.5 MB file goes out as 1, 1
        // and 0.5 MB.
        for (qsizetype at = 0; at < bytes.size(); at += 1 << 20) file.write(bytes.constData() + at, std::min<qsizetype>(1 << 20, bytes.size() - at));
    }
}
void BM_TextExport(benchmark::State &state, bool utf8) {
    const QString out = files().dir.filePath(QStringLiteral("export.txt"));
    YesNotifier yes;
    for (auto _ : state)
        exportText(AddressExportGrid(files().list), out, true, yes, utf8 ? TextEncoding::Utf8 : TextEncoding::Cp949);
}

// Inflates only the worksheet part and counts its bytes. The callback returns true to keep the
// stream going, giving the floor under an .xlsx import.
void BM_XlsxUnzipSheet(benchmark::State &state) {
    for (auto _ : state) {
        ZipPackage zip;
        zip.open(files().xlsx);
        qint64 total = 0;
        zip.stream(QStringLiteral("xl/worksheets/sheet1.xml"), [&](const QByteArray &piece) {
            total += piece.size();
            return true;
        });
        benchmark::DoNotOptimize(total);
    }
}
void BM_XlsxImport(benchmark::State &state) {
    for (auto _ : state) importOnce(files().xlsx, true, state);
}
void BM_XlsxExport(benchmark::State &state) {
    const QString out = files().dir.filePath(QStringLiteral("export.xlsx"));
    YesNotifier yes;
    for (auto _ : state) exportSpreadsheet(AddressExportGrid(files().list), out, QString(), yes);
}

// Benchmarks run in this order. The first one calls files() and so builds the inputs.
BENCHMARK_CAPTURE(BM_TextPlainRead, cp949, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TextImport, cp949, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TextLinesOnly, cp949, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TextRecordsOnly, cp949, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BulkTextRead, cp949, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BulkTextRead, utf8, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BulkLineEncode, cp949, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BulkLineEncode, utf8, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TextPlainRead, utf8, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TextImport, utf8, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TextPlainWrite, cp949, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TextExport, cp949, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TextPlainWrite, utf8, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TextExport, utf8, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XlsxUnzipSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XlsxImport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XlsxExport)->Unit(benchmark::kMillisecond);

// On Linux ru_maxrss is the process's highest resident size so far, in kilobytes.
long peakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Child mode: import `path` (or nothing) and print the peak resident size in kB.
int runChild(const char *mode, const char *path) {
    // Any other child mode, such as --child-idle, imports nothing, so its peak is the idle
    // baseline. When rows are lost the child returns 1 and prints nothing.
    if (std::strcmp(mode, "--child-import") == 0) {
        YesNotifier quiet;
        ListInMemory back;
        loadList(settingsFor(QString::fromUtf8(path), true), back, quiet);
        if (back.rowCount() != kRows) return 1;
    }
    std::printf("%ld\n", peakKb());
    return 0;
}

// Runs this same program as a child and waits with no time limit. The child prints a single
// number, which is parsed here; empty output parses as 0.
long childPeak(const QString &mode, const QString &path) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {mode, path});
    child.waitForFinished(-1);
    return child.readAllStandardOutput().trimmed().toLong();
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // Child arguments are handled before benchmark::Initialize, so the benchmark library never
    // sees them. The prefix "--child-" is eight characters long.
    if (argc == 3 && std::strncmp(argv[1], "--child-", 8) == 0) return runChild(argv[1], argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "--peak") == 0) {
        // Each measurement runs in its own process so that neither peak includes the other's
        // memory or the parent's file building. Calling files() here writes the .xlsx before
        // either child starts.
        const long idle = childPeak(QStringLiteral("--child-idle"), files().xlsx);
        const long import = childPeak(QStringLiteral("--child-import"), files().xlsx);
        // Kilobytes divided by 1024 give megabytes: 204800 kB prints as 200.0 MB.
        std::printf("peak memory, .xlsx import of %d rows: %.1f MB (idle process: %.1f MB)\n", kRows,
                    double(import) / 1024.0, double(idle) / 1024.0);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
