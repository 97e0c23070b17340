// Result lines as the sinks encode them into a batch: a line whose characters all have their
// plain bytes beside lines that need the long way (a kept byte, a character CP949 lacks, a
// surrogate pair), in one buffer, with the end of every line and its exact flag.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "logic/base/RawBytes.h"
#include "logic/bulk/ResultWriters.h"

namespace {

QString qs(const char *utf8) { return QString::fromUtf8(utf8); }

bulk::Resolved record(const QString &address, const QString &recipient, bool found) {
    bulk::Resolved r;
    r.items = {qs("06236"), address, qs("101호"), recipient, qs("010-1"), QString()};
    r.found = found;
    r.postcode = found ? qs("06236") : address.left(6);
    r.type = found ? 0 : 3;
    return r;
}

}  // namespace

TEST(BulkResultLines, PlainAndLongWayLinesShareOneBuffer) {
    const QString kept = QString(rawbytes::fromByte(0xC9)) + rawbytes::fromByte(0xA1);
    const bulk::Resolved records[] = {
        record(qs("서울 강남구 테헤란로 152"), qs("金 박"), true),
        record(qs("서울 강남구 테헤란로 152"), qs("박") + kept, true),  // a kept pair, items after it
        record(qs("서울 없는로 9"), qs("₩ 😀"), false),
        record(qs("서울 강남구 테헤란로 153"), qs("Zoë 최"), true),
    };
    struct Case {
        const char *name;
        bulk::Encoding encoding;
        QByteArray success, failure;
        std::vector<bool> exact;
    };
    const Case cases[] = {
        {"cp949", bulk::Encoding::Cp949,
         QByteArray("1|06236|06236|\xBC\xAD\xBF\xEF \xB0\xAD\xB3\xB2\xB1\xB8 \xC5\xD7\xC7\xEC\xB6\xF5\xB7\xCE 152|101\xC8\xA3|"
                    "\xD1\xD1 \xB9\xDA|010-1|\r\n"
                    "2|06236|06236|\xBC\xAD\xBF\xEF \xB0\xAD\xB3\xB2\xB1\xB8 \xC5\xD7\xC7\xEC\xB6\xF5\xB7\xCE 152|101\xC8\xA3|"
                    "\xB9\xDA\xC9\xA1|010-1|\r\n"
                    "4|06236|06236|\xBC\xAD\xBF\xEF \xB0\xAD\xB3\xB2\xB1\xB8 \xC5\xD7\xC7\xEC\xB6\xF5\xB7\xCE 153|101\xC8\xA3|"
                    "Zo&#235; \xC3\xD6|010-1|\r\n"),
         QByteArray("3|\xBC\xAD\xBF\xEF \xBE\xF8\xB4\xC2\xB7\xCE|06236|\xBC\xAD\xBF\xEF \xBE\xF8\xB4\xC2\xB7\xCE 9|101\xC8\xA3|"
                    "&#8361; &#128512;|010-1||\xC0\xAF\xC7\xFC" "3\r\n"),
         {true, true, false, false}},
        {"utf8", bulk::Encoding::Utf8,
         qs("1|06236|06236|서울 강남구 테헤란로 152|101호|金 박|010-1|\r\n"
            "2|06236|06236|서울 강남구 테헤란로 152|101호|박&#201;&#161;|010-1|\r\n"
            "4|06236|06236|서울 강남구 테헤란로 153|101호|Zoë 최|010-1|\r\n").toUtf8(),
         qs("3|서울 없는로|06236|서울 없는로 9|101호|₩ 😀|010-1||유형3\r\n").toUtf8(),
         {true, false, true, true}},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        bulk::ResultFiles files;
        ASSERT_TRUE(files.open({dir.filePath(qs("s.txt")), dir.filePath(qs("f.txt"))}, c.encoding, false).isEmpty());
        bulk::EncodedLines lines;
        qint64 sequence = 0;
        for (const bulk::Resolved &r : records) files.encode(++sequence, r, lines);
        EXPECT_EQ(lines.success, c.success) << c.name;
        EXPECT_EQ(lines.failure, c.failure) << c.name;
        ASSERT_EQ(lines.ends.size(), 4u) << c.name;
        const qsizetype successEnds[] = {c.success.indexOf("\r\n2|") + 2, c.success.indexOf("\r\n4|") + 2,
                                         c.success.indexOf("\r\n4|") + 2, c.success.size()};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(lines.ends[i].exact, c.exact[i]) << c.name << i;
            EXPECT_EQ(lines.ends[i].success, successEnds[i]) << c.name << i;
            EXPECT_EQ(lines.ends[i].failure, i < 2 ? 0 : c.failure.size()) << c.name << i;
        }
    }
}

// A stream answers each record with one UTF-8 line ended by LF, a plain line right after one
// that took the long way.
TEST(BulkResultLines, StreamLinesInOneBuffer) {
    const bulk::Resolved records[] = {
        record(qs("서울 없는로 9"), qs("😀"), false),
        record(qs("서울 강남구 테헤란로 152"), qs("é"), true),
    };
    bulk::StreamSink sink(stdout);
    bulk::EncodedLines lines;
    sink.encode(1, records[0], lines);
    sink.encode(2, records[1], lines);
    EXPECT_EQ(lines.success, qs("1||06236|서울 없는로 9|101호|😀|010-1||유형3\n"
                                "2|06236|06236|서울 강남구 테헤란로 152|101호|é|010-1||성공\n").toUtf8());
    EXPECT_TRUE(lines.failure.isEmpty());
    ASSERT_EQ(lines.ends.size(), 2u);
    EXPECT_EQ(lines.ends[0].success, lines.success.indexOf("\n") + 1);
}
