// Text runs on data built by the real builder: the result files byte for byte, the counters,
// stopping, progress points, several threads against one, and the input's encoding kept.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "BulkTestSupport.h"
#include "logic/base/Cp949.h"

using namespace bulkfx;

namespace {

// Each test writes an input file into a temporary folder, builds a job with textJob, runs it with
// run and checks the exact bytes of the success and failure results, the end counters and the
// reported progress and totals. Most checks are repeated over several thread counts, and the
// expected values are the same for each, so the result must not depend on how many threads resolve
// records. recordLines merges both result files back into one numbered list, so a stopped run can
// be checked as a single unbroken sequence.
const QString kSuccessHead = qs("순번|우편번호|원본우편번호|주소1|주소2|수취인|전화1|전화2");
// The failure heading is the success heading plus one trailing error-type column, so every failure
// line carries one more field than a success line.
const QString kFailureHead = kSuccessHead + qs("|오류유형");

// Record lines of both files in sequence order (headings dropped).
QStringList recordLines(const RunResult &r) {
    // mid(1) drops each file's heading line; the records of one run are split between the two
    // files, so they must be merged before the sequence can be checked.
    QStringList lines = crlfLines(cp949::decode(r.success)).mid(1) + crlfLines(cp949::decode(r.failure)).mid(1);
    // Sorts on the numeric value of the first field, not the string, so "99|" comes before "100|"
    // and "500|" ends up last.
    std::sort(lines.begin(), lines.end(), [](const QString &a, const QString &b) {
        return a.section(QLatin1Char('|'), 0, 0).toLongLong() < b.section(QLatin1Char('|'), 0, 0).toLongLong();
    });
    return lines;
}

}  // namespace

TEST(BulkTextRun, FieldsSequenceAndFilesAsWritten) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("list.csv"));
    writeBytes(input, cp949Lines({qs("이름,주소1,주소2,전화"),
                                  qs(" 김철수 , 서울 강남구 테헤란로 152 , , 010-1 "),
                                  qs("이영희,강남구 테헤란로,152,010|2222"),  // second attempt; "|" in a value
                                  qs("박,서울 종로구 없는로 1"),              // a short line
                                  qs("최,서울 강남구 테헤란로 152 (역삼동),,"),
                                  QString(),  // a blank line ends the run
                                  qs("정,서울 강남구 테헤란로 152")}));
    for (const int threads : {1, 3}) {
        bulk::BulkJob job = textJob(input, dir.path(), 6, threads);
        job.delimiter = QLatin1Char(',');
        // Fields count from 1 here: field 1 goes to 수취인, fields 2 and 3 to 주소1 and 주소2, and field
        // 4 to 전화1. The expected lines show each value trimmed of its spaces.
        job.columns = {7, 2, 3, 1, 4, 0};  // 원본우편번호 beyond the line's fields, 전화2 "없음"
        job.skipFirstLine = true;
        const RunResult r = run(job);
        EXPECT_TRUE(r.end.errorText.isEmpty());
        EXPECT_FALSE(r.end.stopped);
        // The "|" inside 이영희's phone value is written through unchanged, so that output line has
        // one more field than the heading.
        EXPECT_EQ(r.success, cp949Lines({kSuccessHead, qs("1|06236||서울 강남구 테헤란로 152||김철수|010-1|"),
                                         qs("2|06236||강남구 테헤란로|152|이영희|010|2222|"),
                                         qs("4|06236||서울 강남구 테헤란로 152 (역삼동)||최||")}))
            << threads;
        // The short line's failure is type 2, so only typeCount[2] is 1. The record keeps its
        // sequence number 3 even though it is written to the other file.
        EXPECT_EQ(r.failure, cp949Lines({kFailureHead, qs("3|||서울 종로구 없는로 1||박|||유형2")})) << threads;
        EXPECT_EQ(r.end.counters.processed, 4);
        EXPECT_EQ(r.end.counters.succeeded, 3);
        EXPECT_EQ(r.end.counters.failed, 1);
        EXPECT_EQ(r.end.counters.typeCount[2], 1);
        EXPECT_EQ(r.progress, QList<qint64>{4});  // the end position only: fewer than 10 records
        // The totals report the count handed to textJob (6), not the 4 records actually processed.
        EXPECT_EQ(r.totals, QList<qint64>{6});
    }
}

TEST(BulkTextRun, StopAfter500LeavesExactly500Records) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("stop.txt"));
    writeBytes(input, cp949Lines(generatedRecords(1000)));
    for (const int threads : {1, 4}) {
        // The second argument to run is the record count after which the run is stopped.
        const RunResult r = run(textJob(input, dir.path(), 1000, threads), 500);
        EXPECT_TRUE(r.end.stopped);
        EXPECT_EQ(r.end.counters.processed, 500) << threads;
        EXPECT_EQ(r.end.counters.succeeded + r.end.counters.failed, 500);
        const QStringList lines = recordLines(r);
        // With four threads, records resolved past the stop point must not reach either file:
        // exactly 1 through 500 and nothing after.
        ASSERT_EQ(lines.size(), 500) << threads;
        EXPECT_TRUE(lines.first().startsWith(qs("1|")));
        EXPECT_TRUE(lines.last().startsWith(qs("500|")));
        EXPECT_EQ(r.progress.last(), 500);
        EXPECT_TRUE(cp949::decode(r.success).startsWith(kSuccessHead + qs("\r\n")));
        EXPECT_TRUE(cp949::decode(r.failure).startsWith(kFailureHead + qs("\r\n")));
    }
}

TEST(BulkTextRun, ProgressEvery10UpTo1001RecordsElseEvery1000) {
    QTemporaryDir dir;
    for (const int count : {1001, 1002}) {
        const QString input = dir.filePath(QStringLiteral("p%1.txt").arg(count));
        writeBytes(input, cp949Lines(generatedRecords(count)));
        const RunResult r = run(textJob(input, dir.path(), count, 2));
        QList<qint64> expected;
        // For 1001 the points are 10, 20, … 1000 and then 1001 as the end; for 1002 the only step
        // is 1000, then 1002 as the end.
        for (qint64 n = count <= 1001 ? 10 : 1000; n <= count; n += count <= 1001 ? 10 : 1000) expected << n;
        expected << count;  // the end position
        EXPECT_EQ(r.progress, expected) << count;
        // Each progress report carries the full record count as its total.
        EXPECT_EQ(r.totals, QList<qint64>(expected.size(), count));
        EXPECT_EQ(r.end.counters.processed, count);
    }
}

TEST(BulkTextRun, SeveralThreadsWriteTheFilesOfOneThread) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("many.txt"));
    QStringList records = generatedRecords(3500);
    // A parenthesised address and a blank-only address are planted among the generated records, so
    // odd inputs are compared across thread counts too.
    records[1234] = qs("괄호|서울 강남구 (역삼동) 테헤란로 152|(강남파이낸스센터)|010");
    records[2345] = qs("빈주소||  |");
    writeBytes(input, cp949Lines(records));
    QTemporaryDir one, many;
    const RunResult single = run(textJob(input, one.path(), 3500, 1));
    // Both files must hold over 1000 lines, so any reordering between threads would change the
    // bytes being compared.
    ASSERT_GT(single.end.counters.succeeded, 1000);
    ASSERT_GT(single.end.counters.failed, 1000);
    for (const int threads : {2, 4, 0}) {
        const RunResult r = run(textJob(input, many.path(), 3500, threads));
        EXPECT_EQ(r.success, single.success) << threads;
        EXPECT_EQ(r.failure, single.failure) << threads;
        EXPECT_EQ(r.progress, single.progress) << threads;
        EXPECT_EQ(r.end.counters.typeCount, single.end.counters.typeCount);
        EXPECT_EQ(r.end.counters.processed, 3500);
    }
}

TEST(BulkTextRun, ResultFilesKeepTheInputEncoding) {
    struct Case {
        const char *name;
        QByteArray input, success;
        qint64 invalidBytes;  // records whose kept bytes UTF-8 output writes as numbers
    };
    // 똠 and 펲 are syllables a careless CP949 codec gets wrong; 😀 and ₩ have no CP949 form.
    const QString cp949Record = qs("똠펲|서울 강남구 테헤란로 152||02-1");
    const QString utf8Record = qs("😀 ₩ 똠|서울 강남구 테헤란로 152||02-1");
    const QByteArray utf8Success = (kSuccessHead + qs("\r\n1|06236||서울 강남구 테헤란로 152||😀 ₩ 똠|02-1|\r\n")).toUtf8();
    // Builds UTF-16LE by hand: the FF FE mark, then the low and high byte of each UTF-16 unit; 😀
    // is two surrogate units, each written this way.
    QByteArray utf16("\xFF\xFE", 2);
    for (const QChar ch : utf8Record + qs("\r\n")) {
        utf16 += char(ch.unicode() & 0xFF);
        utf16 += char(ch.unicode() >> 8);
    }
    // A byte that stands for no character: back as it was in CP949, "&#N;" (and counted) in UTF-8.
    QByteArray cp949Kept = cp949Lines({cp949Record});
    // The pair goes before the name field, and the expected output has it in that same place, byte
    // for byte.
    cp949Kept.insert(0, "\xC9\xA1");
    QByteArray utf8Stray = (utf8Record + qs("\r\n")).toUtf8();
    // The stray 0xFF comes back as "&#255;" in front of the name, and it is counted in
    // invalidBytes.
    utf8Stray.insert(0, "\xFF");
    const Case cases[] = {
        {"cp949", cp949Lines({cp949Record}), cp949Lines({kSuccessHead, qs("1|06236||서울 강남구 테헤란로 152||똠펲|02-1|")}), 0},
        {"utf8", (utf8Record + qs("\r\n")).toUtf8(), utf8Success, 0},
        {"utf8 bom", "\xEF\xBB\xBF" + (utf8Record + qs("\n")).toUtf8(), "\xEF\xBB\xBF" + utf8Success, 0},
        {"utf16 gives utf8 with a bom", utf16, "\xEF\xBB\xBF" + utf8Success, 0},
        {"cp949 kept bytes", cp949Kept,
         cp949::encode(kSuccessHead + qs("\r\n1|06236||서울 강남구 테헤란로 152||")) + "\xC9\xA1" + cp949::encode(qs("똠펲|02-1|\r\n")), 0},
        {"utf8 stray byte", utf8Stray, QString(utf8Success).replace(qs("||😀"), qs("||&#255;😀")).toUtf8(), 1},
    };
    for (const Case &c : cases) {
        for (const int threads : {1, 2}) {  // two: the lines are encoded on the resolving threads
            QTemporaryDir dir;
            const QString input = dir.filePath(QStringLiteral("enc.txt"));
            writeBytes(input, c.input);
            const RunResult r = run(textJob(input, dir.path(), 1, threads));
            EXPECT_EQ(r.success, c.success) << c.name << threads;
            // invalidBytes counts records, not bytes: one record holds the stray byte, so the
            // count is 1.
            EXPECT_EQ(r.end.invalidBytes, c.invalidBytes) << c.name << threads;
            EXPECT_EQ(r.end.unencodable, 0) << c.name << threads;
            EXPECT_EQ(r.end.counters.succeeded, 1) << c.name << threads;
        }
    }
}

// A blank line ends a text run, or is passed over when the job says so.
TEST(BulkTextRun, BlankLinesEndTheRunOrArePassedOver) {
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("gap.txt"));
    writeBytes(input, cp949Lines({qs("김|서울 강남구 테헤란로 152"), QString(), qs("이|서울 강남구 테헤란로 152"), QString()}));
    bulk::BulkJob job = textJob(input, dir.path(), 2);
    // The blank second line ends the run, so only the first record is processed.
    EXPECT_EQ(run(job).end.counters.processed, 1);
    job.skipBlankLines = true;
    // With skipBlankLines both records are processed, and the trailing blank line adds no record.
    EXPECT_EQ(run(job).end.counters.processed, 2);
}
