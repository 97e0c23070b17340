// dorvanta-cli bulk: bulk mode's run from a terminal. A file gives the success and failure files
// in the output folder; "-" reads standard input and answers every line, a blank one included,
// with one line on standard output in input order, as it goes, so the command works inside a
// pipeline (Hadoop Streaming, Spark's RDD.pipe, a Dask bag: docs/scale-out.md).
#include <QDir>
#include <QElapsedTimer>
#include <QTime>
#include <cstdio>
#include <unistd.h>

#include "CommandLine.h"
#include "Commands.h"
#include "DataFolder.h"
#include "Terminal.h"
#include "logic/assign/PostcodeAssigner.h"
#include "logic/base/DataModule.h"
#include "logic/bulk/BulkRun.h"
#include "logic/bulk/BulkStartCheck.h"
#include "logic/bulk/InputCheck.h"
#include "logic/bulk/OrderedPipeline.h"
#include "logic/bulk/StreamSource.h"
#include "logic/fileio/Import.h"
#include "logic/fileio/TextCount.h"
#include "logic/fileio/Workbook.h"

namespace cli {
namespace {

// Each limit is one more than the count named in its refusal message in countRecords.
constexpr qint64 kMaxTextLines = 10'000'001;
constexpr qint64 kMaxSheetRows = 1'000'001;

// The job that runBulk or runStream reads, plus whether the input is standard input ("-").
struct BulkOptions {
    bulk::BulkJob job;
    bool fromStdin = false;
};

// Only "tab" or exactly one of | ; : , is accepted. "||" or an empty value is refused and leaves
// `delimiter` unchanged.
bool parseDelimiter(const QString &text, QChar &delimiter) {
    if (text == QStringLiteral("tab")) {
        delimiter = QLatin1Char('\t');
        return true;
    }
    if (text.size() != 1 || !QStringLiteral("|;:,").contains(text[0])) return false;
    delimiter = text[0];
    return true;
}

// Exactly six comma-separated numbers from 0 to 20 are accepted: "1,2,0,4,5,6" passes, while five
// numbers or a 21 are refused.
bool parseColumns(const QString &text, std::array<int, bulk::ItemCount> &columns) {
    const QStringList pieces = text.split(QLatin1Char(','));
    if (pieces.size() != bulk::ItemCount) return false;
    for (int i = 0; i < bulk::ItemCount; ++i) {
        bool ok = false;
        const int value = pieces[i].trimmed().toInt(&ok);
        if (!ok || value < 0 || value > 20) return false;
        columns[size_t(i)] = value;
    }
    return true;
}

// `value` is written even when refused; a negative number or non-numeric text returns false.
bool parseNumber(const QString &text, int &value) {
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= 0;
}

// Reads the options into `o`; false after the usage error.
bool readOptions(const QStringList &args, BulkOptions &o, CommandLine &line) {
    bulk::BulkJob &job = o.job;
    // The defaults are set before parsing, so a --columns option overwrites them.
    job.columns = {1, 2, 3, 4, 5, 6};
    line.flag("--skip-first", job.skipFirstLine)
        .flag("--skip-blank", job.skipBlankLines)
        .value("--out", "폴더", job.saveFolder)
        .value("--delimiter", "구분자", [&](const QString &v) { return parseDelimiter(v, job.delimiter); },
               "--delimiter 에는 \"|\", \";\", \":\", \",\", tab 중 하나를 적어 주세요.")
        .value("--columns", "열 번호", [&](const QString &v) { return parseColumns(v, job.columns); },
               "--columns 에는 쉼표로 나눈 여섯 개의 열 번호(0 은 없음, 최대 20)를 적어 주세요.")
        .value("--threads", "스레드 수", [&](const QString &v) { return parseNumber(v, job.threads); },
               "--threads 에는 0 이상의 수를 적어 주세요(0 은 코어마다 하나).");
    if (!line.parse(args)) return false;
    if (line.words().size() != 1) {
        line.usageError(QStringLiteral("입력 파일을 하나 적어 주세요(표준 입력은 -)."));
        return false;
    }
    o.fromStdin = line.words()[0] == QStringLiteral("-");
    // On standard input each blank line gets an answer line of its own, so skipping blanks would
    // break the one-line-per-input-line order.
    if (o.fromStdin && job.skipBlankLines) {
        line.usageError(QStringLiteral("--skip-blank 은 파일에만 씁니다. 표준 입력의 빈 줄에는 \"빈 줄\" 줄로 답합니다."));
        return false;
    }
    job.sourcePath = line.words()[0];
    job.kind = bulk::sourceKindOf(job.sourcePath);
    // --out is required only for a file run. A folder name of blanks alone counts as missing.
    if (!o.fromStdin && job.saveFolder.trimmed().isEmpty()) {
        line.usageError(QStringLiteral("--out 에 결과 파일을 저장할 폴더를 적어 주세요."));
        return false;
    }
    return true;
}

// The record count as the set-up window finds it; -1 with a message when the input is refused.
// `leftAfterBlank`: the records a blank line leaves out of a text run without --skip-blank.
qint64 countRecords(const bulk::BulkJob &job, qint64 &leftAfterBlank) {
    // With --skip-blank the count runs past blank lines. Otherwise it stops at the first blank,
    // and leftAfterBlank keeps the records after it.
    if (job.kind == bulk::SourceKind::Text) {
        const fileio::TextCount count = fileio::countTextRecords(job.sourcePath, job.delimiter);
        const qint64 lines = count.total(job.skipBlankLines ? fileio::BlankLines::Skip : fileio::BlankLines::Stop);
        leftAfterBlank = job.skipBlankLines ? 0 : count.afterBlank;
        if (lines > kMaxTextLines) err(QStringLiteral("텍스트파일은 최대 1,000만건 까지 가능합니다."));
        return lines > kMaxTextLines ? -1 : lines;
    }
    // For a spreadsheet only the first sheet's used rows count. An unreadable book or one with no
    // sheets gives 0 rows, not a refusal.
    fileio::WorkbookStatus status{};
    const auto book = fileio::openWorkbook(job.sourcePath, status);
    const qint64 rows = book && !book->sheets().isEmpty() ? book->sheets()[0].usedRows : 0;
    if (rows > kMaxSheetRows) err(QStringLiteral("엑셀 프로그램은 최대 100만건 까지 가능합니다."));
    return rows > kMaxSheetRows ? -1 : rows;
}

QString elapsedText(qint64 ms) {
    // QTime wraps at midnight: 90,061,000 ms (25 h 1 min 1 s) shows as "01:01:01".
    return QTime(0, 0).addMSecs(ms).toString(QStringLiteral("hh:mm:ss"));
}

// The end-of-run counts, as the result panel shows them.
QStringList summary(const bulk::BulkEnd &end, qint64 ms, bulk::RunInput input) {
    const bulk::BulkCounters &c = end.counters;
    QStringList lines{QStringLiteral("전체: %1 건").arg(c.processed), QStringLiteral("변환: %1 건").arg(c.succeeded),
                      QStringLiteral("실패: %1 건").arg(c.failed)};
    if (c.blankLines > 0) lines << QStringLiteral("빈 줄: %1 건").arg(c.blankLines);
    // One line per failure type from 1 to kFailureTypes. typeCount is indexed by the type number
    // itself, so index 0 is not shown here.
    for (int type = 1; type <= assign::kFailureTypes; ++type)
        lines << QStringLiteral("유형%1: %2 건 %3")
                     .arg(type)
                     .arg(c.typeCount[size_t(type)])
                     .arg(assign::failureTypeCaption(type));
    lines << QStringLiteral("처리시간 : ") + elapsedText(ms);
    if (end.stopped) lines << QStringLiteral("중지되었습니다.");
    return lines + bulk::keptBytesTexts(end, input);
}

bulk::BulkHooks progressHooks(qint64 &shown) {
    bulk::BulkHooks hooks;
    // Progress is drawn only when standard error is a terminal. Otherwise the hooks are left empty
    // and `shown` stays -1.
    if (!::isatty(STDERR_FILENO)) return hooks;
    hooks.progress = [&shown](qint64 done, qint64 total) {
        std::fprintf(stderr, "\r%lld/%lld", static_cast<long long>(done), static_cast<long long>(total));
        std::fflush(stderr);
        // `shown` records that a "\r" progress line was drawn, so runFiles ends it with a newline.
        shown = done;
    };
    return hooks;
}

int runFiles(BulkOptions &o, TdmMain &dm) {
    qint64 leftAfterBlank = 0;
    o.job.totalCount = countRecords(o.job, leftAfterBlank);
    // A refused count exits with 1 before the output folder is created.
    if (o.job.totalCount < 0) return kNothing;
    // mkpath also creates missing parent folders and succeeds when the folder already exists.
    if (!QDir().mkpath(o.job.saveFolder)) {
        err(QStringLiteral("결과 폴더를 만들 수 없습니다: ") + o.job.saveFolder);
        return kNothing;
    }
    qint64 shown = -1;
    QElapsedTimer timer;
    timer.start();
    const bulk::BulkEnd end = bulk::runBulk(o.job, dm, progressHooks(shown));
    if (shown >= 0) std::fputs("\n", stderr);
    // An errorText ends the run without a summary. A dbError is only reported, and the summary
    // still follows.
    if (!end.errorText.isEmpty()) {
        err(end.errorText);
        return kNothing;
    }
    if (!end.dbError.isEmpty()) err(QStringLiteral("DB 에러!!: ") + end.dbError);
    for (const QString &line : summary(end, timer.elapsed(), bulk::RunInput::File)) out(line);
    if (leftAfterBlank > 0) out(fileio::leftAfterBlankText(leftAfterBlank));
    const bulk::ResultPaths paths = bulk::resultPaths(o.job);
    out(QStringLiteral("성공 파일: ") + paths.success);
    out(QStringLiteral("실패 파일: ") + paths.failure);
    // The damage check runs after the result paths are printed, and it turns a finished run into
    // exit code 1.
    const QString damaged = bulk::inputDamageText(end, o.job.sourcePath);
    if (!damaged.isEmpty()) {
        err(damaged);
        return kNothing;
    }
    return kFound;
}

int runStream(BulkOptions &o, TdmMain &dm) {
    bulk::StreamSource source(STDIN_FILENO, o.job.delimiter, o.job.skipFirstLine);
    // The source's start result is checked before anything is written to standard output.
    const QString refused = bulk::inputRefusedText(source.start(), QString());
    if (!refused.isEmpty()) {
        err(refused);
        return kNothing;
    }
    bulk::StreamSink sink(stdout);
    bulk::RunPlan plan;
    plan.rules.columns = o.job.columns;
    plan.rules.textRun = true;
    plan.threads = bulk::resolvingThreads(o.job.threads);
    QElapsedTimer timer;
    timer.start();
    // The hooks are empty, so a stream run draws no progress line.
    const bulk::BulkEnd end = bulk::runRecords(source, sink, plan, dm, {});
    if (!end.dbError.isEmpty()) err(QStringLiteral("DB 에러!!: ") + end.dbError);
    // The summary goes to standard error so that standard output carries only answer lines. A
    // stream run always exits 0, even when records failed.
    for (const QString &line : summary(end, timer.elapsed(), bulk::RunInput::StandardInput)) err(line);
    return kFound;
}

}  // namespace

int runBulk(const QStringList &args) {
    BulkOptions o;
    CommandLine line;
    if (!readOptions(args, o, line)) return kUsage;
    TdmMain dm(line.dataDir());
    // The data is opened before choosing file or stream mode, and a data failure gives the usage
    // exit code 2.
    if (!openData(dm, DataUse::Both)) return kUsage;
    return o.fromStdin ? runStream(o, dm) : runFiles(o, dm);
}

}  // namespace cli
