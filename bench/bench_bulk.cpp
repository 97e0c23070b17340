// Bulk runs over generated customer lists on the national-shape data set, each beside baselines
// measured in the same run:
//
//   WcL                  `wc -l` of the same file: the I/O floor
//   BareEngine/threads:N Kestrion_ParseAddress alone on the same addresses (cleaned of bracketed notes
//                        as the first attempt asks, CP949 ready), one call each, spread over N
//                        threads: the engine's own throughput
//   BulkRun/threads:N    the whole bulk run (read, two attempts, ordered writing of both files)
//
// N is every core and 1. records/s is over wall-clock time (the threads run in parallel),
// records/cpu_s over the process's CPU time (every thread; steadier on a shared machine), each the
// best of two interleaved rounds. After the benchmarks, peak memory (VmHWM of a fresh child process
// per run, reset once the engine has loaded) of an idle process, of the 100,000-line run
// and of the .xlsx run (100,001 rows); `--big` adds the 10,000,001-line file and the 1,000,001-row
// .xlsx (minutes, and about 1 GB of disk). Records hold a realistic mix: clean road and lot
// addresses, bracketed notes, missing provinces, APT/@ spellings, split road names, unknown numbers
// and roads.
// Data: a folder holding ZipDB/ and db/telvora.db, $KESTRION_BENCH_DATA or the first one under
// build/bench-build (bench/build_bench.sh SCALE makes it); the lists go beside it in bulk-lists/.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <ctime>
#include <thread>
#include <vector>
#include <xlsxwriter.h>

#include "BenchDataDir.h"
#include "BenchRandom.h"
#include "LibKestrionPost.h"
#include "logic/assign/CleanupRules.h"
#include "logic/base/Cp949.h"
#include "logic/base/DataModule.h"
#include "logic/base/EngineStart.h"
#include "logic/bulk/BulkRun.h"

namespace {

constexpr qint64 kSmallLines = 100'000;
constexpr qint64 kBigLines = 10'000'001;
constexpr qint64 kSmallRows = 100'001;
constexpr qint64 kBigRows = 1'000'001;

struct Building {
    QString si, sgg, emd, ri, road, name;
    int main, sub, lot, lotSub;
};

struct Setup {
    QString dataDir, listDir;
    std::unique_ptr<TdmMain> dm;
    std::vector<Building> buildings;
    std::vector<QByteArray> addresses;  // the joined address of each record of the small file
    std::map<std::string, double> best;
} g;

QString number(int main, int sub) {
    return QString::number(main) + (sub ? u'-' + QString::number(sub) : QString());
}

// One customer record "이름|주소1|주소2|전화1|전화2" in the mix's proportions.
QStringList mixRecord(const Building &b, Lcg &rng, qint64 i) {
    const QString area = b.sgg.isEmpty() ? b.si : b.si + u' ' + b.sgg;
    const QString town = b.emd.endsWith(u'읍') || b.emd.endsWith(u'면') ? b.emd + u' ' : QString();
    const QString road = area + u' ' + town + b.road + u' ' + number(b.main, b.sub);
    const QString detail = QString::number(101 + rng.next(9)) + QStringLiteral("동 ") +
                           QString::number(100 * (1 + rng.next(20)) + 1 + rng.next(4)) + u'호';
    QString addr1, addr2;
    const int kind = rng.next(100);
    if (kind < 35) {
        addr1 = road;
        addr2 = rng.next(2) ? detail : QString();
    } else if (kind < 50) {
        addr1 = area + u' ' + b.emd + (b.ri.isEmpty() ? QString() : u' ' + b.ri) + u' ' + number(b.lot, b.lotSub);
    } else if (kind < 60) {
        addr1 = road + QStringLiteral(" (") + b.emd + (b.name.isEmpty() ? QString() : u',' + b.name) + u')';
        addr2 = detail;
    } else if (kind < 70 && !b.sgg.isEmpty()) {
        addr1 = b.sgg + u' ' + town + b.road + u' ' + number(b.main, b.sub);  // no province
        addr2 = detail;
    } else if (kind < 78) {
        QString name = b.name.isEmpty() ? b.emd + QStringLiteral("아파트") : b.name;
        addr1 = road + u' ' + name.replace(QStringLiteral("아파트"), rng.next(2) ? QStringLiteral("APT") : QStringLiteral("@"));
        addr2 = detail;
    } else if (kind < 86) {
        addr1 = area + u' ' + town + b.road.left(b.road.size() - 1) + u' ' + b.road.right(1) + u' ' + number(b.main, b.sub);
    } else if (kind < 93) {
        addr1 = area + u' ' + town + b.road + u' ' + QString::number(b.main + 5000);  // no such number
        addr2 = detail;
    } else {
        addr1 = area + u' ' + b.road.left(1) + QStringLiteral("없는로 ") + QString::number(b.main);
    }
    const QString phone = QStringLiteral("010-%1-%2").arg(1000 + rng.next(9000)).arg(1000 + rng.next(9000));
    return {QStringLiteral("고객%1").arg(i), addr1, addr2, phone, rng.next(3) ? QString() : QStringLiteral("02-555-0101")};
}

const Building &pick(Lcg &rng) {
    return g.buildings[size_t(rng.next(int(g.buildings.size())))];
}

// A CP949 text list of `lines` records; written once, kept for later runs.
QString textList(qint64 lines) {
    const QString path = g.listDir + QStringLiteral("/list-%1.txt").arg(lines);
    if (QFileInfo::exists(path + QStringLiteral(".done"))) return path;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    Lcg rng;
    QByteArray buffer;
    for (qint64 i = 1; i <= lines; ++i) {
        buffer += cp949::encode(mixRecord(pick(rng), rng, i).join(u'|'));
        buffer += "\r\n";
        if (buffer.size() > (1 << 20)) {
            out.write(buffer);
            buffer.clear();
        }
    }
    out.write(buffer);
    out.close();
    QFile(path + QStringLiteral(".done")).open(QIODevice::WriteOnly);
    return path;
}

// The same records as an .xlsx of `rows` rows (libxlsxwriter, constant-memory mode).
QString xlsxList(qint64 rows) {
    const QString path = g.listDir + QStringLiteral("/list-%1.xlsx").arg(rows);
    if (QFileInfo::exists(path + QStringLiteral(".done"))) return path;
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = nullptr;
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    Lcg rng;
    for (qint64 r = 0; r < rows; ++r) {
        const QStringList cells = mixRecord(pick(rng), rng, r + 1);
        for (int c = 0; c < cells.size(); ++c)
            if (!cells[c].isEmpty())
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), cells[c].toUtf8().constData(), nullptr);
    }
    if (workbook_close(book) != LXW_NO_ERROR) return {};
    QFile(path + QStringLiteral(".done")).open(QIODevice::WriteOnly);
    return path;
}

bulk::BulkJob jobFor(const QString &path, qint64 total, int threads) {
    bulk::BulkJob job;
    job.sourcePath = path;
    job.kind = bulk::sourceKindOf(path);
    job.saveFolder = g.listDir + QStringLiteral("/out");
    job.columns = {0, 2, 3, 1, 4, 5};
    job.totalCount = total;
    job.threads = threads;
    return job;
}

bool startData(const QString &dir) {
    g.dm = std::make_unique<TdmMain>(dir);
    return g.dm->openDatabase() && StartEngine(g.dm->dataDir()) && WaitForEngine(600000);
}

bool prepare() {
    g.dataDir = largerDataDir();
    if (g.dataDir.isEmpty()) {
        std::fprintf(stderr, "bench_bulk: no data set with db/telvora.db (bench/build_bench.sh SCALE)\n");
        return false;
    }
    g.listDir = QDir(g.dataDir + QStringLiteral("/../bulk-lists")).absolutePath();
    QDir().mkpath(g.listDir + QStringLiteral("/out"));
    if (!startData(g.dataDir)) return false;
    QSqlQuery q = g.dm->exec(QStringLiteral(
        "SELECT SI_NM, IFNULL(SGG_NM, ''), EMD_NM, IFNULL(RI_NM, ''), RD_NM, BD_MA_SN, BD_SB_SN, LNDN_MA_SN, "
        "LNDN_SB_SN, IFNULL(DISPLAY_WORD, '') FROM PICMT0885 WHERE UDRGRND_YN = '0' AND MT_YN = '0'"));
    while (q.next())
        g.buildings.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                               q.value(3).toString(), q.value(4).toString(), q.value(9).toString(),
                               q.value(5).toInt(), q.value(6).toInt(), q.value(7).toInt(), q.value(8).toInt()});
    if (g.buildings.empty()) return false;
    Lcg rng;
    for (qint64 i = 1; i <= kSmallLines; ++i) {
        const QStringList r = mixRecord(pick(rng), rng, i);
        g.addresses.push_back(cp949::encode(assign::cleanBrackets(r[2].isEmpty() ? r[1] : r[1] + u' ' + r[2])));
    }
    std::printf("data: %s, %zu buildings; lists in %s\n", qPrintable(g.dataDir), g.buildings.size(),
                qPrintable(g.listDir));
    return !textList(kSmallLines).isEmpty();
}

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Wall time and the process's CPU time (every thread) of one iteration.
class Clock {
public:
    Clock() : cpu0_(processCpuSeconds()) { wall_.start(); }
    double wall() const { return double(wall_.nsecsElapsed()) * 1e-9; }
    double cpu() const { return processCpuSeconds() - cpu0_; }

private:
    QElapsedTimer wall_;
    double cpu0_;
};

// Keeps the best wall and CPU time per benchmark (the machine is shared: the best round is the
// least disturbed one).
void note(benchmark::State &state, const std::string &name, const Clock &clock, qint64 records) {
    const double wall = clock.wall(), cpu = clock.cpu();
    state.SetIterationTime(wall);
    for (const auto &[key, seconds] : {std::pair{name, wall}, std::pair{name + ".cpu", cpu}}) {
        auto it = g.best.find(key);
        if (it == g.best.end() || seconds < it->second) g.best[key] = seconds;
    }
    state.counters["records/s"] = double(records) / g.best[name];
    state.counters["records/cpu_s"] = double(records) / g.best[name + ".cpu"];
}

int threadsOf(int arg) {
    return arg > 0 ? arg : std::max(1, std::thread::hardware_concurrency() > 0 ? int(std::thread::hardware_concurrency()) : 1);
}

void bmWcL(benchmark::State &state) {
    const QString path = textList(kSmallLines);
    for (auto _ : state) {
        Clock clock;
        QProcess wc;
        wc.start(QStringLiteral("wc"), {QStringLiteral("-l"), path});
        wc.waitForFinished(-1);
        note(state, "WcL", clock, kSmallLines);
    }
}

void bmBareEngine(benchmark::State &state) {
    const int threads = threadsOf(int(state.range(0)));
    std::vector<int> found(static_cast<size_t>(threads));
    for (auto _ : state) {
        Clock clock;
        std::vector<std::thread> pool;
        for (int k = 0; k < threads; ++k)
            pool.emplace_back([&, k] {
                std::array<char, 1024> out{};
                int type = 0;
                found[size_t(k)] = 0;
                for (size_t i = size_t(k); i < g.addresses.size(); i += size_t(threads)) {
                    out.fill(0);
                    found[size_t(k)] += Kestrion_ParseAddress(g.addresses[i].constData(), out.data(), &type) == 0;
                }
            });
        for (std::thread &th : pool) th.join();
        note(state, "BareEngine/" + std::to_string(threads), clock, kSmallLines);
    }
    int total = 0;
    for (const int f : found) total += f;
    state.counters["found_%"] = 100.0 * total / double(kSmallLines);
}

void bmBulkRun(benchmark::State &state) {
    const int threads = threadsOf(int(state.range(0)));
    bulk::BulkEnd end;
    for (auto _ : state) {
        Clock clock;
        end = bulk::runBulk(jobFor(textList(kSmallLines), kSmallLines, threads), *g.dm, {});
        note(state, "BulkRun/" + std::to_string(threads), clock, end.counters.processed);
    }
    state.counters["found_%"] = 100.0 * double(end.counters.succeeded) / double(end.counters.processed);
}

// A "VmHWM:" or "VmRSS:" figure of this process in kB.
long statusKb(const char *field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(int(std::strlen(field))).trimmed().split(' ').first().toLong();
    return -1;
}

// Child mode: loads the data, resets the high-water mark (the engine's load peak is not the
// run's), runs `path` (unless "idle") and prints "peak_kB seconds records loaded_kB".
int runChild(const QString &dataDir, const QString &path, qint64 total) {
    if (!startData(dataDir)) return 1;
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (reset.open(QIODevice::WriteOnly)) reset.write("5");
    reset.close();
    const long loaded = statusKb("VmRSS:");
    QElapsedTimer t;
    t.start();
    qint64 records = 0;
    if (path != QStringLiteral("idle")) {
        g.listDir = QFileInfo(path).absolutePath();
        records = bulk::runBulk(jobFor(path, total, 0), *g.dm, {}).counters.processed;
    }
    std::printf("%ld %.3f %lld %ld\n", statusKb("VmHWM:"), double(t.nsecsElapsed()) * 1e-9,
                static_cast<long long>(records), loaded);
    g.dm.reset();
    return 0;
}

struct ChildRun {
    double peakMb = 0, seconds = 0;
    qint64 records = 0;
    double loadedMb = 0;  // resident size once the engine has loaded, before the run
};

ChildRun child(const QString &path, qint64 total) {
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--child"), g.dataDir, path, QString::number(total)});
    p.waitForFinished(-1);
    const QStringList parts = QString::fromUtf8(p.readAllStandardOutput()).simplified().split(u' ');
    if (parts.size() != 4) return {};
    return {parts[0].toDouble() / 1024.0, parts[1].toDouble(), parts[2].toLongLong(), parts[3].toDouble() / 1024.0};
}

double wcSeconds(const QString &path) {
    QElapsedTimer t;
    t.start();
    QProcess wc;
    wc.start(QStringLiteral("wc"), {QStringLiteral("-l"), path});
    wc.waitForFinished(-1);
    return double(t.nsecsElapsed()) * 1e-9;
}

void memoryReport(bool big) {
    const ChildRun idle = child(QStringLiteral("idle"), 0);
    std::printf("\npeak memory of a fresh process once the engine has loaded (VmHWM reset after the load),\n"
                "and the run's growth over the loaded process, all threads:\n");
    std::printf("  %-28s %8.1f MB\n", "idle, engine loaded", idle.peakMb);
    const auto line = [&](const char *what, const QString &path, qint64 total) {
        if (path.isEmpty()) return;
        const ChildRun r = child(path, total);
        std::printf("  %-28s %8.1f MB  %5.3fx idle  +%6.1f MB  %7.1f s  %8.0f records/s  (%lld records)\n", what,
                    r.peakMb, r.peakMb / idle.peakMb, r.peakMb - r.loadedMb, r.seconds, double(r.records) / r.seconds,
                    static_cast<long long>(r.records));
        if (path.endsWith(QStringLiteral(".txt")))
            std::printf("  %-28s %8s     wc -l %.2f s: the run takes %.1fx the I/O floor\n", "", "", wcSeconds(path),
                        r.seconds / wcSeconds(path));
    };
    line("text, 100,000 lines", textList(kSmallLines), kSmallLines);
    if (big) line("text, 10,000,001 lines", textList(kBigLines), kBigLines);
    line(big ? ".xlsx, 1,000,001 rows" : ".xlsx, 100,001 rows", xlsxList(big ? kBigRows : kSmallRows),
         big ? kBigRows : kSmallRows);
}

void summary() {
    const auto best = [](const std::string &n) { return g.best.count(n) ? g.best[n] : 0.0; };
    const int all = threadsOf(0);
    std::printf("\nwall time, best of the rounds, %lld records:\n", static_cast<long long>(kSmallLines));
    for (const int threads : {all, 1}) {
        const std::string bare = "BareEngine/" + std::to_string(threads), run = "BulkRun/" + std::to_string(threads);
        if (best(bare) <= 0 || best(run) <= 0) continue;
        std::printf("  %d thread(s): bulk run %8.0f records/s, bare engine %8.0f records/s: %3.0f %% of the engine"
                    " (per CPU second: %8.0f and %8.0f, %3.0f %%)\n",
                    threads, kSmallLines / best(run), kSmallLines / best(bare), 100.0 * best(bare) / best(run),
                    kSmallLines / best(run + ".cpu"), kSmallLines / best(bare + ".cpu"),
                    100.0 * best(bare + ".cpu") / best(run + ".cpu"));
    }
    if (best("WcL") > 0 && best("BulkRun/" + std::to_string(all)) > 0)
        std::printf("  wc -l %.3f s; the bulk run on all threads takes %.1fx that\n", best("WcL"),
                    best("BulkRun/" + std::to_string(all)) / best("WcL"));
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0)
        return runChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QByteArray(argv[4]).toLongLong());
    bool big = false;
    int rounds = 2;
    for (int i = 1; i < argc;) {
        const bool isBig = std::strcmp(argv[i], "--big") == 0;
        const bool isRounds = std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc;
        if (!isBig && !isRounds) {
            ++i;
            continue;
        }
        if (isBig) big = true;
        if (isRounds) rounds = std::max(1, std::atoi(argv[i + 1]));
        const int used = isRounds ? 2 : 1;
        std::memmove(argv + i, argv + i + used, sizeof(char *) * size_t(argc - i - used + 1));
        argc -= used;
    }
    benchmark::Initialize(&argc, argv);
    if (!prepare()) return 1;
    using Bench = void (*)(benchmark::State &);
    for (int round = 1; round <= rounds; ++round) {
        const std::string suffix = "/round:" + std::to_string(round);
        const std::pair<std::string, Bench> kinds[] = {{"WcL", bmWcL}, {"BareEngine", bmBareEngine}, {"BulkRun", bmBulkRun}};
        for (const auto &[name, fn] : kinds) {
            auto *b = benchmark::RegisterBenchmark((name + suffix).c_str(), fn);
            if (name != "WcL") b->ArgName("threads")->Arg(0)->Arg(1);
            b->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    summary();
    std::fflush(stdout);
    memoryReport(big);
    g.dm.reset();
    return 0;
}
