// The two-attempt assignment of one address on data built by the real builder, alone and from
// several threads at once.
#include <gtest/gtest.h>

#include <QList>
#include <QSet>
#include <QStringList>
#include <array>
#include <string>
#include <thread>
#include <vector>

#include "AssignTestSupport.h"
#include "LibKestrionPost.h"
#include "logic/base/Cp949.h"
#include "logic/base/EngineParse.h"
#include "logic/assign/PostcodeAssigner.h"
#include "logic/assign/ProvinceLookup.h"

using namespace assign;
using assignfx::qs;

namespace {

struct Case {
    const char *address;
    bool found;
    const char *postcode;
    int failureType;
    bool secondAttempt;
};

const Case kCases[] = {
    {"서울 강남구 테헤란로 152", true, "06236", 0, false},
    {"서울 강남구 테헤란로 152 (역삼동, 강남파이낸스센터)", true, "06236", 0, false},
    {"강남구 테헤란로 152", true, "06236", 0, true},        // province completed
    {"서울 강남구 테헤란 로 152", true, "06236", 0, true},  // road re-spaced
    {"경기 가평군 가평읍 석봉로 10", true, "12422", 0, false},
    {"가평군 가평읍 석봉로 123", true, "12423", 0, true},
    {"서울 종로구 없는로 1", false, "", 2, true},
    {"서울 강남구 테헤란로 999", false, "", 3, true},
    {"서울 강남구", false, "", 4, true},
    {"", false, "", 8, true},  // too short for the engine (9)
    {"서", false, "", 8, true},
};

void expectCase(const Assignment &a, const Case &c) {
    EXPECT_EQ(a.found, c.found) << c.address;
    EXPECT_EQ(a.postcode.toStdString(), c.postcode) << c.address;
    EXPECT_EQ(a.failureType, c.failureType) << c.address;
    EXPECT_EQ(a.secondAttempt, c.secondAttempt) << c.address;
    EXPECT_TRUE(a.dbError.isEmpty());
}

}  // namespace

// Plain texts reach the engine in UTF-16, others in CP949: either way the answer is the one the
// CP949 call gives.
TEST(AssignRoutine, EngineAnswersAsItsCp949Call) {
    assignfx::data();
    const QString kCases[] = {
        qs("서울 강남구 테헤란로 152"),
        qs("서울 강남구 테헤란로 999"),
        qs("Seoul 152"),
        qs("서"),
        qs("서울 江南區 테헤란로 152"),                        // Hanja
        qs("서울 강남구 테헤란로 152 · 역삼동"),               // a middle dot
        qs("서울 강남구 테헤란로 152 😀"),                     // no CP949 form
        qs("서울 강남구 테헤란로 152") + QChar(u'\0') + qs("뒤"),  // the engine reads up to the NUL
        qs("서울 강남구 ") + QString(600, u'가'),              // longer than the engine takes
    };
    for (const QString &text : kCases) {
        std::array<char, 16> out{};
        int type = 77;
        const int code = Kestrion_ParseAddress(cp949::encode(text).constData(), out.data(), &type);
        const EngineParse parsed = ParseWithEngine(text);
        EXPECT_EQ(parsed.code, code) << text.toStdString();
        EXPECT_EQ(parsed.addressType, code == 9 ? -1 : type) << text.toStdString();
        EXPECT_EQ(parsed.output.toStdString(), std::string(out.data())) << text.toStdString();
    }
}

TEST(AssignRoutine, TwoAttemptsAndTheSuccessRule) {
    ProvinceLookup provinces(assignfx::data().dm());
    for (const Case &c : kCases) expectCase(assignPostcode(qs(c.address), provinces), c);
}

// The engine answers a text the same way every time: the second attempt asks only a text the
// rewrite changed, and the results stay those of the table above.
TEST(AssignRoutine, TheEngineIsNeverAskedTheSameTextTwice) {
    ProvinceLookup provinces(assignfx::data().dm());
    int unchangedRewrites = 0;
    for (const Case &c : kCases) {
        QStringList asked;
        const Assignment a = assignPostcode(qs(c.address), provinces, [&asked](const QString &text) {
            asked << text;
            return askEngine(text);
        });
        expectCase(a, c);
        EXPECT_EQ(asked.size(), QSet<QString>(asked.cbegin(), asked.cend()).size()) << c.address;
        if (a.secondAttempt && asked.size() == 1) ++unchangedRewrites;
    }
    EXPECT_GT(unchangedRewrites, 0);  // the table holds addresses the rewrite leaves as they are
}

TEST(AssignRoutine, FailureTypesAndTexts) {
    for (const auto &[code, type] : {std::pair{1, 1}, {5, 5}, {8, 8}, {0, 8}, {-1, 8}, {9, 8}, {10, 8}})
        EXPECT_EQ(failureTypeOf(code), type) << code;
    EXPECT_EQ(failureTypeText(3), qs("유형3"));
    EXPECT_EQ(failureTypeText(0), qs("성공"));
    EXPECT_EQ(failureTypeCaption(1), qs("(특별시/광역시/도가 없거나 유효하지 않음)"));
    EXPECT_EQ(failureTypeCaption(7), qs("(사서함 없음)"));
    EXPECT_TRUE(failureTypeCaption(9).isEmpty());
}

TEST(AssignRoutine, ManyThreadsGiveTheSameResults) {
    searchfx::SearchData &d = assignfx::data();
    ProvinceLookup provinces(d.dm());
    std::vector<std::thread> threads;
    std::vector<QList<Assignment>> results(4);
    for (size_t t = 0; t < results.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round)
                for (const Case &c : kCases) results[t].append(assignPostcode(qs(c.address), provinces));
            d.dm().closeDatabase();
        });
    }
    for (std::thread &th : threads) th.join();
    for (const QList<Assignment> &list : results) {
        ASSERT_EQ(list.size(), 20 * static_cast<qsizetype>(std::size(kCases)));
        for (qsizetype i = 0; i < list.size(); ++i) expectCase(list[i], kCases[i % std::size(kCases)]);
    }
}
