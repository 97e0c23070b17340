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
// 석봉로 (one building, 대곡리 lots) beside 석봉노길 (three) in 가평읍.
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

TEST(TypoProposals, EveryProposalIsAssignedWithItsPostcode) {
    assign::ProvinceLookup provinces(typoData().dm());
    int checked = 0;
    for (const char *typed : {"테헤란노 212", "중앙노 10", "가평군 석봉노 10", "가평읍 대곡니 100"}) {
        for (const TypoProposal &p : TypoProposals(typoData().dm(), qs(typed))) {
            const assign::Assignment a = assign::assignPostcode(p.address, provinces);
            EXPECT_TRUE(a.found) << u8(p.address);
            EXPECT_EQ(u8(a.postcode), u8(p.postcode));
            ++checked;
        }
    }
    EXPECT_EQ(checked, 6);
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

    // A lot that exists is proposed; one that does not is not.
    EXPECT_EQ(u8(assign::refineAddress(qs("서울 강남구 역삼동 718-5"), 0, dm).proposal),
              u8(qs("서울특별시 강남구 역삼동 718-5 ")));  // the correction's own form keeps the blank
    const assign::Refinement none = assign::refineAddress(qs("서울 강남구 역삼동 9999"), 0, dm);
    EXPECT_TRUE(none.proposal.isEmpty() && none.candidates.isEmpty()) << u8(none.proposal);
}
