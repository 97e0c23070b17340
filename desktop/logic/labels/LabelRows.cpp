/*
 * Lists the rows a job prints by running its BandSequence with the test-print limit turned off.
 * Those rows are then either filtered down to the ones with a blank printed postcode, or copied,
 * minus the left-out rows, into a new list. The copied list comes with a run set to print all of
 * its sheets.
 */
#include "logic/labels/LabelRows.h"

#include <algorithm>

namespace labels {

QList<int> jobRows(const rows::RowSource &list, const LabelRun &run) {
    const LabelLayout &layout = layoutAt(run.job.layoutIndex);
    LabelJob whole = run.job;
    whole.testPrint = false;
    BandSequence bands(list, layout, whole);
    QList<int> rowNumbers;
    while (const std::optional<int> first = bands.nextBand()) {
        // The last band can extend past the data. std::min stops at the last data row, so blank
        // labels add no row numbers: with perBand 3, first 7 and last data row 8, only rows 7 and
        // 8 are added.
        const int end = std::min(*first + layout.perBand - 1, bands.lastDataRow());
        for (int row = *first; row <= end; ++row) rowNumbers.append(row);
    }
    return rowNumbers;
}

QList<int> rowsWithoutPrintedPostcode(const rows::RowSource &list, const LabelRun &run) {
    const int column = postcodeColumn(run.settings.zipMode);
    QList<int> blank;
    for (const int row : jobRows(list, run))
        if (list.cell(row, column).trimmed().isEmpty()) blank.append(row);
    return blank;
}

PickedRows leaveOutRows(const rows::RowSource &list, const LabelRun &run, const QList<int> &leftOut) {
    PickedRows picked{ListRows(), run};
    for (const int row : jobRows(list, run)) {
        if (leftOut.contains(row)) continue;
        rows::AddressRow cells;
        for (int column = 1; column < rows::kAddrColumnCount; ++column) cells[column] = list.cell(row, column);
        picked.list.append(cells);
    }
    picked.run.job.printAll = true;
    picked.run.job.firstSheet = 1;
    // The sheet range is derived from the new list's row count: for example, 25 rows on a 12-label
    // layout give lastSheet 3.
    picked.run.job.lastSheet = sheetCount(picked.list.rowCount(), layoutAt(run.job.layoutIndex).perSheet);
    return picked;
}

}  // namespace labels
