// Export: text and spreadsheet layouts, the header flag by address, the save flow with its
// messages and retries, and the counts of cells the text form cannot carry plainly.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "logic/base/Cp949.h"
#include "FileioTestSupport.h"
#include "logic/fileio/Export.h"
#include "logic/fileio/Workbook.h"

using namespace fileio;
using Kind = RecordingNotifier::Kind;

namespace {

// A new workbench's list: 1,000 numbered rows, the first two with data.
fxt::MemoryList newList() {
    fxt::MemoryList list;
    // A thousand rows with data only in the first two, so the text export's line count and the
    // spreadsheet's row count differ.
    list.rows.resize(1000);
    list.rows[0][rows::kZip] = QStringLiteral("03172");
    list.rows[0][rows::kAddr1] = QStringLiteral("서울 종로구 세종대로 209");
    list.rows[1][rows::kPhone2] = QStringLiteral("010-0000-0000");
    return list;
}

// One failure row of seven fields, 순번 "7" first and "0" last. The text layout drops the last
// field. The spreadsheet drops 순번 and keeps the "0" under 수정리스트.
fxt::MemoryFailures failures() {
    fxt::MemoryFailures f;
    f.rows = {{QStringLiteral("7"), QString(), QStringLiteral("유형3"), QStringLiteral("서울 중구"), QStringLiteral("1층"),
               QStringLiteral("서울 중구 세종대로 110"), QStringLiteral("0")}};
    return f;
}

QList<QByteArray> fileLines(const QString &path) {
    // Splitting on '\n' alone leaves each line's carriage return, so expectations include it. The
    // empty piece after the final newline is removed so that the size equals the number of lines
    // written.
    QList<QByteArray> lines = fxt::readBytes(path).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Reads every row of the first sheet back through the workbook reader. It uses EXPECT_TRUE because
// gtest's fatal assertions need a void function. On failure it returns an empty list, and the
// caller's size check then fails.
QList<QStringList> sheetRows(const QString &path) {
    WorkbookStatus status{};
    auto book = openWorkbook(path, status);
    EXPECT_TRUE(book);
    QList<QStringList> out;
    if (!book) return out;
    auto rows = book->openRows(0);
    QStringList cells;
    while (rows->nextRow(cells)) out.append(cells);
    return out;
}

}  // namespace

TEST(ExportText, HeaderFlagByAddressAndEveryRowWritten) {
    QTemporaryDir dir;
    const fxt::MemoryList list = newList();
    const QByteArray titles = cp949::encode(QStringLiteral("순번|우편번호|원본우편번호|주소1|주소2|수취인|전화1|전화2|집배코드|\r"));
    struct Case { const char *ip; bool header; };
    const Case cases[] = {{"172.20.1.5", false}, {"10.2.0.1", false}, {"172.21.9.9", false}, {"172.17.0.2", false},
                          {"192.168.0.10", true}, {"10.20.0.1", false}, {"10.3.0.1", true}, {"", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ip);
        EXPECT_EQ(addressHeaderFlag(QString::fromLatin1(c.ip)), c.header);
    }
    RecordingNotifier notifier;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    // With the header argument true, the title line comes first, so 1,000 rows give 1,001 lines.
    ASSERT_TRUE(exportText(AddressExportGrid(list), path, true, notifier).done);
    const auto lines = fileLines(path);
    ASSERT_EQ(lines.size(), 1001);
    EXPECT_EQ(lines[0], titles);
    // Rows are numbered from 1, and every field, the last included, is followed by a bar.
    EXPECT_EQ(lines[1], cp949::encode(QStringLiteral("1|03172||서울 종로구 세종대로 209||||||\r")));
    EXPECT_EQ(lines[1000], QByteArray("1000|||||||||\r"));
    // The file now exists, so the overwrite question is asked. With no queued answer the notifier
    // says no, and the export reports not done.
    EXPECT_FALSE(exportText(AddressExportGrid(list), path, false, notifier).done);  // "no" by default
    EXPECT_EQ(fileLines(path).size(), 1001);  // the overwrite question declined: nothing written
    EXPECT_EQ(notifier.messages.size(), 1);
    // Answering yes rewrites the file. The header argument is false, so there is no title line and
    // the first line is row 1.
    notifier.answers = {true};
    ASSERT_TRUE(exportText(AddressExportGrid(list), path, false, notifier).done);
    EXPECT_EQ(fileLines(path).size(), 1000);
    EXPECT_TRUE(fileLines(path)[0].startsWith("1|03172|"));
}

TEST(ExportLayouts, FailureListLeavesOutTheHiddenColumnInTextOnly) {
    QTemporaryDir dir;
    const fxt::MemoryFailures f = failures();
    RecordingNotifier notifier;
    const QString txt = dir.filePath(QStringLiteral("err.txt"));
    ASSERT_TRUE(exportText(FailureExportGrid(f), txt, true, notifier).done);
    EXPECT_EQ(fileLines(txt), (QList<QByteArray>{cp949::encode(QStringLiteral("순번|우편번호|오류유형|주소1|주소2|수정주소|\r")),
                                                 cp949::encode(QStringLiteral("7||유형3|서울 중구|1층|서울 중구 세종대로 110|\r"))}));
    const QString xlsx = dir.filePath(QStringLiteral("err.xlsx"));
    ASSERT_TRUE(exportSpreadsheet(FailureExportGrid(f), xlsx, QString(), notifier).done);
    const auto rows = sheetRows(xlsx);
    // A title row plus the one failure row.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("우편번호"), QStringLiteral("오류유형"), QStringLiteral("주소1"),
                                    QStringLiteral("주소2"), QStringLiteral("수정주소"), QStringLiteral("수정리스트")}));
    EXPECT_EQ(rows[1].last(), QStringLiteral("0"));

    // The address list as a spreadsheet: no 순번, rows only up to the last with data.
    const fxt::MemoryList list = newList();
    const QString listXlsx = dir.filePath(QStringLiteral("list.xlsx"));
    ASSERT_TRUE(exportSpreadsheet(AddressExportGrid(list), listXlsx, QString(), notifier).done);
    const auto listRows = sheetRows(listXlsx);
    // Titles plus the two rows with data, though the list has 1,000. Eight columns are the nine
    // text titles minus 순번, so 전화2 is at index 6.
    ASSERT_EQ(listRows.size(), 3);
    EXPECT_EQ(listRows[0].size(), 8);
    EXPECT_EQ(listRows[1][0], QStringLiteral("03172"));
    EXPECT_EQ(listRows[2][6], QStringLiteral("010-0000-0000"));
    EXPECT_TRUE(notifier.messages.isEmpty());
}

// Columns 1..7 carry the text format "@" in the styles of the written package.
TEST(ExportLayouts, SpreadsheetColumnsAreTextFormatted) {
    QTemporaryDir dir;
    const fxt::MemoryList list = newList();
    RecordingNotifier notifier;
    const QString path = dir.filePath(QStringLiteral("fmt.xlsx"));
    ASSERT_TRUE(exportSpreadsheet(AddressExportGrid(list), path, QString(), notifier).done);
    // A2 must hold the string 03172 with format @, keeping the leading zero. Column G may carry @
    // on the column or on cell G3, and either is accepted.
    const QString script = QStringLiteral(
        "import sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "assert ws['A2'].value == '03172' and ws['A2'].number_format == '@', ws['A2'].number_format\n"
        "assert ws.column_dimensions['G'].number_format == '@' or ws['G3'].number_format == '@'\n");
    EXPECT_TRUE(fxt::runPython(script, path));
}

TEST(ExportText, CellsCp949CannotHoldAndCellsWithTheDelimiterAreCounted) {
    QTemporaryDir dir;
    fxt::MemoryList list;
    list.rows.resize(3);
    list.rows[0][rows::kRecipient] = QStringLiteral("김😀");
    list.rows[1][rows::kAddr2] = QStringLiteral("𠀀동 ₩");   // a rare Hanja outside CP949, and ₩
    list.rows[1][rows::kAddr1] = QStringLiteral("A|B");
    // 똠 is in CP949, so this cell adds to neither count and decodes back unchanged.
    list.rows[2][rows::kAddr1] = QStringLiteral("똠");
    RecordingNotifier notifier;
    const QString path = dir.filePath(QStringLiteral("odd.txt"));
    const ExportOutcome outcome = exportText(AddressExportGrid(list), path, false, notifier);
    ASSERT_TRUE(outcome.done);
    // Counts are per cell. Row 2's 주소2 holds two characters CP949 lacks yet adds one, and with the
    // recipient cell that makes 2.
    EXPECT_EQ(outcome.text.unmappableCells, 2);
    EXPECT_EQ(outcome.text.delimiterCells, 1);
    const auto lines = fileLines(path);
    // A character CP949 cannot hold is written as a decimal reference of its code point, while its
    // neighbours stay CP949 bytes.
    EXPECT_TRUE(lines[0].contains("\xB1\xE8&#128512;|")) << lines[0].constData();
    EXPECT_TRUE(lines[1].contains("&#131072;\xB5\xBF &#8361;|"));
    // The bar inside A|B is written as is, giving that line one extra field.
    EXPECT_TRUE(lines[1].contains("|A|B|"));
    EXPECT_EQ(cp949::decode(lines[2]), QStringLiteral("3|||똠||||||\r"));
    // completionText adds a blank line, then one sentence per nonzero count, separated by carriage
    // returns.
    EXPECT_EQ(completionText(QStringLiteral("저장이 완료되었습니다."), outcome.text),
              QStringLiteral("저장이 완료되었습니다.\r\rCP949로 쓸 수 없는 문자가 든 칸 2개는 그 문자를 &#번호; 형태로 저장했습니다."
                             "\r구분자 \"|\"가 든 칸이 1개 있어 그 줄은 다른 줄보다 열이 많습니다."));
    EXPECT_EQ(completionText(QStringLiteral("저장완료"), {}), QStringLiteral("저장완료"));
}

TEST(SaveFlow, MessagesAndRetries) {
    QTemporaryDir dir;
    const fxt::MemoryList list = newList();
    const fxt::MemoryFailures f = failures();
    fxt::MemoryFailures emptyFailures;
    emptyFailures.rows = {QStringList(7, QString())};
    const QString xlsx = dir.filePath(QStringLiteral("exists.xlsx"));
    // An existing .xlsx makes the overwrite question fire. Its bytes are checked at the end to
    // show that no declined save wrote to it.
    fxt::writeBytes(xlsx, "old");
    const QString txt = dir.filePath(QStringLiteral("done.txt"));
    const QString xls = dir.filePath(QStringLiteral("a.xls"));
    const QString cell = dir.filePath(QStringLiteral("a.cell"));
    const QString retry = QStringLiteral("\r프로그램 설치 후 재시도해주십시오.");
    using M = RecordingNotifier::Message;
    const M saved{Kind::Information, QStringLiteral("알림"), QStringLiteral("저장이 완료되었습니다.")};
    const M overwrite{Kind::Question, QString(), QStringLiteral("동일한 파일명이 존재합니다. 파일을 덮어 쓰시겠습니까?")};
    // paths queues the save dialog's answers, and an empty queue acts as cancel. dialogs is how
    // many times the dialog opened.
    struct Case {
        const char *name;
        QString mode;
        const fxt::MemoryFailures *failures;
        QStringList paths;
        QList<M> messages;
        int dialogs;
        bool result;
    };
    // A wrong mode or an empty failure list stops before any dialog. For the address list, a
    // declined overwrite or an error reopens the dialog, so the xls case makes three calls ending
    // in cancel. The failure list does not retry after a decline.
    const Case cases[] = {
        {"wrong mode", QStringLiteral("정제"), &f, {}, {{Kind::Error, QString(), QStringLiteral("변환 작업 처리구분 오류입니다.")}}, 0, false},
        {"empty failure list", QStringLiteral("오류"), &emptyFailures, {}, {{Kind::Information, QStringLiteral("알림"), QStringLiteral("저장할 자료가 없습니다.")}}, 0, false},
        {"cancelled dialog", QStringLiteral("주소"), &f, {}, {}, 1, false},
        {"address xlsx overwrite declined, then text", QStringLiteral("주소"), &f, {xlsx, txt}, {overwrite, saved}, 2, true},
        {"address xls without a converter, then cell, then cancel", QStringLiteral("주소"), &f, {xls, cell},
         {{Kind::Error, QString(),
           QStringLiteral(".xls 파일을 만드는 LibreOffice 스프레드시트 변환기가 설치되어있지 않습니다.\r"
                          "sudo apt install libreoffice-calc-nogui 로 설치 후 재시도해주십시오.")},
          {Kind::Error, QString(), QStringLiteral("한셀 프로그램이 설치되어있지 않습니다.") + retry}}, 3, false},
        {"failure list xlsx declined: no retry", QStringLiteral("오류"), &f, {xlsx, txt}, {overwrite}, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // done.txt is removed each time so the text save never meets the overwrite question.
        QFile::remove(txt);
        RecordingNotifier notifier;
        fxt::QueuedChooser chooser;
        chooser.paths = c.paths;
        SaveContext context{c.mode, &list, c.failures, QStringLiteral("192.168.0.2"), QString()};
        EXPECT_EQ(runSaveFile(context, chooser, notifier), c.result);
        EXPECT_EQ(notifier.messages, c.messages);
        EXPECT_EQ(chooser.calls, c.dialogs);
    }
    EXPECT_EQ(fxt::readBytes(xlsx), QByteArray("old"));
}

TEST(SaveFlow, SaveOnClosingHasItsOwnMessages) {
    QTemporaryDir dir;
    fxt::MemoryList empty;
    RecordingNotifier notifier;
    fxt::QueuedChooser chooser;
    SaveContext context{QStringLiteral("주소"), &empty, nullptr, QString(), QString()};
    // An empty list gets the close path's own no-data text, with a leading carriage return, before
    // any dialog.
    EXPECT_FALSE(runSaveOnClose(context, chooser, notifier));
    EXPECT_EQ(notifier.messages.value(0).text, QStringLiteral("\r작업할 데이타가 없습니다."));
    EXPECT_EQ(chooser.calls, 0);

    const fxt::MemoryList list = newList();
    context.addresses = &list;
    notifier.messages.clear();
    chooser.paths = {dir.filePath(QStringLiteral("a.cell"))};
    // After the .cell error the close path does not reopen the dialog.
    EXPECT_FALSE(runSaveOnClose(context, chooser, notifier));  // no retry
    EXPECT_EQ(chooser.calls, 1);
    chooser.paths = {dir.filePath(QStringLiteral("close.xlsx"))};
    notifier.messages.clear();
    EXPECT_TRUE(runSaveOnClose(context, chooser, notifier));
    // On success it shows a captionless 저장완료, not the 알림 message runSaveFile uses.
    EXPECT_EQ(notifier.messages, (QList<RecordingNotifier::Message>{{Kind::Information, QString(), QStringLiteral("저장완료")}}));
}
