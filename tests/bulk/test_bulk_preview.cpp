// The bulk set-up window's logic on real files: counts, limits, previews, the split of a
// preview line, the column lists, the start checks and the result texts.
#include <QDir>
#include <functional>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include "logic/base/Cp949.h"
#include "logic/base/Notifier.h"
#include "logic/bulk/BulkPreview.h"
#include "logic/bulk/BulkStartCheck.h"
#include "logic/fileio/FileKinds.h"
#include "logic/fileio/Import.h"

using namespace bulk;
using Message = RecordingNotifier::Message;
using Kind = RecordingNotifier::Kind;

namespace {

// Converts to a UTF-8 std::string so the checks can compare against UTF-8 literals and gtest
// prints failing Korean text readably.
std::string u8(const QString &text) { return text.toStdString(); }

// Replaces the file with exactly these bytes. An ASSERT failure here returns only from this
// helper, and gtest still marks the test as failed.
void writeBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// `count` lines "n|서울 ..." in CP949, written in large pieces.
void writeNumberedLines(const QString &path, qint64 count) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray tail = cp949::encode(QStringLiteral("|서울 강남구\r\n"));
    QByteArray chunk;
    for (qint64 n = 1; n <= count; ++n) {
        chunk += QByteArray::number(n) + tail;
        // Flushes once the buffer passes 1 MiB (1 << 20 bytes) or the last line is added, so
        // memory stays small even for ten million lines. A count of 0 leaves an empty, truncated
        // file.
        if (chunk.size() > (1 << 20) || n == count) {
            ASSERT_EQ(file.write(chunk), chunk.size());
            chunk.clear();
        }
    }
}

// Worksheet 1 of `rows` rows, row r holding `columns` numbers, written in constant-memory mode.
void writeSheet(const QString &path, int rows, int columns) {
    lxw_workbook_options options{};
    // Constant-memory mode needs cells written in row order, which the row-outer loop keeps; this
    // lets a million rows be written without holding the sheet in memory.
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    ASSERT_NE(book, nullptr);
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    // Each cell holds r * 100 + c, so row 2, column 3 holds 203. The later tests read these values
    // back to check which row and column a field came from.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), r * 100 + c, nullptr);
    // The workbook is only written to disk on close, so the file cannot be loaded before this
    // succeeds.
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
}

// Keeps the raw text of each preview record in order, for comparison as a plain list.
QStringList rawLines(const BulkPreview &preview) {
    QStringList lines;
    for (const auto &record : preview.records) lines.append(record.raw);
    return lines;
}

// Each TEST_F gets a fresh temporary folder and notifier. The notifier keeps every message from
// every load within one test until it is cleared.
class BulkPreviewTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
    RecordingNotifier notifier;
};

}  // namespace

TEST_F(BulkPreviewTest, TextCountStopsAtTheFirstEmptyLineAndPreviewsFiveRecords) {
    struct Case {
        const char *name;
        QByteArray bytes;
        qint64 count;
        QStringList preview;
    };
    // Two lines, a blank line, then one more line: the count stops at 2, and the one line after
    // the blank produces the "1줄" question.
    const QByteArray cp = cp949::encode(QStringLiteral("가|서울\r\n나|부산\r\n\r\n다|대구\r\n"));
    const QList<Case> cases{
        {"third line empty", cp, 2, {QStringLiteral("가|서울"), QStringLiteral("나|부산")}},
        {"utf-8, no final break", QStringLiteral("1\n2\n3\n4\n5\n6\n7").toUtf8(), 7,
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}},
        {"empty file", QByteArray(), 0, {}},
    };
    // Every case rewrites the same file name. The notifier is not cleared between cases, so the
    // final check covers the messages from all three loads.
    for (const Case &c : cases) {
        writeBytes(path(QStringLiteral("list.txt")), c.bytes);
        const BulkPreview preview = loadBulkPreview(path(QStringLiteral("list.txt")), notifier);
        EXPECT_EQ(preview.count, c.count) << c.name;
        EXPECT_EQ(rawLines(preview), c.preview) << c.name;
        EXPECT_FALSE(preview.spreadsheet) << c.name;
        EXPECT_EQ(preview.fileName, FileNameAction::Set) << c.name;
        EXPECT_EQ(preview.blanks, fileio::BlankLines::Stop) << c.name;
    }
    // Only the file with a line after its blank line asks; "아니요" keeps the blank line as the end.
    EXPECT_EQ(notifier.messages, (QList<Message>{{Kind::Question, QString(),
                                                   QStringLiteral("빈 줄 뒤에 1줄이 더 있습니다. 빈 줄을 건너뛰고 모두 불러올까요?")}}));
}

// "예" passes blank lines over: the count and the preview take every line, and the job says so.
TEST_F(BulkPreviewTest, BlankLinesPassedOverWhenTheUserSaysYes) {
    // The lines are 가, blank, blank, 나, blank, 다. Two non-blank lines follow the first blank
    // ("2줄"), and skipping blanks gives 3 records.
    writeBytes(path(QStringLiteral("list.txt")), cp949::encode(QStringLiteral("가|서울\r\n\r\n\r\n나|부산\r\n\r\n다|대구")));
    // Queues a yes for the single question this load asks.
    notifier.answers = {true};
    const BulkPreview preview = loadBulkPreview(path(QStringLiteral("list.txt")), notifier);
    EXPECT_EQ(notifier.messages.value(0).text, QStringLiteral("빈 줄 뒤에 2줄이 더 있습니다. 빈 줄을 건너뛰고 모두 불러올까요?"));
    EXPECT_EQ(preview.blanks, fileio::BlankLines::Skip);
    EXPECT_EQ(preview.count, 3);
    EXPECT_EQ(rawLines(preview), (QStringList{QStringLiteral("가|서울"), QStringLiteral("나|부산"), QStringLiteral("다|대구")}));
    // Builds start fields that pass every check, so the result shows only whether the blank-line
    // choice reaches the job.
    StartState state;
    state.fileName = path(QStringLiteral("list.txt"));
    state.firstPreviewCell = preview.records[0].raw;
    state.delimiterIndex = 0;
    state.columns = {0, 2, 0, 0, 0, 0};
    state.saveFolder = dir.path();
    state.skipBlankLines = preview.blanks == fileio::BlankLines::Skip;
    EXPECT_TRUE(checkStart(state).job.skipBlankLines);
}

// A quoted field holding a line break makes one record of two lines when the delimiter reads
// it as quoted: the records and the count are read again when the delimiter changes.
TEST_F(BulkPreviewTest, QuotedRecordsFollowTheDelimiter) {
    // Three physical lines, but the second field of the first line is quoted across a CRLF. Read
    // by line, the count is 3; read with ',' it is 2, and the joined record keeps its inner CRLF.
    writeBytes(path(QStringLiteral("list.csv")), cp949::encode(QStringLiteral("가,\"서울\r\n강남구\"\r\n나,부산\r\n")));
    BulkPreview preview = loadBulkPreview(path(QStringLiteral("list.csv")), notifier);
    EXPECT_TRUE(preview.byDelimiter);
    EXPECT_EQ(preview.count, 3);
    reloadTextPreview(preview, path(QStringLiteral("list.csv")), QLatin1Char(','), notifier);
    EXPECT_EQ(preview.count, 2);
    EXPECT_EQ(rawLines(preview), (QStringList{QStringLiteral("가,\"서울\r\n강남구\""), QStringLiteral("나,부산")}));
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST_F(BulkPreviewTest, AMissingTextFileIsReportedAndCountsNothing) {
    // A file that was never created, so opening it fails.
    const QString missing = path(QStringLiteral("없는파일.txt"));
    const BulkPreview preview = loadBulkPreview(missing, notifier);
    EXPECT_EQ(preview.count, 0);
    EXPECT_TRUE(preview.records.isEmpty());
    // On a failed open the file name box is kept as it was, not cleared.
    EXPECT_EQ(preview.fileName, FileNameAction::Keep);
    EXPECT_EQ(notifier.messages,
              (QList<Message>{{Kind::Error, QStringLiteral("주소록"),
                               missing + QStringLiteral(" 파일열기에 실패하였습니다 \r해당파일이 열려있는지 확인하십시오.")}}));
}

// 10,000,001 lines are accepted, one more is refused; the file is generated, then removed.
TEST_F(BulkPreviewTest, TextLimitIsTenMillionAndOneLines) {
    const QString big = path(QStringLiteral("big.txt"));
    // Writes exactly the limit (the test expects 10,000,001 lines), so this load must succeed with
    // the full count and five preview records.
    writeNumberedLines(big, kMaxTextLines);
    BulkPreview preview = loadBulkPreview(big, notifier);
    EXPECT_EQ(preview.count, 10000001);
    EXPECT_EQ(u8(fileio::recordCountText(preview.count)), "10,000,001 건");
    EXPECT_EQ(preview.records.size(), 5);
    EXPECT_EQ(u8(preview.records[4].raw), "5|서울 강남구");
    EXPECT_TRUE(notifier.messages.isEmpty());

    {
        // Append mode keeps the existing lines and adds one past the limit. The block closes the
        // file before it is read again.
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("10000002|x\r\n");
    }
    preview = loadBulkPreview(big, notifier);
    // Past the limit nothing is counted or previewed, and the count text falls back to "0 건".
    EXPECT_EQ(preview.count, 0);
    EXPECT_TRUE(preview.records.isEmpty());
    EXPECT_EQ(preview.fileName, FileNameAction::Keep);
    EXPECT_EQ(notifier.messages, (QList<Message>{{Kind::Error, QString(), kTextLimitText}}));
    EXPECT_EQ(u8(fileio::recordCountText(preview.count)), "0 건");
    QFile::remove(big);
}

// 1,000,001 worksheet rows are accepted; 1,000,002 are refused and the file name is emptied.
TEST_F(BulkPreviewTest, SheetLimitIsOneMillionAndOneRows) {
    struct Case {
        int rows;
        qint64 count;
        FileNameAction fileName;
        qsizetype messages;
    };
    // The messages count also marks the refused case. Unlike the text limit, the refused sheet
    // clears the file name instead of keeping it.
    for (const Case &c : {Case{1000001, 1000001, FileNameAction::Set, 0}, Case{1000002, 0, FileNameAction::Clear, 1}}) {
        const QString sheet = path(QStringLiteral("rows%1.xlsx").arg(c.rows));
        writeSheet(sheet, c.rows, 1);
        // Cleared per case so each case checks only its own messages.
        notifier.messages.clear();
        const BulkPreview preview = loadBulkPreview(sheet, notifier);
        EXPECT_TRUE(preview.spreadsheet);
        EXPECT_EQ(preview.count, c.count) << c.rows;
        EXPECT_EQ(preview.fileName, c.fileName) << c.rows;
        EXPECT_EQ(preview.records.size(), c.messages ? 0 : 5) << c.rows;
        ASSERT_EQ(notifier.messages.size(), c.messages) << c.rows;
        if (c.messages) {
            EXPECT_EQ(notifier.messages[0], (Message{Kind::Error, QString(), kSheetLimitText}));
        }
        QFile::remove(sheet);
    }
}

// The lists offer one entry per used column; a sheet wider than a record shows 20 and says so.
TEST_F(BulkPreviewTest, SheetPreviewFollowsTheUsedColumns) {
    struct Case {
        int rows, columns, listColumns;
        bool ignored;
    };
    // 3x3 lists 3 columns; 7x20 lists 20; 2x25 is capped at 20 and flags the extra columns as
    // ignored.
    for (const Case &c : {Case{3, 3, 3, false}, Case{7, 20, 20, false}, Case{2, 25, 20, true}}) {
        const QString sheet = path(QStringLiteral("wide%1.xlsx").arg(c.columns));
        writeSheet(sheet, c.rows, c.columns);
        const BulkPreview preview = loadBulkPreview(sheet, notifier);
        EXPECT_EQ(preview.count, c.rows);
        EXPECT_EQ(preview.listColumns, c.listColumns);
        EXPECT_EQ(preview.columnsIgnored, c.ignored);
        ASSERT_EQ(preview.records.size(), std::min(c.rows, 5));
        const fileio::Record &last = preview.records.last();
        // Sheet records carry "*" as their raw text; their cells are read through field().
        EXPECT_EQ(last.raw, QStringLiteral("*"));
        EXPECT_EQ(last.fieldCount(), c.listColumns);
        // Fields are numbered from 1. In the 2x25 case r = 1, so field(1) is 100 and field(20) is
        // 119 (r * 100 + 19); in the 7x20 case r = 4, giving 400 and 419.
        const int r = int(preview.records.size()) - 1;
        EXPECT_EQ(last.field(1), QString::number(r * 100));
        EXPECT_EQ(last.field(c.listColumns), QString::number(r * 100 + c.listColumns - 1));
    }
    // The list starts with "없음", then one "n열" entry per column, so 3 columns give 4 entries.
    EXPECT_EQ(fileio::mappingItems(3), (QStringList{QStringLiteral("없음"), QStringLiteral("1열"), QStringLiteral("2열"),
                                                    QStringLiteral("3열")}));
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST(BulkSplitPreview, FieldsAreTrimmedExceptTheRestAndAtMostTwenty) {
    QString wide;
    // Builds "1|2|...|26", 26 fields, to check the 20-field cap.
    for (int i = 1; i <= 26; ++i) wide += QString::number(i) + (i < 26 ? QStringLiteral("|") : QString());
    const QStringList lines{QStringLiteral(" 가나 | ab |  x "), QStringLiteral("1|서울특별시 강남구 테헤란로 152 강남파이낸스센터 "),
                            wide};
    // Widths are indexed by field number 1 to 20; index 0 is not read here. Every width starts at
    // 80.
    const SplitPreview split = splitPreviewRows(lines, QLatin1Char('|'), QList<int>(21, 80));
    // Delimited fields are trimmed, but the final rest "  x " keeps its spaces, as does the long
    // address in row 1.
    EXPECT_EQ(split.rows[0], (QStringList{QStringLiteral("가나"), QStringLiteral("ab"), QStringLiteral("  x ")}));
    EXPECT_EQ(split.rows[1].size(), 2);
    EXPECT_EQ(split.rows[1][1], QStringLiteral("서울특별시 강남구 테헤란로 152 강남파이낸스센터 "));
    ASSERT_EQ(split.rows[2].size(), 20);
    // Fields after the 20th are dropped, not joined into the last one.
    EXPECT_EQ(split.rows[2].last(), QStringLiteral("20"));
    EXPECT_EQ(split.lastRowFields, 20);
    EXPECT_EQ(fileio::mappingItems(split.lastRowFields).size(), 21);
    // Row 1's delimited fields set the width (4 bytes -> 48, 2 bytes -> 24); its undelimited
    // rest only widens; a later long field widens up to 300.
    EXPECT_EQ(split.widths[1], 48);
    // Row 0 sets field 2 to 24 (2 bytes). Row 1's long address widens it, and 300 is the cap.
    // Fields 3 and 20 only see short later text or an undelimited rest, so they stay at 80.
    EXPECT_EQ(split.widths[2], 300);
    EXPECT_EQ(split.widths[3], 80);
    EXPECT_EQ(split.widths[20], 80);

    const SplitPreview tab = splitPreviewRows({QStringLiteral("a|b\tc")}, QLatin1Char('\t'), QList<int>(21, 80));
    EXPECT_EQ(tab.rows[0], (QStringList{QStringLiteral("a|b"), QStringLiteral("c")}));
    // Only the tab splits here, so "a|b" is one field of 3 bytes, giving 36 (12 per byte, as with
    // 4 -> 48).
    EXPECT_EQ(tab.widths[1], 36);
}

// After list `changed` picks a column, any other list pointing at that column is reset to 0. With
// {1,1,0,1,3,0} and changed 0, lists 1 and 3 lose column 1. No other list shares column 5, so the
// last case is left alone.
TEST(BulkColumnLists, AFileColumnFeedsAtMostOneItem) {
    struct Case {
        std::array<int, 6> before;
        int changed;
        std::array<int, 6> after;
    };
    const QList<Case> cases{
        {{0, 2, 2, 0, 0, 0}, 2, {0, 0, 2, 0, 0, 0}},   // "2열" for 주소1, then for 주소2
        {{1, 1, 0, 1, 3, 0}, 0, {1, 0, 0, 0, 3, 0}},
        {{0, 0, 0, 0, 0, 0}, 3, {0, 0, 0, 0, 0, 0}},   // "없음" changes nothing
        {{0, 4, 5, 0, 0, 0}, 2, {0, 4, 5, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        std::array<int, 6> lists = c.before;
        fileio::keepOneListPerColumn(lists, c.changed);
        EXPECT_EQ(lists, c.after) << c.changed;
    }
}

// A state that passes every check; delimiter index 3 yields ',' in the job below.
TEST(BulkStartChecks, RunInOrderAndBuildTheJob) {
    StartState ready;
    ready.fileName = QStringLiteral("/data/list.txt");
    ready.firstPreviewCell = QStringLiteral("1|서울");
    ready.delimiterIndex = 3;
    ready.columns = {1, 0, 0, 0, 0, 0};  // 우편번호 alone is enough
    ready.skipFirstLine = true;
    ready.saveFolder = QStringLiteral("/out");
    ready.totalCount = 1234;

    struct Case {
        const char *message;
        std::function<void(StartState &)> change;
    };
    // Several changes also break a later check. The message is always the earlier one, which shows
    // the order: file, data, delimiter, columns, folder. Fields holding only spaces count as
    // empty. A state with columns set only in the last three items is refused.
    const QList<Case> cases{
        {"입력할 파일을 선택하십시요", [](StartState &s) { s = StartState{}; }},
        {"입력할 파일을 선택하십시요", [](StartState &s) { s.fileName = QStringLiteral("  "); }},
        {"입력할 자료가 없습니다.", [](StartState &s) { s.firstPreviewCell.clear(); s.delimiterIndex = -1; }},
        {"구분자를 선택하십시요.", [](StartState &s) { s.delimiterIndex = -1; s.saveFolder.clear(); }},
        {"열의 항목을 선택하십시요.", [](StartState &s) { s.columns = {0, 0, 0, 4, 5, 6}; s.saveFolder.clear(); }},
        {"저장위치를 선택해 주세요.", [](StartState &s) { s.saveFolder = QStringLiteral(" "); }},
        {"", [](StartState &s) { s.delimiterEnabled = false; s.delimiterIndex = -1; s.fileName = QStringLiteral("/d/a.XLSX"); }},
        {"", [](StartState &) {}},
    };
    for (const Case &c : cases) {
        StartState state = ready;
        c.change(state);
        EXPECT_EQ(u8(checkStart(state).message), c.message) << c.message;
    }

    const BulkJob job = checkStart(ready).job;
    EXPECT_EQ(job.sourcePath, ready.fileName);
    EXPECT_EQ(job.kind, SourceKind::Text);
    EXPECT_EQ(job.saveFolder, QStringLiteral("/out"));
    EXPECT_EQ(job.delimiter, QLatin1Char(','));
    EXPECT_EQ(job.columns, ready.columns);
    EXPECT_TRUE(job.skipFirstLine);
    EXPECT_FALSE(job.skipBlankLines);
    EXPECT_EQ(job.totalCount, 1234);
    StartState sheet = ready;
    sheet.fileName = QStringLiteral("/d/a.XLSX");
    sheet.delimiterEnabled = false;
    sheet.delimiterIndex = -1;
    EXPECT_EQ(checkStart(sheet).job.kind, SourceKind::Spreadsheet);
    // A spreadsheet job carries '|' even though no delimiter was chosen.
    EXPECT_EQ(checkStart(sheet).job.delimiter, QLatin1Char('|'));
}

TEST(BulkResultTexts, CountsPerTypeAndTime) {
    BulkCounters counters;
    counters.processed = 12345;
    counters.succeeded = 12000;
    counters.failed = 345;
    // typeCount is indexed by type number from 1, and types[i] shows type i + 1. Types 1 and 8 are
    // set, and unset types such as 4 read 0 건.
    counters.typeCount[1] = 300;
    counters.typeCount[8] = 45;
    const ResultTexts texts = resultTexts(counters, QStringLiteral("01:02:03"));
    EXPECT_EQ(u8(texts.total), "전체: 12345 건");
    EXPECT_EQ(u8(texts.succeeded), "변환: 12000 건");
    EXPECT_EQ(u8(texts.failed), "실패: 345 건");
    EXPECT_EQ(u8(texts.processTime), "처리시간 : 01:02:03");
    EXPECT_EQ(u8(texts.types[0]), "유형1: 300 건");
    EXPECT_EQ(u8(texts.types[3]), "유형4: 0 건");
    EXPECT_EQ(u8(texts.types[7]), "유형8: 45 건");
    EXPECT_EQ(u8(failureReasonText(7)), "[사서함 없음]");
    EXPECT_EQ(u8(failureReasonText(1)), "[특별시/광역시/도가 없거나 유효하지 않음]");
    // Reason 9 has no text, while 1 and 7 do.
    EXPECT_TRUE(failureReasonText(9).isEmpty());
}
