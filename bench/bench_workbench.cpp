// The workbench with a 150,000-row address list (all nine columns): filling the table, pasting
// the list as clipboard text, the undo record after an edit near the end, replace-all of a
// common word, and dragging the grid's scroll bar from the first to the last row offscreen
// (201 painted frames). Each figure stands next to
// a baseline measured in the same run on the plain layout std::vector<std::array<QString, 9>>.
// Memory per row is reported as counters (bytes_per_row) of the fill benchmarks.
//
//   QT_QPA_PLATFORM=offscreen bin/bench_workbench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>

#include <malloc.h>

#include <array>
#include <random>
#include <vector>

#include "gui/workbench/GridView.h"
#include "logic/workbench/AddressTable.h"
#include "logic/workbench/FindReplace.h"
#include "logic/workbench/WorkbenchModel.h"

namespace {

// Every list, table and baseline has this many rows, and the per-row memory counters divide by it.
constexpr int kRows = workbench::kMaxDataRows;
using PlainRow = std::array<QString, 9>;
using PlainList = std::vector<PlainRow>;

// Realistic rows: road and lot addresses of many districts, details, names and phone numbers.
std::vector<rows::AddressRow> makeRows() {
    const QStringList areas{"서울특별시 강남구", "서울특별시 종로구", "부산광역시 해운대구", "대구광역시 수성구",
                            "인천광역시 연수구", "광주광역시 서구", "대전광역시 유성구", "경기도 성남시 분당구",
                            "경기도 고양시 일산동구", "강원특별자치도 춘천시", "충청북도 청주시 상당구",
                            "전라남도 순천시", "경상북도 포항시 남구", "제주특별자치도 제주시"};
    const QStringList roads{"테헤란로", "세종대로", "해운대해변로", "달구벌대로", "송도과학로", "상무중앙로",
                            "대학로", "판교역로", "중앙로", "공지로", "상당로", "연향로", "포스코대로", "연삼로"};
    const QStringList buildings{"래미안아파트", "푸르지오아파트", "자이아파트", "현대아파트", "빌라", "오피스텔", ""};
    const QStringList surnames{"김", "이", "박", "최", "정", "강", "조", "윤", "장", "임"};
    const QStringList given{"민준", "서연", "도윤", "지우", "하준", "서윤", "은우", "지민", "예준", "수아"};
    // A fixed seed means every run builds the same rows, so each table benchmark and its baseline
    // work on equal data.
    std::mt19937 rng(12);
    auto pick = [&rng](const QStringList &list) { return list[int(rng() % list.size())]; };
    std::vector<rows::AddressRow> out(kRows);
    for (int i = 0; i < kRows; ++i) {
        rows::AddressRow &r = out[size_t(i)];
        // Rows whose index divides by three get an empty zip, for example rows 0, 3 and 6. The
        // other rows get a number from 10000 to 99998.
        r[rows::kZip] = i % 3 ? QString::number(10000 + rng() % 89999) : QString();
        r[rows::kOrigZip] = QString::number(10000 + rng() % 89999);
        r[rows::kAddr1] = pick(areas) + ' ' + pick(roads) + ' ' + QString::number(1 + rng() % 400);
        const QString building = pick(buildings);
        // An empty building, one pick in seven, yields a floor-only detail. Any other building
        // gives the dong, the ho and the building name.
        r[rows::kAddr2] = building.isEmpty() ? QStringLiteral("%1층").arg(1 + rng() % 20)
                                             : QStringLiteral("%1동 %2호 (%3)").arg(101 + rng() % 20).arg(
                                                   101 + rng() % 1500).arg(building);
        r[rows::kRecipient] = pick(surnames) + pick(given);
        r[rows::kPhone1] = QStringLiteral("02-%1-%2").arg(300 + rng() % 700).arg(1000 + rng() % 9000);
        r[rows::kPhone2] = QStringLiteral("010-%1-%2").arg(1000 + rng() % 9000).arg(1000 + rng() % 9000);
        // Odd rows get a code zero-padded to three digits, such as A007 for a draw of 7, and even
        // rows leave the code empty.
        r[rows::kDeliveryCode] = i % 2 ? QStringLiteral("A%1").arg(rng() % 1000, 3, 10, QLatin1Char('0')) : QString();
    }
    return out;
}

// The rows are built once on the first call and then shared. The fill benchmarks call this before
// timing, so building the rows lands neither in the first iteration nor in its heap figure.
const std::vector<rows::AddressRow> &sourceRows() {
    static const std::vector<rows::AddressRow> rows = makeRows();
    return rows;
}

// The text holds columns 1 to 8 of every row, separated by tabs, with CRLF at each line end.
// Column 0 is left out, and the text is built only once.
QString clipboardText() {
    static const QString text = [] {
        QString t;
        for (const rows::AddressRow &r : sourceRows()) {
            for (int c = 1; c < 9; ++c) {
                if (c > 1) t += QLatin1Char('\t');
                t += r[c];
            }
            t += QStringLiteral("\r\n");
        }
        return t;
    }();
    return text;
}

PlainList plainCopy() {
    PlainList list(sourceRows().size());
    for (size_t i = 0; i < list.size(); ++i)
        for (int c = 1; c < 9; ++c) list[i][size_t(c)] = QString(sourceRows()[i][c].constData(), sourceRows()[i][c].size());
    return list;
}

// This is the number of bytes currently allocated through glibc malloc, so only allocations made
// through malloc show up.
size_t heapInUse() { return mallinfo2().uordblks; }

void BM_Fill_Table(benchmark::State &state) {
    sourceRows();
    size_t bytes = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        workbench::AddressTable table;
        table.replaceRows(sourceRows());
        table.recordChanges(1);  // the undo snapshot is part of what the list costs
        // The heap is measured while the table is still alive, before it is destroyed at the end
        // of the iteration. The counter keeps the last iteration's figure.
        bytes = heapInUse() - before;
        benchmark::DoNotOptimize(table.rowCount());
    }
    state.counters["bytes_per_row"] = double(bytes) / kRows;
}

// Baseline: the same strings copied (deep) into the plain layout.
void BM_Fill_Baseline(benchmark::State &state) {
    sourceRows();
    size_t bytes = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        PlainList list = plainCopy();
        bytes = heapInUse() - before;
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["bytes_per_row"] = double(bytes) / kRows;
}

void BM_Paste_Table(benchmark::State &state) {
    const QString text = clipboardText();
    for (auto _ : state) {
        // A fresh table is made in every iteration, so each paste fills an empty list.
        workbench::AddressTable table;
        table.paste({1, 1}, text);
        benchmark::DoNotOptimize(table.rowCount());
    }
}

// Baseline: splitting the same text into the plain layout.
void BM_Paste_Baseline(benchmark::State &state) {
    const QString text = clipboardText();
    for (auto _ : state) {
        PlainList list;
        list.reserve(kRows);
        // SkipEmptyParts drops the empty piece after the final CRLF. Cells are split without it,
        // so empty cells keep their column, such as the leading empty zip of every third row.
        for (QStringView line : QStringView(text).split(u"\r\n", Qt::SkipEmptyParts)) {
            PlainRow &row = list.emplace_back();
            int c = 1;
            for (QStringView cell : line.split(u'\t')) {
                // Cells past column 8 are dropped, and storing starts at column 1 to match the
                // layout of the text.
                if (c > 8) break;
                row[size_t(c++)] = cell.toString();
            }
        }
        benchmark::DoNotOptimize(list.data());
    }
}

// Setup runs once, outside timing. Each iteration then writes a new number into a cell ten rows
// from the end and calls recordChanges, so every edit is a real change.
void BM_UndoRecord_Table(benchmark::State &state) {
    workbench::AddressTable table;
    table.replaceRows(sourceRows());
    table.recordChanges(1);
    int n = 0;
    for (auto _ : state) {
        table.setCell(kRows - 10, rows::kAddr2, QString::number(++n));
        table.recordChanges(kRows - 10);
    }
}

// Baseline: the snapshot as a whole copy of the plain list.
void BM_UndoRecord_Baseline(benchmark::State &state) {
    PlainList list = plainCopy();
    int n = 0;
    for (auto _ : state) {
        list[size_t(kRows - 11)][rows::kAddr2] = QString::number(++n);
        // Copying the vector copies every QString of every row. Under Qt's implicit sharing, each
        // of those copies raises a reference count rather than copying the characters.
        PlainList snapshot = list;
        benchmark::DoNotOptimize(snapshot.data());
    }
}

void BM_ReplaceAll_Table(benchmark::State &state) {
    workbench::AddressTable table;
    table.replaceRows(sourceRows());
    int cells = 0;
    for (auto _ : state) {
        // Replacing forward and then back leaves the table as it was at the start of each
        // iteration. The cell count adds both passes of the last iteration.
        cells = workbench::replaceAll(table, QStringLiteral("아파트"), QStringLiteral("APT"));
        cells += workbench::replaceAll(table, QStringLiteral("APT"), QStringLiteral("아파트"));
    }
    state.counters["cells"] = cells;
}

void BM_ReplaceAll_Baseline(benchmark::State &state) {
    PlainList list = plainCopy();
    int cells = 0;
    auto replace = [&list](const QString &from, const QString &to) {
        int n = 0;
        for (PlainRow &row : list)
            for (int c = 1; c < 9; ++c)
                if (row[size_t(c)].contains(from)) {
                    row[size_t(c)].replace(from, to);
                    ++n;
                }
        return n;
    };
    for (auto _ : state) {
        cells = replace(QStringLiteral("아파트"), QStringLiteral("APT"));
        cells += replace(QStringLiteral("APT"), QStringLiteral("아파트"));
    }
    state.counters["cells"] = cells;
}

// The plain list behind the same view, for the scroll baseline.
class PlainModel : public QAbstractTableModel {
public:
    // The model holds a reference, so the list must outlive the model, as it does in
    // BM_Scroll_Baseline.
    explicit PlainModel(const PlainList &list) : list_(list) {}
    int rowCount(const QModelIndex & = {}) const override { return int(list_.size()); }
    int columnCount(const QModelIndex & = {}) const override { return 9; }
    QVariant data(const QModelIndex &i, int role) const override {
        // Only display text is served, and every other role gets an empty variant.
        if (role != Qt::DisplayRole) return {};
        return list_[size_t(i.row())][size_t(i.column())];
    }

private:
    const PlainList &list_;
};

// Drags the scroll bar from the first row to the last in 200 steps, as a thumb drag does,
// painting the view at each step into an image.
constexpr int kScrollFrames = 200;

void scrollThrough(QTableView &view) {
    QImage page(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QScrollBar *bar = view.verticalScrollBar();
    for (int f = 0; f <= kScrollFrames; ++f) {
        // The product is widened to 64 bits so that maximum times frame number cannot overflow
        // int. Since f runs from 0 to 200 inclusive, there are 201 frames: frame 100 sits at half
        // the maximum and frame 200 at the last row.
        bar->setValue(int(qint64(bar->maximum()) * f / kScrollFrames));
        // Every frame is painted into the same image, which is sized to the viewport.
        view.viewport()->render(&page);
    }
    benchmark::DoNotOptimize(page.constBits());
}

void BM_Scroll_Table(benchmark::State &state) {
    workbench::AddressTable table;
    table.replaceRows(sourceRows());
    workbench::WorkbenchModel model(table);
    GridView view(model, QStringLiteral("gridAddr"), nullptr);
    // Both scroll benchmarks give their view this size, so each frame paints the same visible
    // area.
    view.resize(1265, 560);
    view.show();
    for (auto _ : state) scrollThrough(view);
}

void BM_Scroll_Baseline(benchmark::State &state) {
    const PlainList list = plainCopy();
    PlainModel model(list);
    QTableView view;
    view.setModel(&model);
    view.verticalHeader()->setDefaultSectionSize(18);
    // Fixed-height rows spare the header from sizing each row by its contents.
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.resize(1265, 560);
    view.show();
    for (auto _ : state) scrollThrough(view);
}

}  // namespace

// Each baseline is registered before its table benchmark, so each pair sits together in the
// output.
BENCHMARK(BM_Fill_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill_Table)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paste_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paste_Table)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRecord_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRecord_Table)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAll_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAll_Table)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scroll_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scroll_Table)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    // The platform is set before QApplication is constructed, which is when the platform is
    // chosen. A platform the user has already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication, constructed first, removes the Qt options it recognises from argv, which
    // leaves the remaining arguments for the benchmark's own flags.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
