// The small text routines of the query analysis.
#include <gtest/gtest.h>

#include "DesktopTestSupport.h"
#include "logic/lookup/TextRules.h"

using desktopfx::qs;

// The cases pin MatchesPattern as a search anywhere in the text ("a가" matches "[가-힣]"). It is
// case-sensitive ("abc" misses "ABC") and "." crosses a newline. In "^([0-9]{6})|([0-9]{5})" only
// the first branch is anchored, so "A12345" matches on five digits while "1234-56" has no five in
// a row.
TEST(TextRules, MatchesPatternOnWideText) {
    const struct {
        const char *pattern, *text;
        bool matches;
    } cases[] = {
        {"[가-힣]", "a가", true},      {"[가-힣]", "abc", false},      {"^[가-힣]$", "힣", true},
        {"[가-힣]", "ㄱ", false},      {"[로|길|거리]", "|", true},    {"[로|길|거리]", "거", true},
        {"^([0-9]{6})|([0-9]{5})", "A12345", true}, {"^([0-9]{6})|([0-9]{5})", "1234-56", false},
        {".+동$", "동", false},        {"a.b", "a\nb", true},          {"abc", "ABC", false},
    };
    for (const auto &c : cases) EXPECT_EQ(MatchesPattern(qs(c.pattern), qs(c.text)), c.matches) << c.pattern << " " << c.text;
}

TEST(TextRules, EndsWithAnyOf) {
    // The second argument is a set of single characters: the text matches when its last character
    // is any one of them, and empty text never does.
    EXPECT_FALSE(EndsWithAnyOf(QString(), QStringLiteral("동")));
    EXPECT_TRUE(EndsWithAnyOf(QStringLiteral("역삼동"), QStringLiteral("읍면동가")));
    EXPECT_FALSE(EndsWithAnyOf(QStringLiteral("동역삼"), QStringLiteral("읍면동가")));
}

TEST(TextRules, SplitTextDropsEmptyPiecesAndLeadingBlanks) {
    EXPECT_EQ(SplitText(QStringLiteral("  서울  강남구\r\n 역삼동\n"), QStringLiteral(" ")),
              QStringList({QStringLiteral("서울"), QStringLiteral("강남구"), QStringLiteral("역삼동")}));
    // Only leading blanks are stripped from a piece: " b" becomes "b", "c " keeps its trailing
    // blank, and the empty piece between ";;" is dropped.
    EXPECT_EQ(SplitText(QStringLiteral("a; b;;c "), QStringLiteral(";")),
              QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c ")}));
    EXPECT_TRUE(SplitText(QString(), QStringLiteral(" ")).isEmpty());
}

TEST(TextRules, TrailingAndLeadingDigits) {
    EXPECT_EQ(TrailingDigits(QStringLiteral("B동12")), QStringLiteral("12"));
    EXPECT_EQ(TrailingDigits(QStringLiteral("12동")), QString());
    EXPECT_EQ(LeadingDigits(QStringLiteral("45호")), QStringLiteral("45"));
    EXPECT_EQ(LeadingDigits(QStringLiteral("호45")), QString());
}
