// The address correction on data built with the real builder: its word routines, each phase,
// the pooling of equally good places and the building phase, for the candidate list (row 0)
// and for a clean-up row (row > 0).
#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlQuery>

#include "AssignTestSupport.h"
#include "RefineTestSupport.h"
#include "logic/assign/AddressRefiner.h"
#include "logic/assign/RefineWords.h"
#include "logic/base/DataModule.h"

using assign::Refinement;
using assignfx::qs;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

Refinement refine(const char *address, int row) {
    return assign::refineAddress(qs(address), row, refinefx::refineData().dm());
}

}  // namespace

TEST(RefineWords, SplitLeadingNumber) {
    const struct {
        const char *in, *out;
    } cases[] = {{"3반", "3 반"}, {"1203호", "1203호"}, {"12", "12 "}, {"12가", "12 가"}, {"101동", "101동"},
                 {"12-3 번지", "12-3  번지"}, {"가12", "가12"}, {"", ""}};
    for (const auto &c : cases) EXPECT_EQ(assign::splitLeadingNumber(qs(c.in)), qs(c.out)) << c.in;
}

TEST(RefineWords, NormaliseWord) {
    const struct {
        const char *in, *out;
    } cases[] = {{"충남", "충청남"}, {"12", "12"},   {"강남구", "강남"},       {"역삼1동", "역삼"},
                 {"서울특별시", "서울특별"}, {"전북", "전북특별자치"}, {"서울", "서울"}, {"테헤란로152", "테헤란"}};
    for (const auto &c : cases) EXPECT_EQ(assign::normaliseWord(qs(c.in)), qs(c.out)) << c.in;
}

TEST(RefineWords, BestIndexes) {
    const struct {
        QList<int> scores;
        int unique, first;
    } cases[] = {{{2, 2}, -1, 0}, {{0}, 0, 0}, {{1, 3, 0}, 1, 1}, {{0, 0}, -1, 0}, {{}, -1, -1}, {{3, 1, 3}, -1, 0}};
    for (const auto &c : cases) {
        EXPECT_EQ(assign::uniqueBestIndex(c.scores), c.unique) << c.scores.size();
        EXPECT_EQ(assign::firstBestIndex(c.scores), c.first) << c.scores.size();
    }
}

TEST(RefineWords, ProvinceFullName) {
    TdmMain &dm = refinefx::refineData().dm();
    EXPECT_EQ(assign::provinceFullName(qs("서울"), dm), qs("서울특별시"));
    EXPECT_EQ(assign::provinceFullName(qs("대전"), dm), qs("대전광역시"));
    EXPECT_EQ(assign::provinceFullName(qs("서울특별시"), dm), QString());
    EXPECT_EQ(assign::provinceFullName(qs("강남구"), dm), QString());
}

// One place found: the same proposal for the list and for a clean-up row, never marked.
TEST(Refine, PlacesTheAddressPhaseByPhase) {
    const struct {
        const char *in, *out;
    } cases[] = {
        {"서울 강남구 테헤란로 152", "서울특별시 강남구 테헤란로 152 "},                  // road
        {"서울 강남구 테헤란로152 3층", "서울특별시 강남구 테헤란로 152  3층"},            // road glued to its number
        {"서울 종로구 광화문우체국 사서함 101", "서울특별시 종로구 광화문우체국사서함 101 "},  // box
        {"경기 가평군 대곡리 55", "경기도 가평군 가평읍 대곡리 55 "},                      // village
        {"경기 가평군 대곡1리3반 12", "경기도 가평군 가평읍 대곡리 12 "},                  // village, 반 dropped
        {"경기 가평군 대곡2리 대곡리", "경기도 가평군 가평읍 대곡리 "},                   // a second 리 word skipped
        {"서울 강남구 역삼1동 737", "서울특별시 강남구 역삼동 737 "},                      // town
        {"서울 서초구 반포본동 18", "서울특별시 서초구 반포동 18 "},                       // town by its admin dong
        {"경기 가평군 가평읍 없는리 10", "경기도 가평군 가평읍 대곡리 10 "},               // town, 리 word skipped
        {"경기 가평군 가평읍없는리 10", "경기도 가평군 가평읍 대곡리 10 "},                // town, 리 rest dropped
        {"서울 강남구 역삼동 강남파이낸스 5층", "서울특별시 강남구 역삼동 강남파이낸스센터 5층"},  // building
        {"어디 모름 강남파이낸스센터", "서울특별시 강남구 역삼동 강남파이낸스센터 "},      // building alone
    };
    for (const auto &c : cases) {
        const Refinement list = refine(c.in, 0), row = refine(c.in, 7);
        EXPECT_EQ(list.proposal, qs(c.out)) << c.in;
        EXPECT_TRUE(list.candidates.isEmpty()) << c.in;
        EXPECT_EQ(row.proposal, qs(c.out)) << c.in;
        EXPECT_FALSE(row.severalCandidates) << c.in;
    }
}

TEST(Refine, NothingKnownGivesNothing) {
    // Pattern characters in a word are text, never wildcards ("%사서함" names no box office).
    for (const char *address : {"가나다 라마바 123", "", "   ", "부산 모름 강남파이낸스센터", "101동 1203호",
                                "서울 종로구 %사서함 1", "서울 종로구 _사서함 1", "서울 종로구 '사서함 1"}) {
        for (const int row : {0, 3}) {
            const Refinement r = refine(address, row);
            EXPECT_TRUE(r.proposal.isEmpty()) << address;
            EXPECT_TRUE(r.candidates.isEmpty()) << address;
            EXPECT_FALSE(r.severalCandidates) << address;
        }
    }
}

// 중앙로 in 부산 중구 and in 울산 중구 score alike: the list offers both (last pooled first), a
// clean-up row takes the last pooled one and is marked.
TEST(Refine, EquallyScoredRoadsInTwoProvinces) {
    const QString busan = qs("부산광역시 중구 중앙로 10 "), ulsan = qs("울산광역시 중구 중앙로 10 ");
    const Refinement list = refine("중구 중앙로 10", 0);
    ASSERT_EQ(list.candidates.size(), 2);
    EXPECT_TRUE(list.proposal.isEmpty());
    EXPECT_EQ(QSet<QString>(list.candidates.begin(), list.candidates.end()), (QSet<QString>{busan, ulsan}));
    const Refinement row = refine("중구 중앙로 10", 4);
    EXPECT_EQ(row.proposal, list.candidates.front());
    EXPECT_TRUE(row.severalCandidates);
    // A province word decides between them.
    EXPECT_EQ(refine("울산 중구 중앙로 10", 4).proposal, ulsan);
    EXPECT_FALSE(refine("울산 중구 중앙로 10", 4).severalCandidates);
}

// Roads of 부산 and 울산 and villages of two 대전 districts pooled together: a clean-up row of an
// address starting with 대전 takes a 대전 village, whatever place the 대전 rows hold in the pool.
TEST(Refine, PooledPlacesFollowTheProvinceWord) {
    const Refinement list = refine("대전 중앙로 대흥리 5", 0);
    ASSERT_EQ(list.candidates.size(), 4);
    const QString yuseong = qs("대전광역시 유성구 구즉면 대흥리 5 "), daedeok = qs("대전광역시 대덕구 신탄진면 대흥리 5 ");
    EXPECT_TRUE(list.candidates.contains(yuseong));
    EXPECT_TRUE(list.candidates.contains(daedeok));
    const Refinement row = refine("대전 중앙로 대흥리 5", 2);
    EXPECT_TRUE(row.severalCandidates);
    EXPECT_EQ(row.proposal, list.candidates.front().startsWith(qs("대전")) ? list.candidates.front() : list.candidates.at(1));
    EXPECT_TRUE(row.proposal.startsWith(qs("대전광역시"))) << row.proposal.toStdString();
    // No pooled place in the named province: nothing.
    EXPECT_TRUE(refine("서울 중구 중앙로 10", 2).proposal.isEmpty());
}

// Two 래미안 buildings in 반포동: one line per building in name order, or the first one marked.
TEST(Refine, TiedBuildings) {
    const Refinement list = refine("서울 서초구 반포동 래미안 101동", 0);
    EXPECT_TRUE(list.proposal.isEmpty());
    EXPECT_EQ(list.candidates, (QStringList{qs("서울특별시 서초구 반포동 래미안에스티지 101동"),
                                            qs("서울특별시 서초구 반포동 래미안퍼스티지 101동")}));
    const Refinement row = refine("서울 서초구 반포동 래미안 101동", 9);
    EXPECT_EQ(row.proposal, qs("서울특별시 서초구 반포동 래미안에스티지 101동"));
    EXPECT_TRUE(row.severalCandidates);
    // Unplaced: the buildings themselves place the address.
    const Refinement alone = refine("어딘가 저기 래미안", 0);
    EXPECT_EQ(alone.candidates, (QStringList{qs("서울특별시 서초구 반포동 래미안에스티지 "),
                                             qs("서울특별시 서초구 반포동 래미안퍼스티지 ")}));
    EXPECT_EQ(refine("어딘가 저기 래미안", 1).proposal, qs("서울특별시 서초구 반포동 래미안에스티지 "));
    EXPECT_TRUE(refine("부산 저기 래미안", 1).proposal.isEmpty());
}

TEST(Refine, InputAndProposalForms) {
    EXPECT_EQ(assign::refineInput(qs(" 서울\t강남구 래미안@ "), qs(" 101.3 "), false), qs("서울 강남구 래미안아파트 101.3"));
    EXPECT_EQ(assign::refineInput(qs("래미안 APT"), qs(""), true), qs("래미안아파트"));
    EXPECT_EQ(assign::refineInput(qs("래미안apt 1.2"), qs("x @"), true), qs("래미안아파트 1·2 x아파트"));
    EXPECT_EQ(assign::cleanUpProposal(qs("서울 152 )")), qs("서울 152 "));
    EXPECT_EQ(assign::cleanUpProposal(qs("서울 (역삼동)")), qs("서울 (역삼동)"));
    EXPECT_EQ(assign::cleanUpProposal(qs("a)b)")), qs("ab"));
    EXPECT_EQ(assign::cleanUpProposal(qs("a)b")), qs("a)b"));
}
