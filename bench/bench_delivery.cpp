// "집배코드 생성" over a 150,000-row list on the bundled sample, beside one indexed select per row
// in the same run. The list draws its postcodes from the sample's POSTAL_CODE table with a
// realistic mix: plain five digits, written with a dash, only in 원본우편번호, unknown, none.
//
//   DeliveryRun        the whole action: codes copied, worker thread with its own connection,
//                      batched results applied to the workbench's tables on this thread
//   SelectPerRow       the baseline: one "SELECT POST_CODE FROM POSTAL_CODE WHERE AREACD = ?" per
//                      row on this thread, nothing else
// Wall-clock time (the run spans two threads); "rows/s" is the list over the iteration.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QSqlQuery>

#include <array>
#include <memory>
#include <vector>

#include "BenchRandom.h"
#include "logic/assign/DeliveryCodes.h"
#include "logic/base/DataModule.h"
#include "logic/rows/AddressRow.h"
#include "logic/workbench/AddressTable.h"
#include "logic/workbench/FailureTable.h"
#include "logic/workbench/WorkbenchGrids.h"

namespace {

constexpr int kListRows = 150000;

// The list as the workbench holds it.
struct Tables {
    workbench::AddressTable addresses;
    workbench::FailureTable failures{addresses};
};
struct ListGrids : Tables, workbench::WorkbenchGrids {
    ListGrids() : WorkbenchGrids(addresses, failures) {}
    QString addressCell(int row, int column) const { return addresses.cell(row, column); }
};

std::unique_ptr<TdmMain> dm;
ListGrids list;

bool prepare() {
    dm = std::make_unique<TdmMain>(QStringLiteral(DORVANTA_SAMPLE_DIR));
    if (!dm->openDatabase()) return false;
    QStringList known;
    for (QSqlQuery q = dm->exec(QStringLiteral("SELECT AREACD FROM POSTAL_CODE")); q.next();)
        known << q.value(0).toString();
    if (known.isEmpty()) return false;
    Lcg rng;
    std::vector<rows::AddressRow> rowsOfList(kListRows);
    for (auto &r : rowsOfList) {
        const QString code = known[rng.next(int(known.size()))];
        const int kind = rng.next(100);
        if (kind < 70) r[rows::kZip] = code;
        else if (kind < 80) r[rows::kZip] = code.left(3) + u'-' + code.mid(3);
        else if (kind < 90) r[rows::kOrigZip] = code;
        else if (kind < 95) r[rows::kZip] = QStringLiteral("9%1").arg(rng.next(10000), 4, 10, QLatin1Char('0'));
    }
    list.addresses.replaceRows(rowsOfList);
    return true;
}

void bmDeliveryRun(benchmark::State &state) {
    for (auto _ : state) {
        assign::DeliveryCodeRun run(list, *dm);
        QEventLoop loop;
        QObject::connect(&run, &assign::DeliveryCodeRun::finished, &loop, &QEventLoop::quit);
        run.setStopCheck([] { return false; });
        run.start();
        loop.exec();
        if (!run.end().completed) state.SkipWithError("the run did not complete");
    }
    state.counters["rows/s"] = benchmark::Counter(double(kListRows), benchmark::Counter::kIsIterationInvariantRate);
}

void bmSelectPerRow(benchmark::State &state) {
    for (auto _ : state) {
        for (int row = 1; row <= kListRows; ++row) {
            const QString code = assign::deliveryLookupCode(list.addressCell(row, rows::kZip),
                                                            list.addressCell(row, rows::kOrigZip));
            if (!code.isEmpty()) benchmark::DoNotOptimize(assign::lookUpDeliveryCode(*dm, code));
        }
    }
    state.counters["rows/s"] = benchmark::Counter(double(kListRows), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!prepare()) return 1;
    for (int round = 1; round <= 2; ++round) {
        benchmark::RegisterBenchmark(("SelectPerRow/round:" + std::to_string(round)).c_str(), bmSelectPerRow)
            ->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("DeliveryRun/round:" + std::to_string(round)).c_str(), bmDeliveryRun)
            ->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
