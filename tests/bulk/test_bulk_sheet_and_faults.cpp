// Spreadsheet runs (an .xlsx written by libxlsxwriter), inputs and result files that cannot be
// opened, engine answers the sample data cannot give (through the engine-call hook), and the
// file-name and address rules.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>
#include <utility>

#include "BulkTestSupport.h"
#include "FileioTestSupport.h"
#include "logic/base/Cp949.h"
#include "logic/bulk/BulkStartCheck.h"
#include "logic/bulk/RecordAssigner.h"
#include "logic/bulk/ResultFolder.h"
#include "logic/fileio/FileKinds.h"

using namespace bulkfx;

namespace {

const QString kSuccessHead = qs("순번|우편번호|원본우편번호|주소1|주소2|수취인|전화1|전화2");
const QString kFailureHead = kSuccessHead + qs("|오류유형");

// A row of `width` cells: name in 1, address in 2, and "c<k>" in every other column k from 3.
QStringList wideRow(const QString &name, const QString &address, int width) {
    QStringList row{name, address};
    for (int k = 3; k <= width; ++k) row << QStringLiteral("c%1").arg(k);
    return row;
}

}  // namespace

TEST(BulkSheetRun, WorksheetOneWideRowsAndCp949Files) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("list.xlsx"));
    fxt::writeXlsxLibxlsxwriter(input, {{QStringLiteral("명단"),
                                         {wideRow(qs("이름"), qs("주소"), 22),
                                          wideRow(qs("김"), qs("서울 강남구 테헤란로 152"), 22),
                                          {},  // an empty row is a record too
                                          wideRow(qs("박"), qs("서울 종로구 없는로 1"), 22),
                                          {qs("₩이"), qs("경기 가평군 가평읍 석봉로 10")}}},
                                        {QStringLiteral("둘째"), {{qs("무시"), qs("서울 강남구 테헤란로 152")}}}});
    bulk::BulkJob job = textJob(input, dir.path() + QLatin1Char('/'), 5, 2);
    ASSERT_EQ(job.kind, bulk::SourceKind::Spreadsheet);
    job.columns = {0, 2, 0, 1, 20, 21};  // field 20 exists although the sheet has 22 used columns
    job.skipFirstLine = true;
    const RunResult r = run(job);
    EXPECT_TRUE(r.end.errorText.isEmpty()) << r.end.errorText.toStdString();
    EXPECT_EQ(r.success, cp949Lines({kSuccessHead, qs("1|06236||서울 강남구 테헤란로 152||김|c20|"),
                                     qs("4|12422||경기 가평군 가평읍 석봉로 10||&#8361;이||")}));
    EXPECT_EQ(r.failure, cp949Lines({kFailureHead, qs("2||||||||유형8"), qs("3|||서울 종로구 없는로 1||박|c20||유형2")}));
    EXPECT_EQ(r.end.unencodable, 1);  // ₩ written as its number reference, nothing dropped
    EXPECT_TRUE(QFile::exists(dir.filePath(qs("list_성공.txt"))));
    EXPECT_EQ(r.end.counters.processed, 4);
}

// A sheet damaged part-way: the rows before the damage are processed and published, and the end
// names the damage with the count of rows processed, so no row is dropped unsaid.
TEST(BulkSheetRun, ASheetDamagedPartWayIsNamedAtTheEnd) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("broken.xlsx"));
    const auto row = [](int r, const QString &name, const QString &address) {
        const QByteArray n = QByteArray::number(r);
        return "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>" + name.toUtf8() +
               "</t></is></c><c r=\"B" + n + "\" t=\"inlineStr\"><is><t>" + address.toUtf8() + "</t></is></c></row>";
    };
    // The dimension says two rows; a third row lies below it.
    fxt::writeOneSheet(input, "<dimension ref=\"A1:B2\"/><sheetData>" + row(1, qs("김"), qs("서울 강남구 테헤란로 152")) +
                                  row(2, qs("박"), qs("서울 종로구 없는로 1")) +
                                  row(3, qs("이"), qs("서울 강남구 테헤란로 152")) + "</sheetData>");
    bulk::BulkJob job = textJob(input, dir.path() + QLatin1Char('/'), 3, 2);
    job.columns = {0, 2, 0, 1, 0, 0};
    const RunResult r = run(job);
    EXPECT_TRUE(r.end.errorText.isEmpty()) << r.end.errorText.toStdString();
    EXPECT_EQ(r.end.counters.processed, 2);
    EXPECT_EQ(r.success, cp949Lines({kSuccessHead, qs("1|06236||서울 강남구 테헤란로 152||김||")}));
    EXPECT_EQ(bulk::inputDamageText(r.end, input),
              input + qs(": 손상된 시트입니다. 앞의 2건만 처리했고 그 뒤의 행은 읽지 못했습니다."));

    fxt::writeXlsxLibxlsxwriter(input, {{QStringLiteral("s"), {{qs("김"), qs("서울 강남구 테헤란로 152")}}}});
    EXPECT_TRUE(bulk::inputDamageText(run(job).end, input).isEmpty()) << "a whole sheet names no damage";
}

TEST(BulkFaults, InputsAndResultFilesThatCannotBeOpened) {
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("ok.txt"));
    const QString sheet = dir.filePath(QStringLiteral("ok.xlsx"));
    const QString damaged = dir.filePath(QStringLiteral("bad.xlsx"));
    writeBytes(text, cp949Lines({qs("a|서울 강남구 테헤란로 152")}));
    fxt::writeXlsxLibxlsxwriter(sheet, {{QStringLiteral("s"), {{qs("a"), qs("서울 강남구 테헤란로 152")}}}});
    writeBytes(damaged, "PK\x03\x04 not a package");
    const QString missingFolder = dir.filePath(QStringLiteral("no/such/folder"));
    const QString missingResult = missingFolder + qs("/ok_성공.txt");
    struct Case {
        QString input, folder, error;
        bool resultFile;
    };
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    const Case cases[] = {
        {missing, dir.path(), fileio::openFailedText(missing), false},
        {text, missingFolder, bulk::resultFileFailedText(missingResult, qs("폴더가 없습니다.")), true},
        // the spreadsheet run checks its result files too
        {sheet, missingFolder, bulk::resultFileFailedText(missingResult, qs("폴더가 없습니다.")), true},
        {damaged, dir.path(), fileio::openFailedText(damaged), false},
    };
    for (const Case &c : cases) {
        const RunResult r = run(textJob(c.input, c.folder, 1, 2));
        EXPECT_EQ(r.end.errorText, c.error) << c.input.toStdString();
        EXPECT_EQ(r.end.resultFileError, c.resultFile) << c.input.toStdString();
        EXPECT_EQ(r.end.counters.processed, 0);
        EXPECT_TRUE(r.progress.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(qs("missing_성공.txt"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(qs("bad_성공.txt"))));
}

// Results are written under temporary names and put in place at the end: a run whose failure
// file cannot be made (a folder of that name is in the way) leaves an older success file whole
// and names the failure file; a finished run leaves only its two files behind.
TEST(BulkFaults, OlderResultsStayWholeUntilARunCanReplaceThem) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("list.txt"));
    writeBytes(input, cp949Lines({qs("김|서울 강남구 테헤란로 152"), qs("이|서울 종로구 없는로 1")}));
    const QString success = dir.filePath(qs("list_성공.txt"));
    const QString failure = dir.filePath(qs("list_실패.txt"));
    const QByteArray older = cp949Lines({qs("순번|우편번호|원본우편번호|주소1|주소2|수취인|전화1|전화2"), qs("1|06236|||||지난 결과|")});
    writeBytes(success, older);
    ASSERT_TRUE(QDir().mkdir(failure));
    const auto entries = [&] {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    };
    const QStringList before = entries();

    RunResult r = run(textJob(input, dir.path(), 2, 2));
    EXPECT_EQ(r.end.errorText, bulk::resultFileFailedText(failure, qs("같은 이름의 폴더가 있습니다.")));
    EXPECT_TRUE(r.end.resultFileError);
    EXPECT_EQ(readBytes(success), older);
    EXPECT_EQ(entries(), before);  // no temporary file left

    ASSERT_TRUE(QDir().rmdir(failure));
    r = run(textJob(input, dir.path(), 2, 2));
    EXPECT_TRUE(r.end.errorText.isEmpty()) << r.end.errorText.toStdString();
    EXPECT_EQ(crlfLines(cp949::decode(readBytes(success))).size(), 2);
    EXPECT_EQ(crlfLines(cp949::decode(readBytes(failure))).size(), 2);
    EXPECT_EQ(entries(), QStringList({qs("list.txt"), qs("list_성공.txt"), qs("list_실패.txt")}));

    // Stopped before its first record, a run still puts its files (first lines only) in place.
    r = run(textJob(input, dir.path(), 2, 2), 0, {[] { return true; }, {}, {}});
    EXPECT_TRUE(r.end.stopped);
    EXPECT_EQ(readBytes(success), cp949Lines({qs("순번|우편번호|원본우편번호|주소1|주소2|수취인|전화1|전화2")}));
    EXPECT_EQ(entries(), QStringList({qs("list.txt"), qs("list_성공.txt"), qs("list_실패.txt")}));
}

// The folder check the window makes before a run: a new file can be made, or why not.
TEST(BulkFaults, ResultFolderCheck) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.txt"));
    writeBytes(file, "x");
    const std::pair<QString, QString> cases[] = {
        {dir.path(), QString()},
        {dir.filePath(QStringLiteral("none")), qs("폴더가 없습니다.")},
        {file, qs("폴더가 아니라 파일입니다.")},
    };
    for (const auto &[folder, problem] : cases) EXPECT_EQ(bulk::folderWriteProblem(folder), problem) << folder.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{qs("a.txt")});  // the probe is gone
}

// Engine answers chosen by a word of the address: results 9, 10 and -1, a found code without a
// usable postcode, "00000", a long output, and an error raised inside the attempts.
TEST(BulkFaults, EngineAnswersTheDataCannotGive) {
    struct Answer {
        const char *word;
        int code;
        const char *output;
    };
    static const Answer answers[] = {{"구번", 9, ""},           {"십번", 10, ""},         {"음수", -1, ""},
                                     {"짧음", 0, "123"},        {"영들", 0, "00000"},     {"정상", 0, "12345"},
                                     {"긴출력", 7, "1234567"}};
    bulk::BulkHooks hooks;
    hooks.askEngine = [](const QString &text) {
        if (text.contains(qs("오류"))) throw std::runtime_error("engine failure");
        assign::EngineAnswer a;
        for (const Answer &answer : answers)
            if (text.contains(qs(answer.word))) {
                a.code = answer.code;
                a.output = QString::fromLatin1(answer.output);
            }
        return a;
    };
    QTemporaryDir dir;
    const QStringList lines{qs("가|구번"), qs("나|십번"), qs("다|음수"), qs("라|짧음"),
                            qs("마|영들"), qs("바|오류"), qs("사|정상"), qs("아|긴출력")};
    const QString text = dir.filePath(QStringLiteral("codes.txt"));
    writeBytes(text, cp949Lines(lines));
    bulk::BulkJob job = textJob(text, dir.path(), lines.size(), 1);
    job.columns = {0, 2, 0, 1, 0, 0};
    const RunResult r = run(job, 0, hooks);
    EXPECT_EQ(r.success, cp949Lines({kSuccessHead, qs("7|12345||정상||사||")}));
    EXPECT_EQ(r.failure, cp949Lines({kFailureHead, qs("1|||구번||가|||유형8"), qs("2|||십번||나|||유형8"),
                                     qs("3|||음수||다|||유형8"), qs("4|123||짧음||라|||성공"),
                                     qs("5|00000||영들||마|||성공"), qs("6|||오류||바|||유형8"),
                                     qs("8|123456||긴출력||아|||유형7")}));
    EXPECT_EQ(r.end.counters.typeCount[8], 4);
    EXPECT_EQ(r.end.counters.typeCount[7], 1);
    EXPECT_EQ(r.end.counters.failed, 7);
    EXPECT_EQ(r.end.counters.processed, 8);

    // A spreadsheet run takes "00000" as a postcode.
    const QString sheet = dir.filePath(QStringLiteral("codes.xlsx"));
    fxt::writeXlsxLibxlsxwriter(sheet, {{QStringLiteral("s"), {{qs("마"), qs("영들")}}}});
    job = textJob(sheet, dir.path(), 1, 1);
    job.columns = {0, 2, 0, 1, 0, 0};
    EXPECT_EQ(run(job, 0, hooks).success, cp949Lines({kSuccessHead, qs("1|00000||영들||마||")}));
}

TEST(BulkJobRules, ResultFileNames) {
    struct Case {
        const char *source, *folder, *success, *failure;
    };
    const Case cases[] = {
        {"C:\\in\\list.txt", "D:\\out", "D:\\out/list_성공.txt", "D:\\out/list_실패.txt"},
        {"C:\\in\\list.txt", "D:\\out\\", "D:\\out\\list_성공.txt", "D:\\out\\list_실패.txt"},
        {"/in/list.csv", "/out/", "/out/list_성공.csv", "/out/list_실패.csv"},
        {"/in/list.xlsx", "/out", "/out/list_성공.txt", "/out/list_실패.txt"},
        {"/in/a.TXT.txt", "/out", "/out/a_성공.txt", "/out/a_실패.txt"},
    };
    for (const Case &c : cases) {
        bulk::BulkJob job;
        job.sourcePath = qs(c.source);
        job.kind = bulk::sourceKindOf(job.sourcePath);
        job.saveFolder = qs(c.folder);
        const bulk::ResultPaths paths = bulk::resultPaths(job);
        EXPECT_EQ(paths.success, qs(c.success)) << c.source;
        EXPECT_EQ(paths.failure, qs(c.failure)) << c.source;
    }
}

TEST(BulkJobRules, AddressGivenToTheEngine) {
    std::array<QString, bulk::ItemCount> items;
    items[bulk::Addr1] = qs("서울 강남구 테헤란로");
    EXPECT_EQ(bulk::addressOf(items), qs("서울 강남구 테헤란로"));  // no trailing blank
    items[bulk::Addr2] = qs("152");
    EXPECT_EQ(bulk::addressOf(items), qs("서울 강남구 테헤란로 152"));
}
