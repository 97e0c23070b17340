// The address clean-up rules as text functions, and their CP949 byte positions.
#include <gtest/gtest.h>

#include "AssignTestSupport.h"
#include "logic/base/Cp949.h"
#include "logic/assign/AnsiBytes.h"
#include "logic/assign/CleanupRules.h"
#include "logic/assign/ProvinceLookup.h"
#include "logic/assign/SyllableClasses.h"

using namespace assign;
using assignfx::qs;

namespace {

// One input and the exact text a rule must return for it.
struct TextCase {
    const char *in, *out;
};

// Applies one text rule to each case and compares through std::string, so a mismatch prints both
// strings and the input.
void expectTable(QString (*rule)(const QString &), std::initializer_list<TextCase> cases) {
    for (const TextCase &c : cases) EXPECT_EQ(rule(qs(c.in)).toStdString(), c.out) << "input: " << c.in;
}

}  // namespace

// A "(" and everything up to the first following ")" becomes one blank. In x(a(b)c)y the first "("
// runs to the inner ")", leaving "x c)y", and the stray ")" then gets a blank after it. An
// unclosed "(" drops the rest, commas turn blank and quotes vanish.
TEST(CleanupRules, CleanBracketsDropsNotesCommasAndQuotes) {
    expectTable(cleanBrackets, {
                                   {"a(b)c", "a c"},
                                   {"a(b", "a"},
                                   {"a)b", "a) b"},
                                   {"x(a(b)c)y", "x c) y"},
                                   {"서울,종로", "서울 종로"},
                                   {"'래미안\"아파트'", "래미안아파트"},
                                   {"서울 종로구 세종대로 209 (세종로, 정부청사)", "서울 종로구 세종대로 209  "},
                                   {"(note)", " "},
                                   {"", ""},
                               });
}

// 번지 is removed only after a number, and only once, so 번지로 keeps its road word and 12번지번지 keeps
// one 번지. 산, 지하 and 수상 are split off only when a number follows, and blanks are squeezed and
// trimmed.
TEST(CleanupRules, CleanLotNumbersRemovesBeonjiAndSeparatesPrefixes) {
    expectTable(cleanLotNumbers, {
                                     {"역삼동 123번지", "역삼동 123"},
                                     {"산12-3", "산 12-3"},
                                     {"역삼동 산12번지", "역삼동 산 12"},
                                     {"지하1층", "지하 1층"},
                                     {"수상12", "수상 12"},
                                     {"수상", "수상"},
                                     {"수상가옥 산", "수상가옥 산"},
                                     {"12번지번지", "12번지"},
                                     {"번지로 1", "번지로 1"},
                                     {"  a   b ", "a b"},
                                     {"", ""},
                                 });
}

// A road word split before 로 is joined, and a 길 number glues to its road. A number glued to 로
// moves into the tail. A text ending on a district word gains one blank, while one ending on a
// city does not.
TEST(CleanupRules, NormaliseAddressRespacesUnits) {
    expectTable(normaliseAddress, {
                                      {"서울 강남구 테헤란 로 152", "서울 강남구 테헤란로 152"},
                                      {"서울 강남구 테헤란로 23길 10", "서울 강남구 테헤란로23길 10"},
                                      {"경기 화성시봉담읍 동화길 12", "경기 화성시봉담읍 동화길 12"},
                                      {"경기 성남시 분당구", "경기 성남시 분당구 "},
                                      {"경기 성남시", "경기 성남시"},
                                      {"서울", "서울"},
                                      // a town word containing 가 before its 읍, a two-word district
                                      {"경기 가평군 가평읍 석봉로 10", "경기 가평군 가평읍 석봉로 10"},
                                      {"경기 고양시 일산동구 중앙 로1000", "경기 고양시 일산동구 중앙로 1000"},
                                      // 면 before 로 is no town; the number glued to the road goes to the tail
                                      {"서울 중랑구 면목로12 5", "서울 중랑구 면목로 12 5"},
                                      {"서울 종로구 광화문우체국 사서함123", "서울 종로구 광화문우체국사서함 123"},
                                      {"서울  강남구   역삼동 1", "서울 강남구 역삼동 1"},
                                  });
}

// isNumberText accepts only ASCII digits and '-', and counts the empty text and a lone '-' as
// numbers; full-width digits and an inner blank fail it.
TEST(CleanupRules, NumberAndSpaceRoutines) {
    expectTable(stripTrailingNumber, {{"테헤란로12-3", "테헤란로"}, {"12-3", ""}, {"1a2", "1a"}, {"", ""}});
    expectTable(cutAtNumber, {{"테헤란로12길", "테헤란로"}, {"-1", ""}, {"역삼동", "역삼동"}});
    expectTable(stripLeadingNumber, {{"12-3번지", "번지"}, {"번지12", "번지12"}, {"", ""}});
    expectTable(withSpace, {{"", ""}, {"a", "a "}, {" ", "  "}});
    for (const auto &[text, number] :
         {std::pair{"", true}, {"12-3", true}, {"-", true}, {"12a", false}, {"１２", false}, {"12 3", false}})
        EXPECT_EQ(isNumberText(qs(text)), number) << text;
}

// The local byteLength must agree with the CP949 codec on every kind of character, including the
// emoji, which CP949 cannot encode directly.
TEST(CleanupRules, ByteLengthsMatchTheCp949Form) {
    for (const char *text : {"", "abc 1-2", "서울특별시", "똠펲", "₩ 😀 – 漢字 ￦", "가😀나"})
        EXPECT_EQ(byteLength(qs(text)), cp949::byteLength(qs(text))) << text;
}

// Results are CP949 byte offsets, two per Hangul syllable. So 서울시 강남구 ends its 구 at 6 + 1 + 6 =
// 13, 테헤란로 ends 로 at 8 with 23길 after it, and the emoji counts as the 9 bytes of &#128512; so 구
// ends at 11. endsWithClass fails when anything, even blanks, follows the last match.
TEST(CleanupRules, SyllableClassTests) {
    struct Case {
        const char *text;
        SyllableClass cls;
        qsizetype lastEnd;
        bool endsWith;
    };
    const Case cases[] = {
        {"서울시 강남구", SyllableClass::SGG, 13, true},
        {"강남구  ", SyllableClass::SGG, 6, false},  // blanks at the end: ignored by one, not the other
        {"테헤란로23길 10", SyllableClass::GROG, 12, false},
        {"테헤란로23길", SyllableClass::RO, 8, false},
        {"화성시봉담읍", SyllableClass::EM, 12, true},
        {"화성시봉담읍", SyllableClass::ROGRGDG, 0, false},
        {"😀구", SyllableClass::GU, 11, true},  // the emoji takes its "&#128512;" form
        {"101동", SyllableClass::DH, 5, true},
        {"", SyllableClass::ALL, 0, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(lastClassEnd(qs(c.text), c.cls), c.lastEnd) << c.text;
        EXPECT_EQ(endsWithClass(qs(c.text), c.cls), c.endsWith) << c.text;
    }
}

// A district alone gains its province from the database, and a leading blank survives as a double
// blank. A text already starting with a province, or with an unknown word, stays unchanged.
TEST(CleanupRules, CompleteProvinceFromTheDatabase) {
    ProvinceLookup provinces(assignfx::data().dm());
    const TextCase cases[] = {
        {"강남구 테헤란로 152", "서울특별시 강남구 테헤란로 152"},
        {" 가평군 가평읍", "경기도  가평군 가평읍"},
        {"서울 강남구 테헤란로 152", "서울 강남구 테헤란로 152"},
        {"강남 테헤란로", "강남 테헤란로"},
        {"", ""},
    };
    for (const TextCase &c : cases) {
        QString error;
        EXPECT_EQ(completeProvince(qs(c.in), provinces, &error).toStdString(), c.out) << c.in;
        EXPECT_TRUE(error.isEmpty());
    }
    // Every distinct first word was asked once; the repeats came from memory.
    for (const TextCase &c : cases) completeProvince(qs(c.in), provinces);
    // Four, not five: the four non-empty first words were each queried once, the empty text asked
    // nothing, and the second pass was answered from memory.
    EXPECT_EQ(provinces.queriesRun(), 4);
}

// Without the database file the text comes back unchanged, and the notifier form reports exactly
// one error with the DB 에러!! caption. The error-pointer form of secondChanceRewrite fills the
// string instead.
TEST(CleanupRules, CompleteProvinceReportsADatabaseError) {
    testfx::TempDir empty;
    TdmMain dm(QString::fromStdString(empty.path()));  // no db/telvora.db
    ProvinceLookup provinces(dm);
    RecordingNotifier notifier;
    EXPECT_EQ(completeProvince(qs("강남구 테헤란로 152"), provinces, notifier), qs("강남구 테헤란로 152"));
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_EQ(notifier.messages[0].kind, RecordingNotifier::Kind::Error);
    EXPECT_EQ(notifier.messages[0].caption, qs("DB 에러!!"));
    EXPECT_FALSE(notifier.messages[0].text.isEmpty());
    QString error;
    EXPECT_EQ(secondChanceRewrite(qs("강남구 테헤란로 152"), provinces, &error), qs("강남구 테헤란로 152"));
    EXPECT_FALSE(error.isEmpty());
}

// The chain completes the province, joins split roads, and turns A, apt and @ into 아파트, even
// inside Latin words, as Gangnam shows. Tabs become blanks, 1~3 gains a blank, and a trailing
// blank is kept where the road part ends.
TEST(CleanupRules, SecondChanceRewriteChain) {
    ProvinceLookup provinces(assignfx::data().dm());
    const TextCase cases[] = {
        {"강남구 테헤란 로 152", "서울특별시 강남구 테헤란로 152"},
        {"서울 강남구 래미안A동 101호 Gangnam", "서울 강남구 래미안아파트동 101호 G아파트ngn아파트m"},
        {"서울 강남구 테헤란로 152 apt", "서울 강남구 테헤란로 152아파트"},
        {"서울 강남구 테헤란로 152 APT3", "서울 강남구 테헤란로 152아파트3"},
        {"서울 강남구 삼성 @ 5동", "서울 강남구 삼성아파트5동 "},  // an empty tail after the road part
        {"서울 강남구 삼성@5동", "서울 강남구 삼성아파트5동 "},
        {"서울 강남구 역삼동 1~3", "서울 강남구 역삼동 1 ~3"},
        {"서울\t강남구 역삼동 산12번지", "서울 강남구 역삼동 산 12"},
        {"  서울 강남구 역삼동 7", "서울 강남구 역삼동 7"},
        {"", ""},
    };
    for (const TextCase &c : cases) EXPECT_EQ(secondChanceRewrite(qs(c.in), provinces).toStdString(), c.out) << c.in;
    // Words the lot clean-up empties or splits: the chain re-spaces the words it cleaned.
    for (const char *in : {"서울 강남구 역삼동 12 번지", "서울 강남구 역삼동 산12번지 3", "서울  강남구   역삼동 7",
                           "서울 산12", "서울 번지", "서울"})
        EXPECT_EQ(secondChanceRewrite(qs(in), provinces), normaliseAddress(cleanLotNumbers(qs(in)))) << in;
}

// APT is replaced before A. In APAPT the trailing APT goes first, giving AP아파트, and then the
// remaining A gives 아파트P아파트. In 1 A APT, " APT" takes its blank to give 1 A아파트, and " A" then
// gives 1아파트아파트.
TEST(CleanupRules, SecondChanceRewriteCharacterRulesInTurn) {
    // Each character rule acts on the whole text after the one before it: " @" and " APT" take
    // their blank (a comma or TAB turned blank too), "APT" goes before " A".
    ProvinceLookup provinces(assignfx::data().dm());
    const TextCase cases[] = {
        {"서울 강남구 테헤란로 1 @@ 5", "서울 강남구 테헤란로 1아파트아파트 5"},
        {"@서울 강남구", "아파트서울 강남구"},
        {"서울 강남구 테헤란로 1,@ 5", "서울 강남구 테헤란로 1아파트 5"},
        {"서울 강남구 테헤란로 1\tApT 5", "서울 강남구 테헤란로 1아파트 5"},
        {"서울 강남구 테헤란로 1 A APT", "서울 강남구 테헤란로 1아파트아파트"},
        {"서울 강남구 테헤란로 1 APAPT 5", "서울 강남구 테헤란로 1아파트P아파트 5"},
        {"서울 강남구 테헤란로 1 aPt@ 5", "서울 강남구 테헤란로 1아파트아파트 5"},
        {"서울 강남구 역삼동 번지12번지", "서울 강남구 역삼동 12번지"},
        {"서울 강남구 역삼동 산12번지", "서울 강남구 역삼동 산 12"},
        {"서울 종로구 광화문우체국 사서함1사서함2", "서울 종로구 광화문우체국사서함 1사서함 2"},
        {"강남구 역삼동 APT", "서울특별시 강남구 역삼동 아파트"},
    };
    for (const TextCase &c : cases) EXPECT_EQ(secondChanceRewrite(qs(c.in), provinces).toStdString(), c.out) << c.in;
}

// isSharedWith shows that no new string was built when no rule applied.
TEST(CleanupRules, CleanBracketsGivesBackATextWithNothingToClean) {
    const QString text = qs("서울 강남구 테헤란로 152 101동 1203호");
    EXPECT_TRUE(cleanBrackets(text).isSharedWith(text));
}
