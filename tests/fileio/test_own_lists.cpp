// The program's own lists read back: the heading maps every column and is skipped, and a list
// saved, opened again and saved again gives the same file in every format; bytes that stand for
// no character come back unchanged in CP949 text and are counted where they cannot.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "FileioTestSupport.h"
#include "logic/fileio/Export.h"
#include "logic/fileio/FileKinds.h"
#include "logic/fileio/Import.h"
#include "logic/fileio/OwnHeading.h"

using namespace fileio;

namespace {

const QChar kKeptC9(char16_t(0xEFC9)), kKeptA1(char16_t(0xEFA1));

Record fieldsRecord(const QStringList &fields) {
    Record record;
    record.fields = QStringList{QString()} + fields;
    return record;
}

fxt::MemoryList ownList(bool keptBytes) {
    fxt::MemoryList list;
    list.rows.resize(3);
    rows::AddressRow &r = list.rows[0];
    r[rows::kZip] = QStringLiteral("06236");
    r[rows::kOrigZip] = QStringLiteral("06236");
    r[rows::kAddr1] = QStringLiteral("서울 강남구 테헤란로 152");
    r[rows::kAddr2] = QStringLiteral("강남파이낸스센터 10층");
    r[rows::kRecipient] = keptBytes ? QStringLiteral("김") + kKeptC9 + kKeptA1 + QStringLiteral("수") : QStringLiteral("김똠수");
    r[rows::kPhone1] = QStringLiteral("02-000-0000");
    r[rows::kPhone2] = QStringLiteral("010-0000-0000");
    r[rows::kDeliveryCode] = QStringLiteral("A1 0203");
    list.rows[2][rows::kAddr1] = QStringLiteral("부산 해운대구 센텀중앙로 79");  // row 2 stays empty
    list.rows[2][rows::kDeliveryCode] = QStringLiteral("B2");
    return list;
}

// Opens `path` as the program's own list, as the import dialog and convert do.
fxt::MemoryList reopen(const QString &path, LoadResult *result = nullptr, RecordingNotifier *notifier = nullptr) {
    ImportSettings s;
    s.path = path;
    s.spreadsheet = isSpreadsheetPath(path);
    s.delimiter = textDelimiterOf(path);
    s.sheets = {0};
    s.previewColumns = 9;
    EXPECT_TRUE(adoptOwnHeading(s));
    RecordingNotifier quiet;
    fxt::MemoryList list;
    const LoadResult loaded = loadList(s, list, notifier ? *notifier : quiet);
    if (result) *result = loaded;
    return list;
}

bool save(const fxt::MemoryList &list, const QString &path) {
    RecordingNotifier yes;
    yes.defaultAnswer = true;
    const AddressExportGrid grid(list);
    return (isSpreadsheetPath(path) ? exportSpreadsheet(grid, path, fxt::converter(), yes) : exportText(grid, path, true, yes)).done;
}

}  // namespace

TEST(OwnLists, TheHeadingIsRecognisedWithAndWithoutTheRowNumber) {
    const QStringList titles = rows::addrColumnTitles();
    struct Case { const char *name; QStringList fields; std::optional<int> offset; };
    const Case cases[] = {
        {"text heading and the empty field after the last bar", titles + QStringList{QString()}, 1},
        {"sheet heading", titles.mid(1), 0},
        {"a title missing", titles.mid(0, 8), std::nullopt},
        {"a title changed", QStringList(titles).replaceInStrings(QStringLiteral("수취인"), QStringLiteral("받는 분")), std::nullopt},
        {"a column more", titles + QStringList{QStringLiteral("메모")}, std::nullopt},
        {"data", {QStringLiteral("1"), QStringLiteral("06236")}, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ownHeadingOffset(fieldsRecord(c.fields)), c.offset);
    }
    ImportSettings s;
    adoptOwnHeading(s, 1);
    EXPECT_EQ(s.columns, (std::array<int, 6>{3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(s.postcodeColumn, 2);
    EXPECT_EQ(s.deliveryColumn, 9);
    EXPECT_TRUE(s.skipFirstLine);
}

// Saved, opened again (우편번호 and 집배코드 back in their columns, the heading not a row) and
// saved again: the same bytes in every format.
TEST(OwnLists, SaveReopenSaveGivesTheSameFile) {
    QTemporaryDir dir;
    const auto roundTrip = [&](const char *name) {
        SCOPED_TRACE(name);
        const QString first = dir.filePath(QStringLiteral("first-") + QString::fromLatin1(name));
        const QString second = dir.filePath(QStringLiteral("second-") + QString::fromLatin1(name));
        // Kept bytes go to CP949 text only: elsewhere they are written as "&#N;".
        const bool text = !isSpreadsheetPath(first);
        const fxt::MemoryList list = ownList(text);
        ASSERT_TRUE(save(list, first));
        const fxt::MemoryList back = reopen(first);
        ASSERT_EQ(back.rowCount(), 3);
        for (int column = rows::kZip; column <= rows::kDeliveryCode; ++column)
            EXPECT_EQ(back.cell(1, column), list.cell(1, column)) << column;
        EXPECT_EQ(back.cell(3, rows::kDeliveryCode), QStringLiteral("B2"));
        ASSERT_TRUE(save(back, second));
        EXPECT_EQ(fxt::readBytes(second), fxt::readBytes(first));
    };
    for (const char *name : {"list.txt", "list.csv", "list.xlsx"}) roundTrip(name);
    if (fxt::converter().isEmpty()) GTEST_SKIP() << "libreoffice-calc-nogui (scripts/install-deps.sh) is not installed";
    roundTrip("list.xls");
}

// Kept bytes: written back to CP949 text as they were, counted at import, and written as "&#N;"
// (and counted) to UTF-8 text and to spreadsheets.
TEST(OwnLists, KeptBytesAreCountedAtImportAndWhereTheyCannotBeWritten) {
    QTemporaryDir dir;
    const fxt::MemoryList list = ownList(true);
    const QString cp = dir.filePath(QStringLiteral("list.txt"));
    ASSERT_TRUE(save(list, cp));
    EXPECT_TRUE(fxt::readBytes(cp).contains("\xB1\xE8\xC9\xA1\xBC\xF6"));  // 김, C9 A1, 수
    LoadResult loaded;
    RecordingNotifier notifier;
    reopen(cp, &loaded, &notifier);
    EXPECT_EQ(loaded.rawByteCells, 1);
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_EQ(notifier.messages[0].text, rawBytesImportText(1));
    EXPECT_TRUE(notifier.messages[0].text.startsWith(QStringLiteral("글자로 읽을 수 없는 바이트가 든 칸이 1개 있습니다.")));

    RecordingNotifier yes;
    yes.defaultAnswer = true;
    const QString utf8 = dir.filePath(QStringLiteral("utf8.txt"));
    const ExportOutcome asUtf8 = exportText(AddressExportGrid(list), utf8, true, yes, TextEncoding::Utf8);
    EXPECT_EQ(asUtf8.text.rawByteCells, 1);
    EXPECT_EQ(asUtf8.text.unmappableCells, 0);
    EXPECT_TRUE(fxt::readBytes(utf8).contains(QStringLiteral("김&#201;&#161;수").toUtf8()));
    const QString xlsx = dir.filePath(QStringLiteral("list.xlsx"));
    const ExportOutcome asXlsx = exportSpreadsheet(AddressExportGrid(list), xlsx, QString(), yes);
    EXPECT_EQ(asXlsx.text.rawByteCells, 1);
    EXPECT_EQ(reopen(xlsx).cell(1, rows::kRecipient), QStringLiteral("김&#201;&#161;수"));
    EXPECT_EQ(completionText(QStringLiteral("저장이 완료되었습니다."), asXlsx.text),
              QStringLiteral("저장이 완료되었습니다.\r\r글자로 읽을 수 없었던 바이트가 든 칸 1개는 그 바이트를 &#번호; 형태로 저장했습니다."));
    const ExportOutcome asCp949 = exportText(AddressExportGrid(list), cp, true, yes);
    EXPECT_EQ(asCp949.text.rawByteCells, 0);
    EXPECT_EQ(asCp949.text.unmappableCells, 0);
}
