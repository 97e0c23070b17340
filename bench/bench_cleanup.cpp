// The clean-up rules around bulk mode's engine attempts over 10,000 customer addresses made from
// the larger data set's own roads and towns, in the forms lists hold them: notes in brackets,
// commas and quotes, the province left out, 아파트 written APT, A or @, lot numbers with 번지 or
// 산, ranges with "~", words split apart, 사서함. Figures: addresses per second of
//
//   CleanBrackets        the first attempt's clean-up (cleanBrackets)
//   SecondChanceRewrite  the second attempt's chain on the cleaned address (secondChanceRewrite;
//                        its province look-ups answered from memory after the first pass)
//   PlainRoadCheck       whether the lookup can be skipped (isPlainRoadAddress)
//   CopyBaseline         the baseline: one copy of each address into a text of its own
//
//   bin/bench_cleanup   (data: $KESTRION_BENCH_DATA, else build/bench-build/scale-*/…/db/telvora.db)
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include <memory>

#include "BenchDataDir.h"
#include "BenchRandom.h"
#include "BenchRows.h"
#include "logic/assign/CleanupRules.h"
#include "logic/assign/PlainRoadAddress.h"
#include "logic/assign/ProvinceLookup.h"
#include "logic/base/DataModule.h"

namespace {

constexpr int kAddresses = 10000;

// One customer address of form `kind` (0..9) from a sampled road (province, district, town, road)
// or town (province, district, town, village).
QString customerAddress(int kind, Lcg &rng, const QList<QStringList> &roads, const QList<QStringList> &towns) {
    const QStringList r = roads[rng.next(static_cast<int>(roads.size()))];
    const QStringList t = towns[rng.next(static_cast<int>(towns.size()))];
    const QString n = QString::number(1 + rng.next(400));
    const QString place = r[0] + u' ' + r[1] + u' ';
    switch (kind) {
        case 0:  // road address with its note and a flat
            return place + r[3] + u' ' + n + QStringLiteral(" (") + r[2] + QStringLiteral(", 래미안) 101동 1203호");
        case 1:  // the province left out
            return r[1] + u' ' + r[3] + u' ' + n;
        case 2:  // apartment written APT, a comma before the flat
            return place + r[2] + QStringLiteral(" 현대APT, 101-1203");
        case 3:  // lot number with 번지, village and 산
            return t[0] + u' ' + t[1] + u' ' + t[2] + u' ' + t[3] + QStringLiteral(" 산") + n + QStringLiteral("번지");
        case 4:  // apartment written @ and A
            return place + r[2] + QStringLiteral(" 삼성@ 5동 A동");
        case 5:  // a range of numbers
            return place + r[2] + u' ' + n + QStringLiteral("~") + QString::number(401 + rng.next(50));
        case 6:  // the road split apart, quotes around a building name
            return place + r[3].chopped(1) + u' ' + r[3].right(1) + u' ' + n + QStringLiteral(" \"한빛빌딩\"");
        case 7:  // post-office box
            return place + QStringLiteral("중앙우체국 사서함") + n;
        case 8:  // town with 읍 glued to its road
            return t[0] + u' ' + t[1] + u' ' + t[2] + r[3] + u' ' + n;
        default:  // plain road address
            return place + r[3] + u' ' + n;
    }
}

struct Setup {
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<assign::ProvinceLookup> provinces;
    QStringList addresses;
    QStringList cleaned;
};

void report(benchmark::State &state, qsizetype done) {
    state.counters["addresses_per_s"] = benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
}

void bmCleanBrackets(benchmark::State &state, Setup *s) {
    qsizetype i = 0;
    for (auto _ : state) {
        for (const QString &a : std::as_const(s->addresses)) benchmark::DoNotOptimize(assign::cleanBrackets(a));
        i += s->addresses.size();
    }
    report(state, i);
}

void bmSecondChanceRewrite(benchmark::State &state, Setup *s) {
    qsizetype i = 0;
    for (auto _ : state) {
        for (const QString &c : std::as_const(s->cleaned))
            benchmark::DoNotOptimize(assign::secondChanceRewrite(c, *s->provinces));
        i += s->cleaned.size();
    }
    report(state, i);
}

void bmPlainRoadCheck(benchmark::State &state, Setup *s) {
    qsizetype i = 0;
    for (auto _ : state) {
        for (const QString &c : std::as_const(s->cleaned)) benchmark::DoNotOptimize(assign::isPlainRoadAddress(c));
        i += s->cleaned.size();
    }
    report(state, i);
}

void bmCopyBaseline(benchmark::State &state, Setup *s) {
    qsizetype i = 0;
    for (auto _ : state) {
        for (const QString &a : std::as_const(s->addresses)) {
            QString copy(a.constData(), a.size());
            benchmark::DoNotOptimize(copy);
        }
        i += s->addresses.size();
    }
    report(state, i);
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const QString dir = largerDataDir();
    if (dir.isEmpty()) {
        std::fprintf(stderr, "bench_cleanup: no larger data set (run bench/build_bench.sh or set KESTRION_BENCH_DATA)\n");
        return 1;
    }
    Setup s;
    s.dm = std::make_unique<TdmMain>(dir);
    if (!s.dm->openDatabase()) return 1;
    s.provinces = std::make_unique<assign::ProvinceLookup>(*s.dm);
    const auto roads = sampleRows(*s.dm, "SELECT SI_NM, IFNULL(SGG_NM, ''), IFNULL(EMD_NM, ''), RD_NM FROM SIDORD "
                                         "WHERE rowid % 37 = 0 LIMIT 3000");
    const auto towns = sampleRows(*s.dm, "SELECT SI_NM, IFNULL(SGG_NM, ''), EMD_NM, IFNULL(RI_NM, '') FROM SIDOLN "
                                         "WHERE rowid % 7 = 0 LIMIT 3000");
    if (roads.isEmpty() || towns.isEmpty()) return 1;
    Lcg rng;
    for (int k = 0; k < kAddresses; ++k) s.addresses << customerAddress(k % 10, rng, roads, towns);
    for (const QString &a : std::as_const(s.addresses)) s.cleaned << assign::cleanBrackets(a);
    for (const QString &c : std::as_const(s.cleaned)) assign::secondChanceRewrite(c, *s.provinces);  // fills the memory
    benchmark::RegisterBenchmark("CleanBrackets", bmCleanBrackets, &s)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("SecondChanceRewrite", bmSecondChanceRewrite, &s)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("PlainRoadCheck", bmPlainRoadCheck, &s)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("CopyBaseline", bmCopyBaseline, &s)->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
