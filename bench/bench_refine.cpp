// The clean-up run's address correction (one failure row: refineInput, refineAddress, the ")"
// rule) over 10,000 realistic failed addresses made from the larger data set's own rows:
// addresses without or with a short province, glued numbers, 아파트 forms, dong and village forms,
// 사서함, building names and garbage. Figures: rows per second, queries per row and the time of
// each phase per row; beside it the baseline of one indexed SELECT per row on the same connection.
//
//   bin/bench_refine   (data: $KESTRION_BENCH_DATA, else build/bench-build/scale-*/…/db/telvora.db)
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include <memory>

#include "BenchDataDir.h"
#include "BenchRandom.h"
#include "BenchRows.h"
#include "logic/assign/AddressRefiner.h"
#include "logic/assign/CleanUpRun.h"
#include "logic/base/DataModule.h"

namespace {

constexpr int kRows = 10000;

// One failed address of kind `kind` (0..7) from the sampled rows.
QString failedAddress(int kind, Lcg &rng, const QList<QStringList> &roads, const QList<QStringList> &towns,
                      const QList<QStringList> &buildings) {
    const auto pick = [&rng](const QList<QStringList> &rows) { return rows[rng.next(static_cast<int>(rows.size()))]; };
    const QString n = QString::number(1 + rng.next(400));
    switch (kind) {
        case 0: {  // road, province left out
            const QStringList r = pick(roads);
            return r[1] + u' ' + r[3] + u' ' + n;
        }
        case 1: {  // short province, glued number, apartment written APT
            const QStringList r = pick(roads);
            return r[0].left(2) + u' ' + r[1] + u' ' + r[3] + n + QStringLiteral(" 현대APT 101동 1203호");
        }
        case 2: {  // dong with its administrative number
            const QStringList t = pick(towns);
            QString emd = t[2];
            if (emd.endsWith(u'동')) emd.insert(emd.size() - 1, QString::number(1 + rng.next(3)));
            return t[0].left(2) + u' ' + t[1] + u' ' + emd + u' ' + n + QStringLiteral("번지");
        }
        case 3: {  // village with its number and 반
            const QStringList t = pick(towns);
            const QString ri = t[3].isEmpty() ? t[2] : t[3].chopped(1) + QStringLiteral("1리");
            return t[1] + u' ' + ri + QStringLiteral(" 3반 ") + n;
        }
        case 4: {  // building with block and flat
            const QStringList b = pick(buildings);
            return b[1] + u' ' + b[2] + u' ' + b[3] + QStringLiteral(" 101동 1203호");
        }
        case 5: {  // building name alone after a wrong place
            const QStringList b = pick(buildings);
            return QStringLiteral("어딘가 ") + b[1] + u' ' + b[3] + QStringLiteral(" 5층");
        }
        case 6: {  // post-office box
            const QStringList r = pick(roads);
            return r[0].left(2) + u' ' + r[1] + QStringLiteral(" 중앙우체국 사서함 ") + n;
        }
        default: {  // garbage
            QString g;
            for (int w = 0; w < 3; ++w) {
                for (int c = 0; c < 2 + rng.next(3); ++c) g += QChar(0xAC00 + rng.next(11172));
                g += u' ';
            }
            return g + n;
        }
    }
}

struct Setup {
    std::unique_ptr<TdmMain> dm;
    QStringList addresses;
};

void bmCleanUpRows(benchmark::State &state, Setup *s) {
    const assign::RefineRow step = assign::cleanUpStep(*s->dm);
    assign::RefineStats stats;
    qsizetype i = 0, proposals = 0, marked = 0;
    for (auto _ : state) {
        const QString &address = s->addresses[i % s->addresses.size()];
        assign::RowOutcome o;
        const assign::Refinement r = assign::refineAddress(assign::refineInput(address, {}, false),
                                                           static_cast<int>(i + 1), *s->dm, &stats);
        o.proposal = assign::cleanUpProposal(r.proposal);
        benchmark::DoNotOptimize(o);
        proposals += !o.proposal.isEmpty();
        marked += r.severalCandidates;
        ++i;
    }
    benchmark::DoNotOptimize(step);
    const double rows = static_cast<double>(i);
    int queries = 0, slowest = 0;
    for (int p = 0; p < assign::RefineStats::kPhases; ++p) {
        queries += stats.queries[p];
        state.counters[std::string(assign::RefineStats::phaseName(p)) + "_us"] = stats.nanoseconds[p] / 1e3 / rows;
        if (stats.nanoseconds[p] > stats.nanoseconds[slowest]) slowest = p;
    }
    state.counters["rows_per_s"] = benchmark::Counter(rows, benchmark::Counter::kIsRate);
    state.counters["queries_per_row"] = queries / rows;
    state.counters["proposed_pct"] = 100.0 * proposals / rows;
    state.counters["marked_pct"] = 100.0 * marked / rows;
    std::fprintf(stderr, "slowest phase: %s (%.1f us per row, %d queries)\n", assign::RefineStats::phaseName(slowest),
                 stats.nanoseconds[slowest] / 1e3 / rows, stats.queries[slowest]);
}

// Baseline: one indexed SELECT per row on the same connection.
void bmIndexedSelect(benchmark::State &state, Setup *s) {
    qsizetype i = 0;
    for (auto _ : state) {
        const QString first = s->addresses[i++ % s->addresses.size()].section(u' ', 0, 0);
        QSqlQuery q = s->dm->exec(QStringLiteral("SELECT RD_NM FROM SIDORD WHERE RD_NM = :p"), {{QStringLiteral(":p"), first}});
        while (q.next()) benchmark::DoNotOptimize(q.value(0));
    }
    state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(i), benchmark::Counter::kIsRate);
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const QString dir = largerDataDir();
    if (dir.isEmpty()) {
        std::fprintf(stderr, "bench_refine: no larger data set (run bench/build_bench.sh or set KESTRION_BENCH_DATA)\n");
        return 1;
    }
    Setup s;
    s.dm = std::make_unique<TdmMain>(dir);
    if (!s.dm->openDatabase()) return 1;
    const auto roads = sampleRows(*s.dm, "SELECT SI_NM, IFNULL(SGG_NM, ''), IFNULL(EMD_NM, ''), RD_NM FROM SIDORD "
                                         "WHERE rowid % 37 = 0 LIMIT 3000");
    const auto towns = sampleRows(*s.dm, "SELECT SI_NM, IFNULL(SGG_NM, ''), EMD_NM, IFNULL(RI_NM, '') FROM SIDOLN LIMIT 3000");
    const auto buildings = sampleRows(*s.dm, "SELECT SI_NM, IFNULL(SGG_NM, ''), EMD_NM, DISPLAY_WORD FROM PICMT0885 "
                                             "WHERE DISPLAY_WORD <> '' AND rowid % 101 = 0 LIMIT 3000");
    if (roads.isEmpty() || towns.isEmpty() || buildings.isEmpty()) return 1;
    Lcg rng;
    for (int k = 0; k < kRows; ++k) s.addresses << failedAddress(k % 8, rng, roads, towns, buildings);
    benchmark::RegisterBenchmark("CleanUpRows", bmCleanUpRows, &s)->Iterations(kRows)->UseRealTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("IndexedSelectPerRow", bmIndexedSelect, &s)->Iterations(kRows)->UseRealTime()->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
