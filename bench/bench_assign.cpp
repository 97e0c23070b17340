// The workbench's postcode assignment over a 150,000-row list, next to the bare engine on the
// same addresses in the same run. The list is drawn from the data set's own buildings with a
// realistic mix: clean road and lot addresses, bracketed notes, missing provinces, APT/@ spellings,
// split road names, and addresses that fail (unknown numbers and roads).
//
//   AssignRun            the whole run: worker thread, batched results applied to the workbench's
//                        tables on this thread, the result counts (what the 우편번호 부여 button does)
//   AssignRoutine        assignPostcode alone, one thread
//   BareEngine           Kestrion_ParseAddress alone on the same addresses (CP949 ready)
//   AssignBreakdown      the routine's steps timed apart (thread CPU time per step): the share of the
//                        second attempt and of completeProvince (a cold cache, as in a run)
// Times are the process's CPU time over all threads (the machine is shared), so the run's worker
// and window threads both count; "rows/s" is the list over the best iteration.
// Data: a folder holding ZipDB/ and db/telvora.db, $KESTRION_BENCH_DATA or the first one under
// build/bench-build (bench/build_bench.sh SCALE makes it).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QSqlQuery>
#include <array>
#include <cstdio>
#include <ctime>
#include <map>
#include <vector>

#include "BenchDataDir.h"
#include "BenchRandom.h"
#include "logic/base/Cp949.h"
#include "logic/base/DataModule.h"
#include "logic/base/EngineStart.h"
#include "LibKestrionPost.h"
#include "logic/assign/AnsiBytes.h"
#include "logic/assign/AssignmentRun.h"
#include "logic/assign/CleanupRules.h"
#include "logic/assign/PostcodeAssigner.h"
#include "logic/assign/ProvinceLookup.h"
#include "logic/rows/AddressRow.h"
#include "logic/workbench/AddressTable.h"
#include "logic/workbench/FailureTable.h"
#include "logic/workbench/WorkbenchGrids.h"

namespace {

constexpr int kListRows = 150000;

struct Row {
    QString addr1, addr2;
};

struct Setup {
    std::unique_ptr<TdmMain> dm;
    std::vector<Row> list;
    std::vector<QByteArray> cp949;  // the joined address of each row, for the bare engine
    std::map<std::string, double> bestSeconds;
} g;

struct Building {
    QString si, sgg, emd, ri, road, name;
    int main, sub, lot, lotSub;
};

std::vector<Building> buildings(TdmMain &dm) {
    std::vector<Building> all;
    QSqlQuery q =
        dm.exec(QStringLiteral("SELECT SI_NM, IFNULL(SGG_NM, ''), EMD_NM, IFNULL(RI_NM, ''), RD_NM, "
                               "BD_MA_SN, BD_SB_SN, LNDN_MA_SN, LNDN_SB_SN, IFNULL(DISPLAY_WORD, '') "
                               "FROM PICMT0885 WHERE UDRGRND_YN = '0' AND MT_YN = '0'"));
    while (q.next())
        all.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                       q.value(4).toString(), q.value(9).toString(), q.value(5).toInt(), q.value(6).toInt(),
                       q.value(7).toInt(), q.value(8).toInt()});
    return all;
}

QString number(int main, int sub) {
    return QString::number(main) + (sub ? u'-' + QString::number(sub) : QString());
}

// One list row in the mix's proportions.
Row mixRow(const Building &b, Lcg &rng) {
    const QString area = b.sgg.isEmpty() ? b.si : b.si + u' ' + b.sgg;
    // A road in a 읍 or 면 is written under it.
    const QString town = b.emd.endsWith(u'읍') || b.emd.endsWith(u'면') ? b.emd + u' ' : QString();
    const QString road = area + u' ' + town + b.road + u' ' + number(b.main, b.sub);
    const QString detail = QString::number(101 + rng.next(9)) + QStringLiteral("동 ") +
                           QString::number(100 * (1 + rng.next(20)) + 1 + rng.next(4)) + u'호';
    const int kind = rng.next(100);
    if (kind < 35) return {road, rng.next(2) ? detail : QString()};
    if (kind < 50) {
        const QString place = b.emd + (b.ri.isEmpty() ? QString() : u' ' + b.ri);
        return {
            area + u' ' + place + u' ' + number(b.lot, b.lotSub) + (rng.next(3) ? QString() : QStringLiteral("번지")),
            {}};
    }
    if (kind < 60)
        return {road + QStringLiteral(" (") + b.emd + (b.name.isEmpty() ? QString() : u',' + b.name) + u')', detail};
    if (kind < 70 && !b.sgg.isEmpty()) return {b.sgg + u' ' + town + b.road + u' ' + number(b.main, b.sub), detail};
    if (kind < 78) {
        QString name = b.name.isEmpty() ? b.emd + QStringLiteral("아파트") : b.name;
        name.replace(QStringLiteral("아파트"), rng.next(2) ? QStringLiteral("APT") : QStringLiteral("@"));
        return {road + u' ' + name, detail};
    }
    if (kind < 86) {  // a blank inside the road name
        const QString split = b.road.left(b.road.size() - 1) + u' ' + b.road.right(1);
        return {area + u' ' + town + split + u' ' + number(b.main, b.sub), {}};
    }
    if (kind < 93) return {area + u' ' + town + b.road + u' ' + QString::number(b.main + 5000), detail};
    return {area + u' ' + b.road.left(1) + QStringLiteral("없는로 ") + QString::number(b.main), {}};
}

bool prepare() {
    const QString dir = largerDataDir();
    if (dir.isEmpty()) {
        std::fprintf(stderr, "bench_assign: no data set with db/telvora.db (bench/build_bench.sh SCALE)\n");
        return false;
    }
    g.dm = std::make_unique<TdmMain>(dir);
    if (!g.dm->openDatabase() || !StartEngine(g.dm->dataDir()) || !WaitForEngine(600000)) return false;
    const std::vector<Building> all = buildings(*g.dm);
    if (all.empty()) return false;
    Lcg rng;
    for (int i = 0; i < kListRows; ++i) {
        g.list.push_back(mixRow(all[static_cast<size_t>(rng.next(static_cast<int>(all.size())))], rng));
        const QString joined = assign::joinAddress(g.list.back().addr1, g.list.back().addr2);
        g.cp949.push_back(cp949::encode(assign::cleanBrackets(joined)));
    }
    std::printf("data: %s, %zu buildings; list: %d rows\n", qPrintable(dir), all.size(), kListRows);
    return true;
}

// gridAddr and gridError as the workbench holds them.
struct Tables {
    workbench::AddressTable addresses;
    workbench::FailureTable failures{addresses};
};

class Grids : public Tables, public workbench::WorkbenchGrids {
public:
    Grids() : WorkbenchGrids(addresses, failures, [this](const assign::ResultCounts &c) { counts = c; }) {
        std::vector<rows::AddressRow> list(g.list.size());
        for (size_t r = 0; r < list.size(); ++r) {
            list[r][rows::kAddr1] = g.list[r].addr1;
            list[r][rows::kAddr2] = g.list[r].addr2;
        }
        addresses.replaceRows(list);
    }

    assign::ResultCounts counts;
};

void note(const std::string &name, double seconds) {
    auto it = g.bestSeconds.find(name);
    if (it == g.bestSeconds.end() || seconds < it->second) g.bestSeconds[name] = seconds;
}

// CPU time of the whole process (every thread): on a shared machine the fair measure; the run's
// worker thread and the window thread both count.
double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Times one iteration by process CPU time; keeps the best per benchmark.
class Iteration {
public:
    Iteration(benchmark::State &state, std::string name)
        : state_(state), name_(std::move(name)), t0_(processSeconds()) {}
    ~Iteration() {
        const double seconds = processSeconds() - t0_;
        state_.SetIterationTime(seconds);
        note(name_, seconds);
        state_.counters["rows/s"] = kListRows / g.bestSeconds[name_];
    }

private:
    benchmark::State &state_;
    std::string name_;
    double t0_;
};

void bmBareEngine(benchmark::State &state) {
    std::array<char, 1024> out{};
    int type = 0, found = 0;
    for (auto _ : state) {
        Iteration it(state, "BareEngine");
        found = 0;
        for (const QByteArray &a : g.cp949) {
            out.fill(0);
            found += Kestrion_ParseAddress(a.constData(), out.data(), &type) == 0;
        }
    }
    state.counters["found"] = found;
}

void bmAssignRoutine(benchmark::State &state) {
    int found = 0;
    for (auto _ : state) {
        Iteration it(state, "AssignRoutine");
        assign::ProvinceLookup provinces(*g.dm);
        found = 0;
        for (const Row &r : g.list)
            found += assign::assignPostcode(assign::joinAddress(r.addr1, r.addr2), provinces).found;
    }
    state.counters["found"] = found;
}

void bmAssignRun(benchmark::State &state) {
    assign::ResultCounts counts;
    for (auto _ : state) {
        Grids grids;  // the list as the workbench holds it, before the button is pressed
        Iteration it(state, "AssignRun");
        assign::AssignmentRun run(grids, assign::WorkMode::Address, *g.dm);
        QEventLoop loop;
        QObject::connect(&run, &assign::AssignmentRun::finished, &loop, &QEventLoop::quit);
        run.start();
        loop.exec();
        assign::showRunResult(grids, run);
        counts = grids.counts;
    }
    state.counters["found"] = counts.succeeded;
    state.counters["failed"] = counts.failed;
}

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The routine's steps timed apart by this thread's CPU time.
void bmAssignBreakdown(benchmark::State &state) {
    double first = 0, second = 0, province = 0;
    int secondAttempts = 0, provincesAsked = 0;
    for (auto _ : state) {
        Iteration it(state, "AssignBreakdown");
        first = second = province = 0;
        secondAttempts = 0;
        assign::ProvinceLookup provinces(*g.dm), coldCache(*g.dm);
        provincesAsked = 0;
        for (const Row &r : g.list) {
            double t0 = threadSeconds();
            const QString cleaned = assign::cleanBrackets(assign::joinAddress(r.addr1, r.addr2));
            const bool found = assign::askEngine(cleaned).found;
            first += (threadSeconds() - t0);
            if (found) continue;
            ++secondAttempts;
            t0 = threadSeconds();
            assign::askEngine(assign::secondChanceRewrite(cleaned, provinces));
            second += (threadSeconds() - t0);
            t0 = threadSeconds();
            benchmark::DoNotOptimize(assign::completeProvince(cleaned, coldCache));
            province += (threadSeconds() - t0);
        }
        provincesAsked = coldCache.queriesRun();
    }
    const double total = first + second;
    state.counters["second_attempt_rows_%"] = 100.0 * secondAttempts / kListRows;
    state.counters["second_attempt_time_%"] = 100.0 * second / total;
    state.counters["completeProvince_time_%"] = 100.0 * province / total;
    state.counters["province_queries"] = provincesAsked;
    g.bestSeconds["Breakdown.first"] = first;
    g.bestSeconds["Breakdown.second"] = second;
    g.bestSeconds["Breakdown.province"] = province;
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!prepare()) return 1;
    // Two rounds, interleaved, so that a change in the shared machine's load hits every kind alike;
    // the summary takes the best round of each.
    using Bench = void (*)(benchmark::State &);
    const std::pair<const char *, Bench> kinds[] = {
        {"BareEngine", bmBareEngine}, {"AssignRun", bmAssignRun}, {"AssignRoutine", bmAssignRoutine}};
    for (int round = 1; round <= 2; ++round)
        for (const auto &[name, fn] : kinds)
            benchmark::RegisterBenchmark((std::string(name) + "/round:" + std::to_string(round)).c_str(), fn)
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("AssignBreakdown", bmAssignBreakdown)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto best = [](const char *n) { return g.bestSeconds.count(n) ? g.bestSeconds[n] : 0.0; };
    if (best("BareEngine") > 0) {
        std::printf("\nprocess CPU time (all threads), best of the iterations, %d rows:\n", kListRows);
        for (const char *n : {"BareEngine", "AssignRoutine", "AssignRun"})
            if (best(n) > 0)
                std::printf("  %-14s %7.3f s  %9.0f rows/s  %5.2fx the bare engine\n", n, best(n), kListRows / best(n),
                            best(n) / best("BareEngine"));
    }
    std::fflush(stdout);
    g.dm.reset();  // the database connections go before the application object
    return 0;
}
