/*
 * Shares one search data set per process, a function-local static built on first use. The
 * workbench's two tables are kept in memory, with a callback that records every count shown. An
 * AssignmentRun is driven through a local event loop. setFailures refills the failure table from
 * pipe-separated lines, and failures() writes it back in the same form.
 */
#include "AssignTestSupport.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

namespace assignfx {

searchfx::SearchData &data() {
    static searchfx::SearchData d(searchfx::smallSources(), true);
    return d;
}

// MemoryTables is the first base, so both tables exist before WorkbenchGrids receives references
// to them.
MemoryGrids::MemoryGrids(int addrRows)
    : WorkbenchGrids(addressTable, failureTable, [this](const assign::ResultCounts &counts) {
          shown = counts;
          ++showCalls;
      }) {
    // addrRows counts the title row: the default 1001 leaves 1000 address rows.
    addressTable.setRowCount(addrRows - 1);
}

void MemoryGrids::setAddress(int row, const QString &addr1, const QString &addr2, const QString &zip) {
    addressTable.setCell(row, rows::kAddr1, addr1);
    addressTable.setCell(row, rows::kAddr2, addr2);
    addressTable.setCell(row, rows::kZip, zip);
}

void MemoryGrids::setFailures(const QStringList &lines) {
    QVector<workbench::FailureRow> failures;
    for (const QString &line : lines) {
        const QStringList cells = line.split(u'|');
        workbench::FailureRow r;
        r.addressRow = cells[rows::kErrSeq].toInt();
        const QString type = cells.value(rows::kErrType);
        // A type such as "유형3" gives 3, since mid(2) skips the two-letter prefix; anything else
        // leaves the row's default type.
        if (type.startsWith(qs("유형"))) r.type = type.mid(2).toInt();
        for (int c = 0; c < cells.size() && c < rows::kErrColumnCount; ++c) r.cells[static_cast<size_t>(c)] = cells[c];
        failures.append(r);
    }
    failureTable.reset();
    failureTable.appendRows(failures);
}

QStringList MemoryGrids::failures() const {
    QStringList out;
    for (int row = 1; row <= failureTable.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < rows::kErrColumnCount; ++column) cells << failureTable.cell(row, column);
        out << cells.join(u'|');
    }
    return out;
}

QList<QPair<int, int>> runToEnd(assign::AssignmentRun &run) {
    QList<QPair<int, int>> progress;
    QEventLoop loop;
    QObject::connect(&run, &assign::AssignmentRun::progress, &loop, [&](int row, int total) {
        progress.append({row, total});
    });
    QObject::connect(&run, &assign::AssignmentRun::finished, &loop, &QEventLoop::quit);
    // A one-minute guard quits the loop if finished never comes; the check below then reports the
    // run as unended.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    run.start();
    loop.exec();
    EXPECT_FALSE(run.isRunning()) << "the run did not end";
    return progress;
}

}  // namespace assignfx
