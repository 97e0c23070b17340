// Which grid rows a label job prints, band by band: the last data row and its rounding to whole
// bands, the sheet range, the one-sheet test print.
#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "logic/rows/AddressRow.h"
#include "logic/labels/LabelLayouts.h"

namespace labels {

// What the set-up window hands to the layouts. Sheet numbers count from 1.
struct LabelJob {
    int layoutIndex = 0;
    bool testPrint = false;  // at most one sheet of labels
    bool printAll = true;    // false: sheets firstSheet..lastSheet
    int firstSheet = 0;
    int lastSheet = 0;
};

// The last row, searching upward, with text in any of columns 1..lastColumn; 0 when none.
int lastDataRow(const rows::RowSource &list, int lastColumn);

// Data rows (1..lastData) with neither a 우편번호 nor an 원본우편번호, in order.
QList<int> rowsWithoutPostcode(const rows::RowSource &list, int lastData);

// The first ten row numbers, "4, 9, 12번", and " 외 N개" for the rest.
QString rowNumbersText(const QList<int> &rows);

// "우편번호가 없는 행 N개 …" naming the first ten rows; empty when there is none.
QString missingPostcodeText(const QList<int> &rows);

// `lastData` rounded up to whole bands: even for one- and two-label bands, a multiple of 3 for
// three-label bands.
int lastLabelRow(int lastData, int perBand);

// Sheets needed for `lastData` rows, rounded up.
int sheetCount(int lastData, int perSheet);

// Hands out the first grid row of each label band of a job, in order.
class BandSequence {
public:
    BandSequence(const rows::RowSource &list, const LabelLayout &layout, const LabelJob &job);

    // First row of the next band, or nothing when the job ends. Each call consumes one band.
    std::optional<int> nextBand();

    int lastLabelRow() const { return lastLabelRow_; }
    int labelsFilled() const { return printedCount_ - 1; }
    int lastDataRow() const { return lastDataRow_; }

private:
    bool bandPrints() const;

    const LabelLayout &layout_;
    LabelJob job_;
    bool producesBands_ = false;
    int lastDataRow_ = 0;
    int lastLabelRow_ = 0;
    int currentRow_ = 1;
    int printedCount_ = 1;
};

}  // namespace labels
