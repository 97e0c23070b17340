#include "logic/labels/LabelJob.h"

#include <algorithm>

namespace labels {

int lastDataRow(const rows::RowSource &list, int lastColumn) {
    for (int row = list.rowCount(); row >= 1; --row) {
        for (int column = 1; column <= lastColumn; ++column)
            if (!list.cell(row, column).isEmpty()) return row;
    }
    return 0;
}

int lastLabelRow(int lastData, int perBand) {
    const int unit = perBand == 3 ? 3 : 2;
    return (lastData + unit - 1) / unit * unit;
}

int sheetCount(int lastData, int perSheet) {
    return perSheet > 0 ? (lastData + perSheet - 1) / perSheet : 0;
}

BandSequence::BandSequence(const rows::RowSource &list, const LabelLayout &layout, const LabelJob &job)
    : layout_(layout), job_(job) {
    lastLabelRow_ = labels::lastLabelRow(lastDataRow(list, layout.dataColumns), layout.perBand);
    // A first sheet below 1 would start before the first row: it counts as sheet 1.
    if (!job.printAll) currentRow_ = (std::max(job.firstSheet, 1) - 1) * layout.perSheet + 1;
    producesBands_ = lastLabelRow_ >= 2 && list.rowCount() >= 1;
}

bool BandSequence::bandPrints() const {
    const int sheet = (currentRow_ + layout_.perSheet - 1) / layout_.perSheet;
    return currentRow_ <= lastLabelRow_ && (job_.printAll || sheet <= job_.lastSheet) &&
           (!job_.testPrint || printedCount_ <= layout_.perSheet);
}

std::optional<int> BandSequence::nextBand() {
    if (!producesBands_ || !bandPrints()) return std::nullopt;
    const int first = currentRow_;
    currentRow_ += layout_.perBand;
    printedCount_ += layout_.perBand;
    return first;
}

}  // namespace labels
