// Latency of the lookup window's search: LookUp (AnalyseQuery + RunSearch) for a mix of realistic
// queries of every kind, on the bundled sample (bin/) and, when one exists, on a larger data
// folder ($KESTRION_BENCH_DATA, else build/bench-build/scale-*/…/ holding db/telvora.db).
// Each figure stands next to a baseline measured in the same run: one indexed SELECT by postcode.
//
//   bin/bench_search [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlQuery>
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <random>

#include "BenchDataDir.h"
#include "logic/lookup/AreaTables.h"
#include "logic/base/DataModule.h"
#include "logic/base/EngineStart.h"
#include "logic/base/Notifier.h"
#include "logic/lookup/QueryAnalysis.h"
#include "logic/lookup/LookUp.h"

namespace {

// kind names the SQL template a query was drawn from and keys the per-kind latency counters; text
// is the search string given to LookUp.
struct Query {
    QString kind, text;
};

// Up to `perKind` queries of each kind, drawn from the database's own rows.
QList<Query> makeQueries(TdmMain &dm, int perKind) {
    // Every SELECT gets " LIMIT 20000" appended below, so query texts come only from the first
    // 20,000 rows each returns.
    const std::pair<const char *, const char *> kinds[] = {
        {"road", "SELECT SI_NM || ' ' || IFNULL(SGG_NM, '') || ' ' || RD_NM || ' ' || BD_MA_SN FROM PICMT0885"},
        {"lot", "SELECT IFNULL(SGG_NM, SI_NM) || ' ' || EMD_NM || ' ' || IFNULL(RI_NM || ' ', '') || LNDN_MA_SN"
                " FROM PICMT0885"},
        {"building", "SELECT IFNULL(SGG_NM, SI_NM) || ' ' || DISPLAY_WORD FROM PICMT0885 WHERE DISPLAY_WORD <> ''"},
        {"keyword", "SELECT RD_NM || BD_MA_SN FROM PICMT0885"},
        {"box", "SELECT IFNULL(SGG_NM, SI_NM) || ' ' || RD_NM || ' ' || ST_JBUNJI FROM PICMT0830"},
        {"postcode", "SELECT AREA_CD FROM PICMT0885"},
        {"range", "SELECT IFNULL(SGG_NM, SI_NM) || ' ' || RD_NM || ' ' || STRT_BD_MA_SN FROM PICMT0882"},
    };
    QList<Query> all;
    // The fixed seed draws the same query list on every run over the same database, so figures
    // compare across runs.
    std::mt19937 rng(7);
    for (const auto &[kind, sql] : kinds) {
        QStringList texts;
        QSqlQuery q = dm.exec(QString::fromUtf8(sql) + QStringLiteral(" LIMIT 20000"));
        while (q.next()) texts << q.value(0).toString();
        std::shuffle(texts.begin(), texts.end(), rng);
        // The index wraps, so a kind with fewer rows than perKind repeats texts: 150 rows and
        // perKind 200 give the first 50 texts twice. A SELECT with no rows adds nothing.
        for (int i = 0; i < perKind && !texts.isEmpty(); ++i) all.append({kind, texts[i % texts.size()]});
    }
    // Shuffling the whole list interleaves the kinds, so the timed loop never runs one kind as a
    // block.
    std::shuffle(all.begin(), all.end(), rng);
    return all;
}

// Nearest-rank percentile on a copy, leaving the caller's vector unsorted. With 20 values and p =
// 0.95 the index is 0.95 * 19 + 0.5 = 18.55, truncated to 18; p = 1.0 gives the maximum, and an
// empty vector gives 0.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5))];
}

struct Setup {
    std::unique_ptr<TdmMain> dm;
    AreaNameTable areas;
    StreamNotifier notifier;
    QList<Query> queries;
};

// Only the LookUp call is timed per query; latencies are gathered overall and per kind, then
// reduced to percentile counters after the loop.
void bmSearchMix(benchmark::State &state, Setup *s) {
    std::map<QString, std::vector<double>> byKind;
    std::vector<double> all;
    qsizetype i = 0, rows = 0;
    // The engine answers the lot-number rows from the same data folder (loaded before timing).
    StartEngine(s->dm->dataDir());
    // Waiting here keeps engine loading out of the first query's latency.
    WaitForEngine(600000);
    for (auto _ : state) {
        const Query &query = s->queries[i++ % s->queries.size()];
        const auto start = std::chrono::steady_clock::now();
        const QList<ResultRow> result = LookUp({*s->dm, s->areas, s->notifier}, query.text, SearchMode::MainWindow);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        rows += result.size();
        all.push_back(ms);
        byKind[query.kind].push_back(ms);
    }
    state.counters["median_ms"] = percentile(all, 0.5);
    state.counters["p95_ms"] = percentile(all, 0.95);
    state.counters["max_ms"] = percentile(all, 1.0);
    // The floor of 1 avoids dividing by zero when no iteration ran.
    state.counters["rows_per_query"] = static_cast<double>(rows) / std::max<size_t>(1, all.size());
    state.counters["db_MB"] = QFileInfo(s->dm->databasePath()).size() / 1e6;
    // byKind is an ordered map, so per-kind counters appear in alphabetical order of kind.
    for (const auto &[kind, v] : byKind) {
        state.counters[(kind + "_p50_ms").toStdString()] = percentile(v, 0.5);
        state.counters[(kind + "_p95_ms").toStdString()] = percentile(v, 0.95);
    }
}

// Baseline: one indexed look-up by postcode, on the same connection.
void bmPostcodeSelect(benchmark::State &state, Setup *s) {
    qsizetype i = 0;
    for (auto _ : state) {
        const Query &query = s->queries[i++ % s->queries.size()];
        // For postcode queries left(5) is the whole postcode; for other kinds it is just their
        // first five characters.
        QSqlQuery q = s->dm->exec("SELECT AREA_CD, RD_NM FROM PICMT0885 WHERE AREA_CD = :p", {{":p", query.text.left(5)}});
        while (q.next()) benchmark::DoNotOptimize(q.value(0));
    }
}

// Registers nothing if the database fails to open, the area names fail to load or no query could
// be drawn. keep owns each Setup, so the pointer handed to RegisterBenchmark stays valid until
// main has run the benchmarks.
void registerFor(const QString &name, const QString &dataDir, std::vector<std::unique_ptr<Setup>> &keep) {
    auto s = std::make_unique<Setup>();
    s->dm = std::make_unique<TdmMain>(dataDir);
    if (!s->dm->openDatabase() || !s->areas.load(*s->dm, s->notifier)) return;
    s->queries = makeQueries(*s->dm, 200);
    if (s->queries.isEmpty()) return;
    Setup *p = s.get();
    keep.push_back(std::move(s));
    // SearchMix makes exactly one pass over the query list (up to 200 per kind, 1,400 in all),
    // timing each query once; PostcodeSelect leaves its iteration count to the library.
    const auto n = static_cast<benchmark::IterationCount>(p->queries.size());
    benchmark::RegisterBenchmark(("SearchMix/" + name).toStdString().c_str(), bmSearchMix, p)
        ->Iterations(n)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("PostcodeSelect/" + name).toStdString().c_str(), bmPostcodeSelect, p)
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::vector<std::unique_ptr<Setup>> keep;
    // The program folder's sample is always tried; the larger folder is added only when
    // largerDataDir finds one.
    registerFor(QStringLiteral("sample"), TdmMain::programDir(), keep);
    const QString larger = largerDataDir();
    if (!larger.isEmpty()) registerFor(QStringLiteral("larger"), larger, keep);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
