// The parser's pure pieces: code strings, number readers, dong ranges, and the preparation
// of an address into words (province names, brackets, commas, admin.txt, buffer limits).
#include <gtest/gtest.h>

#include <climits>

#include "AddressParser.h"
#include "ApiHelpers.h"
#include "TestFixtures.h"

using testfx::u16;
using testfx::u8;

namespace {

// GetCodeStr writes a NUL-terminated code into a kCodeBytes buffer, which is returned as a
// std::string.
std::string codeOf(const std::string &word) {
    char code[CAddressParser::kCodeBytes];
    CAddressParser::GetCodeStr(code, u16(word));
    return code;
}

// Runs the preparation steps on `address`; returns the words joined by "/", or "ERR" when a
// step refuses the address.
std::string prepared(const std::string &address, const std::string &folder = {}) {
    CAddressParser parser;
    parser.setWorkingFolder(folder);
    // The steps run in this order: input, province prescan, bracket handling, then the word split;
    // the first two and the split can each refuse the address.
    if (!parser.SetInput(u16(address)) || !parser.PrescanMetroArea()) return "ERR";
    parser.PreprocessForParentheses();
    if (parser.PrepareWords() != kParseFound) return "ERR";
    std::string out;
    for (int i = 0; i < parser.tokenCount(); ++i) out += (i ? "/" : "") + u8(parser.token(i));
    return out;
}

}  // namespace

TEST(ParserCodes, CollapsesRunsIntoCodeLetters) {
    const std::pair<const char *, const char *> cases[] = {
        {"123-45번지", "N-NBJ"}, {"산12", "SN"},      {"101동", "ND"}, {"1203호", "NH"},   {"세종로", "CR"},
        {"역삼1동", "CND"},      {"12~3", "N-N"},     {"1/2", "N-N"},  {"신림12리", "CNR"}, {"１２", "C"},
        {"", ""},                {"지하1층", "JCNC"},
    };
    // Runs of digits become N and runs of other letters become C, while 번, 지, 동, 호, 산, 리 and 지하
    // keep their own letters; '~' and '/' are written as '-', and full-width digits count as
    // letters (C).
    for (const auto &[word, code] : cases) EXPECT_EQ(codeOf(word), code) << word;
    std::string alternating;
    for (int i = 0; i < 100; ++i) alternating += "1a";
    // Each switch between digit and letter starts a new run, so 200 runs would give 200 letters,
    // but the code stops at 79.
    EXPECT_EQ(codeOf(alternating).size(), 79u);
}

TEST(ParserCodes, ReadsMainAndSubNumbersLikeScanf) {
    struct Case {
        const char *word;
        int main, sub;
    };
    // Outputs start at 7 and 8 so that untouched values show.
    const Case cases[] = {
        {"12", 12, 0},        {"12-3", 12, 3},     {"12~3", 12, 8},   {"12/3", 12, 8},      {"123-45번지", 123, 45},
        {"산12", 12, 0},      {"산12-3", 12, 3},   {"12-3호", 12, 3}, {"12--3", 12, -3},    {"12번지", 12, 0},
        {"12동", 7, 8},       {"가12", 7, 8},      {"12-3-4", 7, 8}, {"99999999999", INT_MAX, 0},
    };
    for (const Case &c : cases) {
        // Only words shaped as number[-number] with an optional 산 or 번지 are read; "12동", "가12" and
        // "12-3-4" leave both outputs untouched. "12~3" sets only the main number, "12--3" reads
        // -3 as the sub-number, and an overlong number is clamped to INT_MAX.
        int main = 7, sub = 8;
        CAddressParser::GetMainSubNumber(u16(c.word), codeOf(c.word), &main, &sub);
        EXPECT_EQ(main, c.main) << c.word;
        EXPECT_EQ(sub, c.sub) << c.word;
    }
    for (const Case &c : {Case{"12", 12, 0}, Case{"12-3", 12, 3}, Case{"12호", 12, 0}, Case{"12번", 7, 8}}) {
        int box = 7, sub = 8;
        // The post-office box reader also takes a trailing 호, but not 번.
        CAddressParser::GetMainSubNumberInPOBox(u16(c.word), codeOf(c.word), &box, &sub);
        EXPECT_EQ(box, c.main) << c.word;
        EXPECT_EQ(sub, c.sub) << c.word;
    }
}

TEST(ParserCodes, RecognisesDongWordsAndRanges) {
    const std::pair<const char *, int> dongs[] = {{"101", 101}, {"101동", 101}, {"101-1203", 101},
                                                  {"101-1203호", 101}, {"101호", -1}, {"가101동", -1}};
    for (const auto &[word, expected] : dongs) {
        int dong = -1;
        // A dong word is digits, optionally followed by 동 or by -number[호]; a 호 suffix or leading
        // text refuses it and leaves dong at -1.
        EXPECT_EQ(CAddressParser::IsDong(u16(word), &dong), expected >= 0) << word;
        EXPECT_EQ(dong, expected) << word;
    }
    struct Range {
        const char *text;
        bool ok;
        int first, last;
    };
    const Range ranges[] = {{"101~115동", true, 101, 115}, {"101/115", true, 101, 115}, {"101-115", true, 101, 115},
                            {"101동", false, -1, -1},       {"101~115호", false, -1, -1}};
    for (const Range &r : ranges) {
        int first = 0, last = 0;
        // '~', '/' and '-' all separate a range, which may end in 동 but not in 호; on refusal both
        // ends are set to -1, although they start at 0 here.
        EXPECT_EQ(CAddressParser::IsDongRange(u16(r.text), &first, &last), r.ok) << r.text;
        EXPECT_EQ(first, r.first) << r.text;
        EXPECT_EQ(last, r.last) << r.text;
    }
    const std::pair<const char *, int> digits[] = {{"신림12동", 2}, {"역삼1동", 1}, {"역삼동", 0},
                                                   {"역삼123동", 2}, {"신림12리", 2}, {"1동", 1}};
    // Counts at most two digits just before 동 or 리: "역삼123동" gives 2. With false, a 리 word counts
    // none.
    for (const auto &[word, n] : digits) EXPECT_EQ(CAddressParser::DongNumberDigits(u16(word), true), n) << word;
    EXPECT_EQ(CAddressParser::DongNumberDigits(u16("신림12리"), false), 0);
}

TEST(ParserPreparation, NormalisesTheFirstWordAndSplitsWords) {
    const std::pair<const char *, const char *> cases[] = {
        {"서울 종로구 세종로 1", "서울특별시/종로구/세종로/1"},
        {"서울시 종로구", "서울특별시/종로구"},
        {"세종 한솔동", "세종특별자치시/한솔동"},
        {"대구 중구", "대구광역시/중구"},
        {"광주시 북구", "광주광역시/북구"},
        {"경북 포항시", "경상북도/포항시"},
        {"충남 천안시", "충청남도/천안시"},
        {"전북 전주시", "전북특별자치도/전주시"},
        {"전라북도 전주시", "전북특별자치도/전주시"},
        {"전남 목포시", "전라남도/목포시"},
        {"강원도 춘천시", "강원특별자치도/춘천시"},
        {"제주도 제주시", "제주특별자치도/제주시"},
        {"경상북도 포항시", "경상북도/포항시"},
        {"서울특별시", "서울특별시"},
        {"서울   종로구  ,세종로,  1", "서울특별시/종로구/세종로/1"},
        {"서울 , 종로구", "서울특별시//종로구"},
        {"서울 종로구 (세종로, 정부청사) 1", "서울특별시/종로구/(세종로,정부청사)/1"},
        // The first bracket stays the start: every later one pulls in the next space after it.
        {"서울 [가 나] (다 라) 1", "서울특별시/[가나](다라)/1"},
        // Not provinces after normalisation.
        {"서울특별시종로구 1", "ERR"},
        {" 서울 종로구", "ERR"},
        {"Seoul 종로구", "ERR"},
        {"   ", "ERR"},
    };
    // Short and older province names become their current full names. A comma standing alone
    // between spaces leaves an empty word ("서울특별시//종로구"), and a bracket group becomes one word
    // with its spaces removed. A leading space, a province joined to the next word, or a
    // non-Korean first word is refused.
    for (const auto &[address, words] : cases) EXPECT_EQ(prepared(address), words) << address;
}

TEST(ParserPreparation, RefusesInputBeyondItsBuffers) {
    const std::string fits = "서울 " + std::string(127, 'a');
    // A word may hold 127 characters, and 128 are refused; extra spaces between words don't count
    // toward the limit.
    EXPECT_EQ(prepared(fits), "서울특별시/" + std::string(127, 'a'));
    EXPECT_EQ(prepared("서울 " + std::string(128, 'a')), "ERR");
    EXPECT_EQ(prepared("서울    " + std::string(127, 'a')), "서울특별시/" + std::string(127, 'a'));
    CAddressParser parser;
    // The whole input may hold at most 511 UTF-16 units.
    EXPECT_TRUE(parser.SetInput(u16(std::string(511, 'a'))));
    EXPECT_FALSE(parser.SetInput(u16(std::string(512, 'a'))));
}

TEST(ParserPreparation, SubstitutesAdminDongsAmongTheFirstFourWordsOnce) {
    testfx::TempDir dir;
    const std::string longRight(300, 'x');
    // The file is CP949 text with one old|new pair per line. A line without '|' is skipped and a
    // CRLF ending is accepted. The long and the empty right-hand sides exercise the buffer limit
    // and an empty substitute.
    testfx::writeFile(dir.file("admin.txt"), testfx::cp949("잘못된줄\n역삼1동|역삼동\r\n신사동|논현동\n긴동|" + longRight +
                                                           "\n빈동|\n"));
    const std::pair<const char *, const char *> cases[] = {
        {"서울 강남구 역삼1동 12", "서울특별시/강남구/역삼동/12"},
        {"서울 강남구 가 역삼1동", "서울특별시/강남구/가/역삼동"},
        {"서울 강남구 가 나 역삼1동", "서울특별시/강남구/가/나/역삼1동"},
        {"서울 역삼1동 신사동", "서울특별시/역삼동/신사동"},
        {"서울 없는동 신사동", "서울특별시/없는동/신사동"},  // the file was read once, no match
        {"서울 ,신사동, 1", "서울특별시/논현동/1"},
        {"서울 빈동 1", "서울특별시//1"},
        {"서울 긴동 1", "ERR"},  // a replacement beyond the word buffer
    };
    // Only the first four words are looked up, and at most one word per address is replaced: after
    // "역삼1동" is swapped, "신사동" stays. Commas around a word don't stop the match, an empty
    // substitute leaves an empty word, and a 300-character substitute refuses the address.
    for (const auto &[address, words] : cases) EXPECT_EQ(prepared(address, dir.path()), words) << address;
    EXPECT_EQ(prepared("서울 강남구 역삼1동 12"), "서울특별시/강남구/역삼1동/12");  // no working folder
    testfx::TempDir other;  // a folder without the file, right after one with it
    // A folder without admin.txt removes the substitutions read from the previous folder instead
    // of keeping them.
    EXPECT_EQ(prepared("서울 강남구 역삼1동 12", other.path()), "서울특별시/강남구/역삼1동/12");
    EXPECT_EQ(prepared("서울 강남구 역삼1동 12", dir.path()), "서울특별시/강남구/역삼동/12");
}

TEST(ParserPreparation, WarnsOncePerWordBeyondTheFiftieth) {
    Kestrion_setMessageHandler(&testfx::Messages::handler);
    testfx::Messages::clear();
    std::string address = "서울";
    // "서울" plus 52 digits makes 53 words; 50 are kept, ending with the digit of i = 48, which is
    // "8". Each of the three extra words raises one warning.
    for (int i = 0; i < 52; ++i) address += " " + std::to_string(i % 10);
    CAddressParser parser;
    ASSERT_TRUE(parser.SetInput(u16(address)) && parser.PrescanMetroArea());
    EXPECT_EQ(parser.PrepareWords(), kParseFound);
    EXPECT_EQ(parser.tokenCount(), 50);
    EXPECT_EQ(u8(parser.token(49)), "8");
    ASSERT_EQ(testfx::Messages::texts.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(testfx::Messages::captions[i], "LibKestrionPost");
        EXPECT_EQ(testfx::Messages::texts[i], "too many tokens...\n");
    }
}
