// A 150,000-row list with leading zeros, Hangul, Hanja and emoji through every writable format
// and back, cell by cell.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "logic/base/Cp949.h"
#include "FileioTestSupport.h"
#include "logic/fileio/Export.h"
#include "logic/fileio/Import.h"

using namespace fileio;

namespace {

// Builds `count` rows whose values change with the row index, so that leading zeros, empty cells,
// Hangul, Hanja and one emoji all occur across the list. Every value is text, so a reader that
// turns digits into numbers shows up as a mismatch.
fxt::MemoryList bigList(int count) {
    fxt::MemoryList list;
    list.rows.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        rows::AddressRow &r = list.rows[size_t(i)];
        // Five zero-padded digits that wrap at 100000: row 42 gives "00042", and row 100042 gives
        // "00042" again.
        r[rows::kZip] = QStringLiteral("%1").arg(i % 100000, 5, 10, QLatin1Char('0'));
        // A literal "0" plus four padded digits, so the value always starts with zero: row 7 gives
        // "00007" and row 9999 gives "09999".
        r[rows::kOrigZip] = QStringLiteral("0%1").arg(i % 10000, 4, 10, QLatin1Char('0'));
        r[rows::kAddr1] = QStringLiteral("서울 종로구 똠방길 %1").arg(i);
        // Rows whose index is a multiple of 3, row 0 included, get a null string, so an empty cell
        // must come back empty.
        r[rows::kAddr2] = i % 3 ? QStringLiteral("金敎授 댁 %1호").arg(i % 500) : QString();
        // The emoji falls on rows 7, 1007, 2007 and so on, once per thousand rows. For the list
        // used below, that gives the 150 cells that CP949 text cannot hold.
        r[rows::kRecipient] = i % 1000 == 7 ? QStringLiteral("김😀수") : QStringLiteral("펲길동");
        r[rows::kPhone1] = QStringLiteral("010-%1-0000").arg(i % 10000, 4, 10, QLatin1Char('0'));
        // Only odd rows carry a second phone number.
        r[rows::kPhone2] = i % 2 ? QStringLiteral("02-000-0001") : QString();
        r[rows::kDeliveryCode] = QStringLiteral("A1");
    }
    return list;
}

// Loads `path` back and compares columns 2..7 with `list`; `cp949Text` expects the emoji in its
// "&#N;" form.
void expectSameList(const fxt::MemoryList &list, const QString &path, bool spreadsheet, bool cp949Text) {
    ImportSettings s;
    s.path = path;
    s.spreadsheet = spreadsheet;
    // The first line is skipped as a heading, so only list rows are loaded and the row counts can
    // match.
    s.skipFirstLine = true;
    // Text files carry 순번 in column 1; spreadsheets start at 우편번호.
    s.columns = spreadsheet ? std::array<int, 6>{2, 3, 4, 5, 6, 7} : std::array<int, 6>{3, 4, 5, 6, 7, 8};
    s.sheets = {0};
    s.previewColumns = 9;
    RecordingNotifier notifier;
    fxt::MemoryList back;
    const LoadResult result = loadList(s, back, notifier);
    ASSERT_TRUE(result.opened);
    ASSERT_EQ(back.rowCount(), list.rowCount());
    int mismatches = 0;
    // Rows are 1-based. The scan stops after five mismatching cells, so a broken format reports a
    // few cells instead of flooding the output.
    for (int row = 1; row <= list.rowCount() && mismatches < 5; ++row)
        for (const int column : kMappedGridColumns) {
            QString expected = list.cell(row, column);
            // Encoding to CP949 and decoding again gives the form the text file carries for what
            // CP949 lacks (the emoji as "&#128512;"), so only what the file can hold is expected.
            if (cp949Text) expected = cp949::decode(cp949::encode(expected));
            if (back.cell(row, column) != expected) {
                ++mismatches;
                ADD_FAILURE() << "row " << row << " column " << column << ": " << fxt::u8(back.cell(row, column))
                              << " != " << fxt::u8(expected);
            }
        }
}

}  // namespace

TEST(RoundTrip, TextBothEncodingsAndXlsxKeepEveryCell) {
    QTemporaryDir dir;
    const fxt::MemoryList list = bigList(kMaxListRows);
    RecordingNotifier notifier;
    const QString cp = dir.filePath(QStringLiteral("list.txt"));
    const ExportOutcome text = exportText(AddressExportGrid(list), cp, true, notifier);
    ASSERT_TRUE(text.done);
    // One unmappable cell for each emoji row.
    EXPECT_EQ(text.text.unmappableCells, 150);
    // The emoji is written as a numeric character reference, not dropped.
    EXPECT_TRUE(fxt::readBytes(cp).contains("&#128512;"));
    expectSameList(list, cp, false, true);

    const QString utf8 = dir.filePath(QStringLiteral("list-utf8.txt"));
    // UTF-8 holds the emoji itself, so the read-back is compared without the CP949 step.
    ASSERT_TRUE(exportText(AddressExportGrid(list), utf8, true, notifier, TextEncoding::Utf8).done);
    expectSameList(list, utf8, false, false);

    const QString xlsx = dir.filePath(QStringLiteral("list.xlsx"));
    // An empty converter path is enough for .xlsx.
    ASSERT_TRUE(exportSpreadsheet(AddressExportGrid(list), xlsx, QString(), notifier).done);
    expectSameList(list, xlsx, true, false);
    // One notifier serves all three exports, so this checks that none of them reported anything.
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST(RoundTrip, XlsKeepsEveryCellAndRefusesWhatItCannotHold) {
    const QString converter = fxt::converter();
    if (converter.isEmpty()) GTEST_SKIP() << "libreoffice-calc-nogui (scripts/install-deps.sh) is not installed";
    QTemporaryDir dir;
    RecordingNotifier notifier;
    const fxt::MemoryList big = bigList(kMaxListRows);
    const QString tooLong = dir.filePath(QStringLiteral("big.xls"));
    // kMaxListRows rows are too many for .xls: the export fails with exactly one message and
    // leaves no file behind.
    EXPECT_FALSE(exportSpreadsheet(AddressExportGrid(big), tooLong, converter, notifier).done);
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_EQ(notifier.messages[0].text, xlsTooLongText());
    EXPECT_FALSE(QFile::exists(tooLong));

    // Cleared so that the final check sees only the second export's messages.
    notifier.messages.clear();
    // One row under kMaxXlsRows is accepted and must read back cell by cell.
    const fxt::MemoryList list = bigList(kMaxXlsRows - 1);
    const QString xls = dir.filePath(QStringLiteral("list.xls"));
    ASSERT_TRUE(exportSpreadsheet(AddressExportGrid(list), xls, converter, notifier).done);
    expectSameList(list, xls, true, false);
    EXPECT_TRUE(notifier.messages.isEmpty());
}
