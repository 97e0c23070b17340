// Feeds .xlsx packages to the workbook reader (minizip + the streaming XML reader): either a whole
// archive, or a list of parts (FuzzParts.h) packed here, so that the workbook, relationships,
// shared strings, styles and worksheet XML are mutated directly.
//
// Invariants, beyond "no crash":
//   - every listed sheet can be streamed, out-of-range sheet indexes give no rows;
//   - a sheet streams exactly its used rows, or stops early and says why (errorText);
//   - no row holds more cells than a sheet has columns;
//   - the used range covers every value: no streamed row holds a value right of usedColumns,
//     unless the stream reports the sheet damaged;
//   - for part lists, the same package without its <dimension> elements (the used range then
//     found by reading every row) streams the same values, and its used range lies inside the
//     one the <dimension> gave.
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "FuzzParts.h"
#include "TempFolder.h"
#include "ZipMaker.h"
#include "logic/fileio/Workbook.h"
#include "logic/fileio/XlsxParts.h"

namespace {

// Sheets are streamed only up to this many rows; a longer used range is checked no further.
constexpr int kMaxRowsStreamed = 2000;

struct SheetStream {
    QString name;
    int usedRows = 0, usedColumns = 0;
    bool complete = false;  // streamed to its end (usedRows within kMaxRowsStreamed)
    QString error;
    QList<QStringList> rows;
};

int lastValueColumn(const QStringList &cells) {
    int last = int(cells.size());
    while (last > 0 && cells[last - 1].isEmpty()) --last;
    return last;
}

// Reads every sheet of the book at `path`; false when the book does not open.
bool readBook(const QString &path, QList<SheetStream> &out) {
    std::unique_ptr<fileio::Workbook> book = fileio::openXlsxWorkbook(path);
    if (!book) return false;
    FUZZ_CHECK(book->openRows(-1) == nullptr);
    FUZZ_CHECK(book->openRows(int(book->sheets().size())) == nullptr);
    for (int i = 0; i < book->sheets().size(); ++i) {
        const fileio::SheetInfo &info = book->sheets()[i];
        FUZZ_CHECK(info.usedRows >= 0 && info.usedColumns >= 0);
        SheetStream sheet;
        sheet.name = info.name;
        sheet.usedRows = info.usedRows;
        sheet.usedColumns = info.usedColumns;
        std::unique_ptr<fileio::SheetRows> rows = book->openRows(i);
        FUZZ_CHECK(rows != nullptr);
        QStringList cells;
        while (sheet.rows.size() < kMaxRowsStreamed && rows->nextRow(cells)) {
            FUZZ_CHECK(cells.size() <= fileio::kMaxSheetColumns);
            sheet.rows.append(cells);
        }
        FUZZ_CHECK(sheet.rows.size() <= info.usedRows);
        sheet.error = rows->errorText();
        sheet.complete = info.usedRows <= kMaxRowsStreamed;
        if (sheet.complete) FUZZ_CHECK(sheet.rows.size() == info.usedRows || !sheet.error.isEmpty());
        if (sheet.error.isEmpty())
            for (const QStringList &row : sheet.rows) FUZZ_CHECK(lastValueColumn(row) <= info.usedColumns);
        out.append(sheet);
    }
    return true;
}

// Rows without their trailing empty cells and trailing empty rows.
QList<QStringList> values(const QList<QStringList> &rows) {
    QList<QStringList> out;
    for (const QStringList &row : rows) out.append(row.mid(0, lastValueColumn(row)));
    while (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
    return out;
}

bool writeParts(const std::string &path, const std::vector<fuzzparts::Part> &parts, bool withDimension) {
    std::vector<updatefx::ZipEntry> entries;
    for (const fuzzparts::Part &part : parts) {
        updatefx::ZipEntry e;
        e.name = fuzzparts::headerFields(part.header).front();
        e.data = part.data;
        e.stored = true;
        if (!withDimension)
            for (std::size_t at = 0; (at = e.data.find("<dimension", at)) != std::string::npos;) e.data[at + 9] = 'X';
        entries.push_back(std::move(e));
    }
    return updatefx::makeZip(path, entries);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static updatefx::TempFolder folder;
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const std::string path = folder / "book.xlsx";
    const QString qpath = QString::fromStdString(path);
    QList<SheetStream> asGiven;
    if (fuzzparts::isRawArchive(input)) {
        updatefx::writeFile(path, std::string(input));
        readBook(qpath, asGiven);
        return 0;
    }
    const std::vector<fuzzparts::Part> parts = fuzzparts::split(input);
    if (parts.empty() || !writeParts(path, parts, true)) return 0;
    const bool opened = readBook(qpath, asGiven);

    QList<SheetStream> scanned;
    if (!writeParts(path, parts, false) || !readBook(qpath, scanned) || !opened) return 0;
    FUZZ_CHECK(scanned.size() == asGiven.size());
    for (qsizetype i = 0; i < scanned.size(); ++i) {
        const SheetStream &a = asGiven[i], &b = scanned[i];
        FUZZ_CHECK(a.name == b.name);
        if (!a.complete || !b.complete || !a.error.isEmpty() || !b.error.isEmpty()) continue;
        FUZZ_CHECK(b.usedRows <= a.usedRows);
        FUZZ_CHECK(b.usedColumns <= a.usedColumns);
        FUZZ_CHECK(values(a.rows) == values(b.rows));
    }
    return 0;
}
