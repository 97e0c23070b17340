#include "logic/fileio/OwnHeading.h"

#include "logic/rows/AddressRow.h"

namespace fileio {

std::optional<int> ownHeadingOffset(const Record &record) {
    const QStringList &titles = rows::addrColumnTitles();
    for (const int offset : {1, 0}) {
        const int first = rows::kSeq + 1 - offset;  // the title in file column 1
        bool same = true;
        for (int k = 1; same && k <= record.fieldCount(); ++k) {
            const int title = first + k - 1;
            same = title < titles.size() ? record.field(k) == titles[title] : record.field(k).isEmpty();
        }
        if (same && record.fieldCount() >= titles.size() - first) return offset;
    }
    return std::nullopt;
}

void adoptOwnHeading(ImportSettings &settings, int offset) {
    for (size_t i = 0; i < kMappedGridColumns.size(); ++i) settings.columns[i] = kMappedGridColumns[i] + offset;
    settings.postcodeColumn = rows::kZip + offset;
    settings.deliveryColumn = rows::kDeliveryCode + offset;
    settings.skipFirstLine = true;
}

bool adoptOwnHeading(ImportSettings &settings) {
    ImportSettings first = settings;
    first.skipFirstLine = false;
    // Every column of a sheet row is read, so that 집배코드 in column 8 is seen.
    if (first.spreadsheet) first.previewColumns = kMaxSheetPreviewColumns;
    RecordingNotifier quiet;  // the load that follows reports a file it cannot read
    const auto reader = openRecords(first, quiet);
    Record record;
    if (!reader || !reader->nextRecord(record)) return false;
    const std::optional<int> offset = ownHeadingOffset(record);
    if (!offset) return false;
    adoptOwnHeading(settings, *offset);
    return true;
}

}  // namespace fileio
