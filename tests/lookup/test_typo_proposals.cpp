// Typo proposals on data built with the real data builder, the engine started on it: the name
// distance, the table of typed forms, the ranking, and the address correction offering them.
#include <gtest/gtest.h>

#include "SearchTestSupport.h"
#include "logic/assign/AddressRefiner.h"
#include "logic/assign/PostcodeAssigner.h"
#include "logic/assign/ProvinceLookup.h"
#include "logic/lookup/NameEdit.h"
#include "logic/lookup/TypoProposals.h"

using searchfx::u8;

namespace {

QString qs(const char *utf8) { return QString::fromUtf8(utf8); }

// 테헤란로 in 강남구 (역삼동 lots), 중앙로 in 대전 서구 (one building) and 부산 중구 (three),
// 석봉로 (one building, 대곡리 lots) beside 석봉노길 (three) in 가평읍. Buildings: 현대아파트 in
// 종로구 (two) and 중구 (one) beside 중구청, 한신아파트 (one) and 한솔아파트 (two) in 서초구, two
// complexes (one shown with a blank), a Latin name and a building in a village.
searchfx::Sources typoSources() {
    using R = zipfx::DbRow;
    searchfx::Sources s;
    s.buildings = {
        R{"06220", "서울특별시", "강남구", "", "테헤란로", "0", "212", "0", "", "멀티캠퍼스", "1168010100", "역삼동", "",
          "역삼1동", "0", "718", "5"},
        R{"06236", "서울특별시", "강남구", "", "테헤란로", "0", "152", "0", "", "", "1168010100", "역삼동", "", "역삼1동",
          "0", "737", "0"},
        R{"35200", "대전광역시", "서구", "", "중앙로", "0", "10", "0", "", "", "3017010100", "둔산동", "", "둔산1동", "0",
          "1", "0"},
        R{"12422", "경기도", "가평군", "가평읍", "석봉로", "0", "10", "0", "", "", "4182025021", "가평읍", "대곡리",
          "가평읍", "0", "100", "0"},
    };
    for (const char *n : {"22", "24"})
        s.buildings.push_back(R{"03153", "서울특별시", "종로구", "", "삼봉로", "0", n, "0", "", "현대아파트", "1111013700",
                                "수송동", "", "종로1·2·3·4가동", "0", std::string("1") + n, "0"});
    for (const auto &[n, name] : {std::pair{"10", "중구청"}, std::pair{"22", "현대아파트"}})
        s.buildings.push_back(R{"04558", "서울특별시", "중구", "", "창경궁로", "0", n, "0", "", name, "1114016200", "예관동",
                                "", "을지로동", "0", std::string("1") + n, "0"});
    for (const auto &[n, name] : {std::pair{"10", "한신아파트"}, std::pair{"20", "한솔아파트"}, std::pair{"22", "한솔아파트"}})
        s.buildings.push_back(R{"06600", "서울특별시", "서초구", "", "서초대로", "0", n, "0", "", name, "1165010800", "서초동",
                                "", "서초3동", "0", std::string("3") + n, "0"});
    for (const auto &[n, name] : {std::pair{"1820", "수루배마을8단지"}, std::pair{"1830", "수루배마을 9단지"}})
        s.buildings.push_back(R{"30150", "세종특별자치시", "", "", "한누리대로", "0", n, "0", "", name, "3611011200",
                                "반곡동", "", "반곡동", "0", n, "0"});
    s.buildings.push_back(R{"05028", "서울특별시", "광진구", "", "자양로", "0", "46", "0", "", "e편한세상", "1121510500",
                            "자양동", "", "자양1동", "0", "178", "0"});
    s.buildings.push_back(R{"12551", "경기도", "양평군", "양평읍", "양근로", "0", "12", "0", "", "양근마을회관", "4183025022",
                            "양평읍", "양근리", "양평읍", "0", "200", "0"});
    for (const char *n : {"10", "12", "14"}) {
        s.buildings.push_back(R{"48900", "부산광역시", "중구", "", "중앙로", "0", n, "0", "", "", "2611010100", "중앙동",
                                "", "중앙동", "0", std::string("1") + n, "0"});
        s.buildings.push_back(R{"12423", "경기도", "가평군", "가평읍", "석봉노길", "0", n, "0", "", "", "4182025022",
                                "가평읍", "읍내리", "가평읍", "0", std::string("2") + n, "0"});
    }
    return s;
}

searchfx::SearchData &typoData() {
    static searchfx::SearchData data(typoSources(), true);
    return data;
}

QStringList addressesOf(const QList<TypoProposal> &proposals) {
    QStringList out;
    for (const TypoProposal &p : proposals) out.append(p.address);
    return out;
}

}  // namespace

TEST(NameEdit, CountsSyllablesAndJamo) {
    struct Case {
        const char *typed, *stored;
        NameEdit edit;
    };
    const Case cases[] = {
        {"테헤란로", "테헤란로", NameEdit::Same},
        {"테헤란노", "테헤란로", NameEdit::OneJamo},       // initial
        {"시청대러", "시청대로", NameEdit::OneJamo},       // vowel
        {"테헤라로", "테헤란로", NameEdit::OneJamo},       // final missing
        {"테헤민로", "테헤란로", NameEdit::OneSyllable},   // two jamo of one syllable
        {"테헤란", "테헤란로", NameEdit::OneSyllable},     // missing at the end
        {"헤란로", "테헤란로", NameEdit::OneSyllable},     // missing at the start
        {"테헤란로로", "테헤란로", NameEdit::OneSyllable}, // extra
        {"테해란노", "테헤란로", NameEdit::Further},       // two syllables
        {"테헤", "테헤란로", NameEdit::Further},
        {"A로", "B로", NameEdit::OneSyllable},             // no Hangul: a whole change
    };
    for (const Case &c : cases)
        EXPECT_EQ(nameEditBetween(qs(c.typed), qs(c.stored)), c.edit) << c.typed << " / " << c.stored;
}

TEST(TypoProposals, TypedFormsGiveTheRoadOrLotThatCarriesTheNumber) {
    struct Case {
        const char *typed;
        QStringList expected;
    };
    const QString teheran = qs("서울특별시 강남구 테헤란로 212");
    const Case cases[] = {
        {"테헤란노 212", {teheran}},
        {"서울 강남구 테헤민로 212", {teheran}},
        {"테헤란 212", {teheran}},
        {"테헤란로로 212", {teheran}},
        {"테헤란노212", {teheran}},
        {"강남구 역삼둥 718-5", {qs("서울특별시 강남구 역삼동 718-5")}},
        {"가평읍 대곡니 100", {qs("경기도 가평군 가평읍 대곡리 100")}},
        // The named district first, though the other road has more buildings.
        {"서구 중앙노 10", {qs("대전광역시 서구 중앙로 10"), qs("부산광역시 중구 중앙로 10")}},
        // No district: the road with more buildings first.
        {"중앙노 10", {qs("부산광역시 중구 중앙로 10"), qs("대전광역시 서구 중앙로 10")}},
        // The smaller edit first, though the other road has more buildings.
        {"가평군 석봉노 10", {qs("경기도 가평군 가평읍 석봉로 10"), qs("경기도 가평군 가평읍 석봉노길 10")}},
        // A named province keeps other provinces out.
        {"대전 중앙노 10", {qs("대전광역시 서구 중앙로 10")}},
        {"테헤란노 999", {}},       // the number is on no near road
        {"테헤란로 999", {}},       // the name exists: nothing to correct
        {"테헤란노노 212", {}},     // two edits
        {"역삼둥 718-6", {}},       // the lot does not exist
        {"부산 테헤란노 212", {}},  // the road is in another province
        {"테헤란노", {}},           // no number
    };
    for (const Case &c : cases)
        EXPECT_EQ(addressesOf(TypoProposals(typoData().dm(), qs(c.typed))), c.expected) << c.typed;
}

TEST(TypoProposals, BuildingNamesWithinOneEditGiveTheirPlace) {
    struct Case {
        const char *typed;
        QStringList expected;
    };
    const QString jongno = qs("서울특별시 종로구 수송동 현대아파트"), jung = qs("서울특별시 중구 예관동 현대아파트");
    const QStringList both = {jongno, jung};
    const Case cases[] = {
        {"종로구 현대아파투", both},     // one jamo
        {"종로구 현대아마트", both},     // a syllable changed
        {"종로구 현대아트", both},       // missing
        {"종로구 현대아파아트", both},   // extra
        {"종로구 간대아파트", both},     // the first syllable changed
        {"종로구 대아파트", both},       // the first syllable missing
        {"종로구 새현대아파트", both},   // an extra first syllable
        {"종로구 현대아파투 101동 1203호", {jongno + qs(" 101동 1203호"), jung + qs(" 101동 1203호")}},
        {"세종 수루배마을 8담지", {qs("세종특별자치시 반곡동 수루배마을8단지")}},  // the complex's number apart
        {"세종 수루배마을9담지", {}},  // the engine assigns no name shown with a blank (수루배마을 9단지)
        {"광진구 e편한세산", {qs("서울특별시 광진구 자양동 e편한세상")}},
        {"양평군 양근마을회괸", {qs("경기도 양평군 양평읍 양근리 양근마을회관")}},
        // The named district first, though the other place has more buildings of the name.
        {"중구 현대아파투", {jung, jongno}},
        // No district: the place with more buildings of the name first.
        {"현대아파투", both},
        // The smaller edit first, though the other name has more buildings.
        {"서초구 한선아파트", {qs("서울특별시 서초구 서초동 한신아파트"), qs("서울특별시 서초구 서초동 한솔아파트")}},
        {"종로구 현대아파트", {}},       // the name exists there
        {"종로구 현데아파투", {}},       // two edits
        {"부산 현대아파투", {}},         // no such building in the named province
        {"서울 중구", {}},               // a district, though 중구청 is one syllable longer
    };
    for (const Case &c : cases)
        EXPECT_EQ(addressesOf(TypoProposals(typoData().dm(), qs(c.typed))), c.expected) << c.typed;
}

// Assigned, and found by the search that a proposal clicked in the lookup window runs.
TEST(TypoProposals, EveryProposalIsAssignedWithItsPostcode) {
    assign::ProvinceLookup provinces(typoData().dm());
    int checked = 0;
    for (const char *typed : {"테헤란노 212", "중앙노 10", "가평군 석봉노 10", "가평읍 대곡니 100", "현대아파투 101동",
                              "세종 수루배마을 8담지", "양평군 양근마을회괸", "서초구 한선아파트"}) {
        for (const TypoProposal &p : TypoProposals(typoData().dm(), qs(typed))) {
            const assign::Assignment a = assign::assignPostcode(p.address, provinces);
            EXPECT_TRUE(a.found) << u8(p.address);
            EXPECT_EQ(u8(a.postcode), u8(p.postcode));
            QStringList found;
            for (const ResultRow &r : typoData().find(p.address)) found.append(r.postcode);
            EXPECT_TRUE(found.contains(p.postcode)) << u8(p.address);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 12);
    EXPECT_EQ(TypoProposals(typoData().dm(), qs("중앙노 10"), 1).size(), 1);
}

TEST(TypoProposals, TheCorrectionOffersThemAndDropsPlacesTheEngineRejects) {
    TdmMain &dm = typoData().dm();
    const assign::Refinement one = assign::refineAddress(qs("테헤란노 212"), 0, dm);
    EXPECT_EQ(u8(one.proposal), u8(qs("서울특별시 강남구 테헤란로 212")));
    EXPECT_TRUE(one.candidates.isEmpty());

    const assign::Refinement list = assign::refineAddress(qs("중앙노 10"), 0, dm);
    EXPECT_EQ(list.candidates, (QStringList{qs("부산광역시 중구 중앙로 10"), qs("대전광역시 서구 중앙로 10")}));
    const assign::Refinement row = assign::refineAddress(qs("중앙노 10"), 3, dm);
    EXPECT_EQ(u8(row.proposal), u8(qs("부산광역시 중구 중앙로 10")));
    EXPECT_TRUE(row.severalCandidates);

    // A building name near the typed one, after the place phases found nothing the engine assigns.
    EXPECT_EQ(assign::refineAddress(qs("종로구 수송동 현대아파투"), 0, dm).candidates,
              (QStringList{qs("서울특별시 종로구 수송동 현대아파트"), qs("서울특별시 중구 예관동 현대아파트")}));

    // A lot that exists is proposed; one that does not is not.
    EXPECT_EQ(u8(assign::refineAddress(qs("서울 강남구 역삼동 718-5"), 0, dm).proposal),
              u8(qs("서울특별시 강남구 역삼동 718-5 ")));  // the correction's own form keeps the blank
    const assign::Refinement none = assign::refineAddress(qs("서울 강남구 역삼동 9999"), 0, dm);
    EXPECT_TRUE(none.proposal.isEmpty() && none.candidates.isEmpty()) << u8(none.proposal);
}
