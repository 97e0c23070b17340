/*
 * Works out which rows of a row source become labels. It finds the last row with data and lists
 * rows lacking both postcodes for a warning. It rounds the row count up to whole bands and counts
 * sheets. BandSequence then hands out the first row of each band in turn, within the chosen sheet
 * range and the test-print limit.
 */
#include "logic/labels/LabelJob.h"

#include <QStringList>

#include <algorithm>

namespace labels {

int lastDataRow(const rows::RowSource &list, int lastColumn) {
    // Scans from the bottom with 1-based rows and columns; an empty list or lastColumn 0 gives 0.
    for (int row = list.rowCount(); row >= 1; --row) {
        for (int column = 1; column <= lastColumn; ++column)
            if (!list.cell(row, column).isEmpty()) return row;
    }
    return 0;
}

QList<int> rowsWithoutPostcode(const rows::RowSource &list, int lastData) {
    QList<int> missing;
    for (int row = 1; row <= std::min(lastData, list.rowCount()); ++row) {
        // A row counts as missing only when both postcode columns are blank after trimming.
        if (list.cell(row, rows::kZip).trimmed().isEmpty() && list.cell(row, rows::kOrigZip).trimmed().isEmpty())
            missing.append(row);
    }
    return missing;
}

QString rowNumbersText(const QList<int> &rows) {
    constexpr int kNamed = 10;
    QStringList named;
    // Thirteen rows name the first ten and then add " 외 3개".
    for (int i = 0; i < rows.size() && i < kNamed; ++i) named << QString::number(rows[i]);
    QString list = named.join(QStringLiteral(", ")) + QStringLiteral("번");
    if (rows.size() > kNamed) list += QStringLiteral(" 외 %1개").arg(rows.size() - kNamed);
    return list;
}

QString missingPostcodeText(const QList<int> &rows) {
    if (rows.isEmpty()) return QString();
    return QStringLiteral("우편번호가 없는 행 %1개 (%2)는 우편번호 없이 인쇄됩니다.").arg(rows.size()).arg(rowNumbersText(rows));
}

int lastLabelRow(int lastData, int perBand) {
    // Any perBand other than 3 rounds to pairs: lastData 7 gives 9 with unit 3 and 8 with unit 2.
    const int unit = perBand == 3 ? 3 : 2;
    return (lastData + unit - 1) / unit * unit;
}

int sheetCount(int lastData, int perSheet) {
    // 25 rows at 16 per sheet give 2 sheets; perSheet 0 or less gives 0.
    return perSheet > 0 ? (lastData + perSheet - 1) / perSheet : 0;
}

BandSequence::BandSequence(const rows::RowSource &list, const LabelLayout &layout, const LabelJob &job)
    : layout_(layout), job_(job) {
    lastDataRow_ = labels::lastDataRow(list, layout.dataColumns);
    lastLabelRow_ = labels::lastLabelRow(lastDataRow_, layout.perBand);
    // A first sheet below 1 would start before the first row: it counts as sheet 1.
    if (!job.printAll) currentRow_ = (std::max(job.firstSheet, 1) - 1) * layout.perSheet + 1;
    // An empty list gives lastLabelRow_ 0, so no bands are produced.
    producesBands_ = lastLabelRow_ >= 2 && list.rowCount() >= 1;
}

bool BandSequence::bandPrints() const {
    // Row 33 with perSheet 16 lies on sheet 3; lastSheet limits the range only when printAll is
    // off.
    const int sheet = (currentRow_ + layout_.perSheet - 1) / layout_.perSheet;
    return currentRow_ <= lastLabelRow_ && (job_.printAll || sheet <= job_.lastSheet) &&
           (!job_.testPrint || printedCount_ <= layout_.perSheet);
}

std::optional<int> BandSequence::nextBand() {
    if (!producesBands_ || !bandPrints()) return std::nullopt;
    const int first = currentRow_;
    currentRow_ += layout_.perBand;
    // printedCount_ counts labels and is compared with perSheet in bandPrints() before the next
    // band is counted.
    printedCount_ += layout_.perBand;
    return first;
}

}  // namespace labels
