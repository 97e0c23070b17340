// Feeds .xls files to the workbook reader: the compound-file reader (sector chains, the
// short-stream container) and the BIFF8 records (the globals with the shared strings and their
// CONTINUE records, number formats, every cell record of the worksheets).
//
// Invariants, beyond "no crash":
//   - a stream taken out of the compound file is never longer than the file (no sector read
//     twice, whatever the chains say), and its name is found without regard to case;
//   - every listed sheet can be streamed, out-of-range sheet indexes give no rows;
//   - a sheet streams at most its used rows, and all of them unless it says why it stopped;
//   - no row holds more cells than the widest sheet allows.
#include <QByteArray>
#include <QFile>
#include <QtGlobal>
#include <QString>
#include <QStringList>

#include <cstdint>

#include "FuzzCheck.h"
#include "TempFolder.h"
#include "logic/fileio/CompoundFile.h"
#include "logic/fileio/Workbook.h"
#include "logic/fileio/XlsxParts.h"

namespace {

// Sheets are streamed only up to this many rows; a longer used range is checked no further.
constexpr int kMaxRowsStreamed = 2000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static updatefx::TempFolder folder;
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArray workbook = fileio::compoundStream(file, QStringLiteral("Workbook"));
    FUZZ_CHECK(workbook.size() <= file.size());
    FUZZ_CHECK(fileio::compoundStream(file, QStringLiteral("WORKBOOK")) == workbook);

    const QString path = QString::fromStdString(folder / "book.xls");
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) return 0;
    }
    std::unique_ptr<fileio::Workbook> book = fileio::openXlsWorkbook(path);
    if (!book) return 0;
    FUZZ_CHECK(book->openRows(-1) == nullptr);
    FUZZ_CHECK(book->openRows(int(book->sheets().size())) == nullptr);
    for (int i = 0; i < book->sheets().size(); ++i) {
        const fileio::SheetInfo &info = book->sheets()[i];
        FUZZ_CHECK(info.usedRows >= 0 && info.usedColumns >= 0);
        std::unique_ptr<fileio::SheetRows> rows = book->openRows(i);
        FUZZ_CHECK(rows != nullptr);
        QStringList cells;
        int count = 0;
        while (count < kMaxRowsStreamed && rows->nextRow(cells)) {
            FUZZ_CHECK(cells.size() <= fileio::kMaxSheetColumns);
            ++count;
        }
        FUZZ_CHECK(count <= info.usedRows);
        if (info.usedRows <= kMaxRowsStreamed) FUZZ_CHECK(count == info.usedRows || !rows->errorText().isEmpty());
    }
    return 0;
}
