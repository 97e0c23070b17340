// Import: the Apply checks in order, the load through the column mapping, the row limit,
// append, and the sheet choice.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

#include "FileioTestSupport.h"
#include "logic/fileio/Import.h"

using namespace fileio;

namespace {

// columns gives the 1-based source column for 원본우편번호, 주소1, 주소2, 수취인, 전화1 and 전화2 in that order,
// with 0 for none. The other settings stay at their defaults.
ImportSettings textSettings(const QString &path, std::array<int, 6> columns) {
    ImportSettings s;
    s.path = path;
    s.columns = columns;
    return s;
}

QString numberedLines(int count) {
    QString text;
    text.reserve(count * 24);
    // Each line is a zero-padded five-digit number, a bar and an address; for example, 7 gives
    // 00007|주소 7 with CRLF. Below, column 1 maps to 원본우편번호 and column 2 to 주소1.
    for (int i = 1; i <= count; ++i) text += QStringLiteral("%1|주소 %2\r\n").arg(i, 5, 10, QLatin1Char('0')).arg(i);
    return text;
}

}  // namespace

TEST(ImportApply, ChecksRunInOrder) {
    ApplyState ok;
    ok.recordCount = 10;
    ok.path = QStringLiteral("/tmp/a.txt");
    ok.previewEmpty = false;
    ok.delimiterChosen = true;
    ok.columns = {0, 2, 0, 0, 0, 0};
    // ok passes every check. Each case changes a copy of it and expects the message of the first
    // check that fails.
    EXPECT_EQ(applyCheckMessage(ok), QString());
    struct Case { const char *name; std::function<void(ApplyState &)> change; QString message; };
    // The cases fix the order: record count over 150,000 before all else, then file, preview,
    // delimiter (not needed for spreadsheets), mapping and 주소1. For example, "no file" also
    // empties the preview but still gets the file message.
    const Case cases[] = {
        {"150,001 records, even with nothing else set", [](ApplyState &s) { s = {}; s.recordCount = 150001; },
         QStringLiteral("한번에 십오만건을 초과하여 사용하실 수 없습니다.")},
        {"no file", [](ApplyState &s) { s.path.clear(); s.previewEmpty = true; }, QStringLiteral("입력할 파일을 선택하십시요")},
        {"empty preview", [](ApplyState &s) { s.previewEmpty = true; s.delimiterChosen = false; }, QStringLiteral("입력할 자료가 없습니다.")},
        {"text without delimiter", [](ApplyState &s) { s.delimiterChosen = false; s.columns = {}; }, QStringLiteral("구분자를 선택하십시요.")},
        {"spreadsheet needs no delimiter", [](ApplyState &s) { s.delimiterChosen = false; s.spreadsheet = true; }, QString()},
        {"no mapping", [](ApplyState &s) { s.columns = {}; }, QStringLiteral("열의 항목을 선택하십시요.")},
        {"주소1 missing", [](ApplyState &s) { s.columns = {0, 0, 3, 0, 0, 0}; },
         QStringLiteral("주소1은 필수 항목입니다. 반드시 선택하십시요.")},
        {"150,000 accepted", [](ApplyState &s) { s.recordCount = 150000; }, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ApplyState s = ok;
        c.change(s);
        EXPECT_EQ(applyCheckMessage(s), c.message);
    }
    EXPECT_EQ(mappingItems(3), (QStringList{QStringLiteral("없음"), QStringLiteral("1열"), QStringLiteral("2열"), QStringLiteral("3열")}));
    // Twenty-five columns still give only 21 entries.
    EXPECT_EQ(mappingItems(25).size(), 21);
}

TEST(ImportLoad, TextThroughTheMappingWithShortLinesAndTheEmptyLineEnd) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    // The first line is a heading skipped below, and fields are trimmed of spaces. The second data
    // line has only two fields, and the empty line ends the read, so after,the,gap is never
    // loaded.
    fxt::writeBytes(path, fxt::textBytes({QStringLiteral("이름,주소,우편"),
                                          QStringLiteral(" 홍길동 , 서울 종로구 세종대로 209 ,03172,02-000-0000"),
                                          QStringLiteral("김철수,부산 해운대구"), QString(), QStringLiteral("after,the,gap")},
                                         false));
    RecordingNotifier notifier;
    fxt::MemoryList list;
    list.rows.resize(1000);
    list.rows[999][rows::kAddr1] = QStringLiteral("old");
    ImportSettings s = textSettings(path, {3, 2, 0, 1, 4, 0});
    s.delimiter = QLatin1Char(',');
    s.skipFirstLine = true;
    // A non-append load replaces all 1,000 prepared rows, including the old one at index 999,
    // leaving just the two loaded.
    const LoadResult result = loadList(s, list, notifier);
    EXPECT_TRUE(result.opened);
    EXPECT_EQ(result.rowsWritten, 2);
    EXPECT_TRUE(notifier.messages.isEmpty());
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(list.rows[0][rows::kOrigZip], QStringLiteral("03172"));
    EXPECT_EQ(list.rows[0][rows::kAddr1], QStringLiteral("서울 종로구 세종대로 209"));
    EXPECT_EQ(list.rows[0][rows::kRecipient], QStringLiteral("홍길동"));
    EXPECT_EQ(list.rows[0][rows::kPhone1], QStringLiteral("02-000-0000"));
    EXPECT_EQ(list.rows[1][rows::kOrigZip], QString());  // short line
    EXPECT_EQ(list.rows[1][rows::kAddr1], QStringLiteral("부산 해운대구"));
}

TEST(ImportLoad, MissingFileLeavesTheListAsItWas) {
    RecordingNotifier notifier;
    fxt::MemoryList list;
    list.rows.resize(3);
    list.rows[0][rows::kAddr1] = QStringLiteral("keep");
    const QString path = QStringLiteral("/nonexistent/list.txt");
    // The open fails before the list is touched. A single Error captioned 주소록관리 names the path.
    EXPECT_FALSE(loadList(textSettings(path, {0, 1, 0, 0, 0, 0}), list, notifier).opened);
    EXPECT_EQ(list.rows[0][rows::kAddr1], QStringLiteral("keep"));
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_EQ(notifier.messages[0],
              (RecordingNotifier::Message{RecordingNotifier::Kind::Error, QStringLiteral("주소록관리"),
                                          path + QStringLiteral(" 파일열기에 실패하였습니다 \r해당파일이 열려있는지 확인하십시오.")}));
}

TEST(ImportLoad, AppendAfterTenRowsAndTheRowLimit) {
    QTemporaryDir dir;
    const QString ten = dir.filePath(QStringLiteral("ten.txt"));
    fxt::writeBytes(ten, numberedLines(10).toUtf8());
    RecordingNotifier notifier;
    fxt::MemoryList list;
    list.rows.resize(1000);
    // The 1,000 empty rows are replaced, leaving a row count of 10.
    ASSERT_EQ(loadList(textSettings(ten, {1, 2, 0, 0, 0, 0}), list, notifier).rowsWritten, 10);
    ASSERT_EQ(list.rowCount(), 10);
    ImportSettings append = textSettings(ten, {1, 2, 0, 0, 0, 0});
    append.append = true;
    // Appending writes after the tenth row, so index 10 holds the file's first line again.
    loadList(append, list, notifier);
    ASSERT_EQ(list.rowCount(), 20);
    EXPECT_EQ(list.rows[9][rows::kAddr1], QStringLiteral("주소 10"));
    EXPECT_EQ(list.rows[10][rows::kAddr1], QStringLiteral("주소 1"));
    EXPECT_TRUE(notifier.messages.isEmpty());

    // 150,000 lines: counted, accepted and loaded whole; appended to 20 rows they stop at the limit.
    const QString big = dir.filePath(QStringLiteral("big.txt"));
    fxt::writeBytes(big, numberedLines(kMaxListRows).toUtf8());
    Preview preview;
    fxt::FixedSheetChooser none;
    preview = readPreview(big, notifier, none);
    // The preview counts all 150,000 lines but keeps only five records.
    EXPECT_EQ(preview.count, kMaxListRows);
    EXPECT_EQ(preview.records.size(), 5);
    EXPECT_EQ(recordCountText(preview.count), QStringLiteral("150,000 건"));
    ImportSettings more = textSettings(big, {1, 2, 0, 0, 0, 0});
    more.append = true;
    more.recordCount = preview.count;
    // With 20 rows already loaded, 149,980 lines fit before the limit. The last row written
    // carries the number 149980, and one limit message is shown.
    const LoadResult result = loadList(more, list, notifier);
    EXPECT_TRUE(result.limitReached);
    EXPECT_EQ(result.rowsWritten, kMaxListRows - 20);
    EXPECT_EQ(list.rowCount(), kMaxListRows);
    EXPECT_EQ(list.rows.back()[rows::kOrigZip], QStringLiteral("149980"));
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_EQ(notifier.messages[0].text, QStringLiteral("한번에 십오만건을 초과하여 사용하실 수 없습니다."));
}

TEST(ImportSheets, TitleOnlyFirstSheetIsNotListedAndTheTickedSheetLoads) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    fxt::writeXlsxLibxlsxwriter(path, {{QStringLiteral("표지"), {{QStringLiteral("주소록 2024")}}},
                                       {QStringLiteral("A동"), {{QStringLiteral("주소")}, {QStringLiteral("a1")}, {QStringLiteral("a2")}}},
                                       {QStringLiteral("B동"), {{QStringLiteral("주소"), QStringLiteral("전화")},
                                                               {QStringLiteral("b1"), QStringLiteral("010")}}}});
    RecordingNotifier notifier;
    fxt::FixedSheetChooser chooser;
    chooser.ticks = {1};
    // The title-only 표지 is not offered. Tick 1 picks B동 from the offered list, and it is stored as
    // workbook sheet index 2.
    const Preview preview = readPreview(path, notifier, chooser);
    EXPECT_EQ(chooser.offered, (QStringList{QStringLiteral("A동"), QStringLiteral("B동")}));
    EXPECT_EQ(preview.sheets, QList<int>{2});
    EXPECT_EQ(preview.count, 2);
    // columnCount is 3 because each record starts with an empty field, so source columns count
    // from 1.
    EXPECT_EQ(preview.columnCount, 3);
    ASSERT_EQ(preview.records.size(), 2);
    EXPECT_EQ(preview.records[1].fields, (QStringList{QString(), QStringLiteral("b1"), QStringLiteral("010")}));

    ImportSettings s;
    s.path = path;
    s.spreadsheet = true;
    // 주소 goes to 주소1 and 전화 to 전화1. skipFirstLine drops each sheet's first row, leaving a1, a2 and
    // b1.
    s.columns = {0, 1, 0, 0, 2, 0};
    s.sheets = {1, 2};  // both sheets, each without its first row
    s.skipFirstLine = true;
    s.previewColumns = 3;
    fxt::MemoryList list;
    loadList(s, list, notifier);
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.rows[0][rows::kAddr1], QStringLiteral("a1"));
    EXPECT_EQ(list.rows[2][rows::kAddr1], QStringLiteral("b1"));
    EXPECT_EQ(list.rows[2][rows::kPhone1], QStringLiteral("010"));

    // Cancelling the sheet choice leaves nothing opened and raises no message.
    chooser.cancel = true;
    const Preview cancelled = readPreview(path, notifier, chooser);
    EXPECT_FALSE(cancelled.opened);
    EXPECT_EQ(cancelled.count, 0);
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST(ImportSheets, ProgramMissingAndUnreadableMessages) {
    QTemporaryDir dir;
    struct Case { const char *name; QByteArray content; const char *caption; QString text; };
    const QString xlsx = dir.filePath(QStringLiteral("a.xlsx"));
    const QString retry = QStringLiteral("\r프로그램 설치 후 재시도해주십시오.");
    // .cell and .nxl files report a missing program with an empty caption. An empty .xlsx fails to
    // open and is captioned 주소록, not the 주소록관리 of a text file.
    const Case cases[] = {
        {"a.cell", "own format", "", QStringLiteral("한셀 프로그램이 설치되어있지 않습니다.") + retry},
        {"a.nxl", "own format", "", QStringLiteral("한셀 혹은 넥셀 프로그램이 설치되어있지 않습니다.") + retry},
        {"a.xlsx", "", "주소록", xlsx + QStringLiteral(" 파일열기에 실패하였습니다 \r해당파일이 열려있는지 확인하십시오.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        fxt::writeBytes(path, c.content);
        RecordingNotifier notifier;
        fxt::FixedSheetChooser chooser;
        const Preview preview = readPreview(path, notifier, chooser);
        EXPECT_FALSE(preview.opened);
        EXPECT_EQ(preview.count, 0);
        ASSERT_EQ(notifier.messages.size(), 1);
        EXPECT_EQ(notifier.messages[0].kind, RecordingNotifier::Kind::Error);
        EXPECT_EQ(notifier.messages[0].caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(notifier.messages[0].text, c.text);
    }
}
