// The pooled texts the builder keeps its rows in: a handle gives back exactly the text it was
// made from, equal texts share a handle, and earlier texts stay valid as the pool grows.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Text.h"
#include "RowTextPool.h"
#include "SourceRecords.h"

namespace {

using zipdb::PooledText;
using zipdb::PooledWords;

TEST(ZipdbTextPool, HandlesGiveBackTheirTextsAndAreEqualExactlyWhenTheTextsAre) {
    const struct {
        std::u16string a, b;
        bool equal;
    } cases[] = {
        {u"", u"", true},
        {u"테헤란로", u"테헤란로", true},
        {u"테헤란로", u"테헤란로 ", false},
        {u"Teheran-ro", u"teheran-ro", false},
        {u"가", u"", false},
        {std::u16string(40, u'가'), std::u16string(40, u'가'), true},  // longer than a short-string buffer
    };
    for (const auto &c : cases) {
        const PooledText a(c.a), b(c.b);
        EXPECT_EQ(a.str(), c.a);
        EXPECT_EQ(b.str(), c.b);
        EXPECT_EQ(a.empty(), c.a.empty());
        EXPECT_EQ(a == b, c.equal) << zipdb::toUtf8(c.a) << " / " << zipdb::toUtf8(c.b);
        EXPECT_EQ(a == c.b, c.equal);
    }
    EXPECT_TRUE(PooledText() == PooledText(u""));
}

TEST(ZipdbTextPool, EarlierTextsSurviveTheGrowthOfThePool) {
    const PooledText first(u"서울특별시 강남구");
    const std::u16string &held = first.str();
    std::vector<PooledText> many;
    for (int i = 0; i < 100000; ++i) many.emplace_back(u"도로" + zipdb::fromUtf8(std::to_string(i)));
    EXPECT_EQ(held, u"서울특별시 강남구");
    EXPECT_EQ(many[12345].str(), u"도로12345");
    EXPECT_TRUE(PooledText(u"도로99999") == many.back());
    EXPECT_TRUE(PooledText(u"서울특별시 강남구") == first);
}

TEST(ZipdbTextPool, WordListsAreToldApartByTheirWordsNotTheirJoinedText) {
    const std::vector<std::vector<std::u16string>> lists = {
        {}, {u"고양시"}, {u"고양시", u"일산동구"}, {u"고양시 일산동구"}, {u"고양시일산동구"}, {u"일산동구", u"고양시"},
    };
    std::vector<PooledWords> pooled(lists.begin(), lists.end());
    for (size_t i = 0; i < lists.size(); ++i) {
        EXPECT_EQ(pooled[i].words(), lists[i]) << i;
        EXPECT_EQ(pooled[i].empty(), lists[i].empty()) << i;
        EXPECT_EQ(pooled[i].size(), lists[i].size()) << i;
        EXPECT_TRUE(PooledWords(lists[i]) == pooled[i]) << i;
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(pooled[i] == pooled[j]) << i << " " << j;
    }
}

// The database and the stores are written on two threads, each making handles of its own.
TEST(ZipdbTextPool, TwoThreadsInterningTheSameTextsGetTheSameHandles) {
    constexpr int kTexts = 50000;
    const auto text = [](int i) { return u"병렬" + zipdb::fromUtf8(std::to_string(i)); };
    const auto words = [&](int i) { return std::vector<std::u16string>{u"시", text(i)}; };
    std::vector<PooledText> texts[2];
    std::vector<PooledWords> lists[2];
    const auto intern = [&](int t) {
        // One thread counts up, the other down: each meets texts new to the pool and texts the other made.
        for (int k = 0; k < kTexts; ++k) {
            const int i = t == 0 ? k : kTexts - 1 - k;
            texts[t].emplace_back(text(i));
            lists[t].emplace_back(words(i));
        }
    };
    std::thread other(intern, 1);
    intern(0);
    other.join();
    for (int k = 0; k < kTexts; ++k) {
        const int back = kTexts - 1 - k;
        ASSERT_TRUE(texts[0][k] == texts[1][back]) << k;
        ASSERT_TRUE(lists[0][k] == lists[1][back]) << k;
        ASSERT_EQ(texts[1][back].str(), text(k));
        ASSERT_EQ(lists[1][back].words(), words(k));
    }
}

TEST(ZipdbTextPool, RowTextsKeepTheirBytesThroughCopiesAndMoves) {
    using zipdb::RowText;
    for (const std::string &text : {std::string(), std::string("1"), std::string("11680101001023500003000000"),
                                   std::string("a\0b", 3), std::string(300, 'x')}) {
        RowText a(text);
        EXPECT_EQ(a.view(), text);
        EXPECT_EQ(a.empty(), text.empty());
        RowText copy = a;
        RowText assigned;
        assigned = a;
        a = std::string_view("other");
        EXPECT_EQ(copy.view(), text);
        EXPECT_EQ(assigned.view(), text);
        RowText moved = std::move(copy);
        EXPECT_EQ(moved.view(), text);
        moved = moved.view();  // from its own bytes
        EXPECT_EQ(moved.view(), text);
    }
}

}  // namespace
