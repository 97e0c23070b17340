// The candidate list of the in-grid address search: items from search rows, the candidate taken
// without the list, what a choice writes and where the caret goes, and the popup's place.
#include <gtest/gtest.h>

#include "logic/rows/AddressRow.h"
#include "logic/workbench/CandidateChoice.h"

using namespace workbench;

namespace {

// Builds a search row whose address is the base plus " (주소)", so the tests can tell address from
// baseAddress. The tests use setFlag "1" for an exact candidate, "0" for a range and "" for none.
ResultRow row(const char *postcode, const char *base, const char *setFlag) {
    ResultRow r;
    r.postcode = QString::fromUtf8(postcode);
    r.address = QString::fromUtf8(base) + QStringLiteral(" (주소)");
    r.englishOrKind = QStringLiteral("홀수");
    r.baseAddress = QString::fromUtf8(base);
    r.setFlag = QString::fromUtf8(setFlag);
    return r;
}

}  // namespace

// The caption is the postcode after three spaces. The sub-items follow the row in this order:
// address, kind, from and to numbers, short address, base address, an empty slot, and the set flag
// last.
TEST(CandidateItems, CaptionIsIndentedPostcodeAndSubItemsFollowTheRow) {
    ResultRow r = row("06236", "서울특별시 강남구 테헤란로 152", "1");
    r.fromNumber = QStringLiteral("101");
    r.toNumber = QStringLiteral("131");
    r.shortAddress = QStringLiteral("테헤란로");
    const QList<CandidateItem> items = candidateItems({r});
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].caption, QStringLiteral("   06236"));
    EXPECT_EQ(items[0].postcode(), QStringLiteral("06236"));
    EXPECT_EQ(items[0].subItems(), (QStringList{r.address, QStringLiteral("홀수"), QStringLiteral("101"),
                                                QStringLiteral("131"), QStringLiteral("테헤란로"), r.baseAddress,
                                                QString(), QStringLiteral("1")}));

    // A proposal has no postcode: its caption is three spaces, and the text is kept unchanged,
    // trailing blank included, as the first sub-item.
    const QList<CandidateItem> proposals = proposalItems({QStringLiteral("서울 강남구 테헤란로 152 ")});
    ASSERT_EQ(proposals.size(), 1);
    EXPECT_EQ(proposals[0].caption, QStringLiteral("   "));
    EXPECT_EQ(proposals[0].subItems().value(0), QStringLiteral("서울 강남구 테헤란로 152 "));
}

// immediateChoice gives 0 only when the list holds exactly one item and that item is exact. Any
// second item, even a second exact one, a range, a missing flag or an empty list gives -1, so the
// popup opens.
TEST(CandidateItems, OnlyASingleExactCandidateIsTakenWithoutTheList) {
    const ResultRow exact = row("06236", "a", "1"), range = row("06130", "b", "0"), none = row("06130", "c", "");
    struct Case {
        QList<ResultRow> rows;
        int expected;
    } cases[] = {
        {{exact}, 0}, {{range}, -1}, {{none}, -1}, {{exact, range}, -1}, {{range, exact}, -1}, {{exact, exact}, -1}, {{}, -1},
    };
    // The row count is streamed so a failing case can be told apart.
    for (const Case &c : cases) EXPECT_EQ(immediateChoice(candidateItems(c.rows)), c.expected) << c.rows.size();
}

// Traced from the cases. An exact base has trailing blanks trimmed; it moves on to kAddr2 unless
// it holds a bracket. A range with a typed main number gets " 152", or " 152-3" with a sub number,
// appended to the untrimmed base, so "테헤란로 " becomes "테헤란로  152", and the caret moves on. Without
// a main number, the trimmed base plus one space stays in kAddr1, waiting for the number; a sub
// number alone is ignored.
TEST(ChooseCandidate, TextAndColumnFollowTheSetFlagAndTheTypedNumbers) {
    struct Case {
        const char *name;
        ResultRow candidate;
        const char *mainNo, *subNo;
        const char *text;
        int nextColumn;
    } cases[] = {
        {"exact address moves right", row("06236", "서울특별시 강남구 테헤란로 152  ", "1"), "", "",
         "서울특별시 강남구 테헤란로 152", rows::kAddr2},
        {"exact address with a bracket stays", row("06236", "서울특별시 강남구 테헤란로 152 (역삼동)", "1"), "152", "",
         "서울특별시 강남구 테헤란로 152 (역삼동)", rows::kAddr1},
        {"range with main and sub number", row("06131", "서울특별시 강남구 테헤란로", "0"), "152", "3",
         "서울특별시 강남구 테헤란로 152-3", rows::kAddr2},
        {"range with a main number only", row("06131", "서울특별시 강남구 테헤란로 ", "0"), "152", "",
         "서울특별시 강남구 테헤란로  152", rows::kAddr2},
        {"range without a number", row("06131", "서울특별시 강남구 테헤란로   ", "0"), "", "3",
         "서울특별시 강남구 테헤란로 ", rows::kAddr1},
        {"no set flag without a number", row("06131", "서울특별시 강남구 테헤란로", ""), "", "",
         "서울특별시 강남구 테헤란로 ", rows::kAddr1},
    };
    for (const Case &c : cases) {
        for (const bool addressMode : {true, false}) {
            // Row 7 and kAddr1 are the editor's cell. Both modes must give the same text and
            // place; only address mode writes the postcode, and otherwise it is empty.
            ChoiceTarget target{addressMode, 7, rows::kAddr1, QString::fromUtf8(c.mainNo), QString::fromUtf8(c.subNo)};
            const ChoiceWrite w = chooseCandidate(c.candidate, target);
            EXPECT_EQ(w.text, QString::fromUtf8(c.text)) << c.name;
            EXPECT_EQ(w.row, 7) << c.name;
            EXPECT_EQ(w.column, rows::kAddr1) << c.name;
            EXPECT_EQ(w.nextColumn, c.nextColumn) << c.name;
            EXPECT_EQ(w.writesPostcode, addressMode) << c.name;
            EXPECT_EQ(w.postcode, addressMode ? c.candidate.postcode : QString()) << c.name;
        }
    }
}

// The caret goes to the index of the first "(". When there is none, or it is at index 0, the caret
// goes to the text's end. For example, "서울 강남구 테헤란로 152 " is 16 characters, so the bracket stands
// at 16; "(역삼동) 테헤란로" has 10 characters, so the caret is at 10.
TEST(ChooseCandidate, CaretStandsBeforeTheFirstBracketUnlessItOpensTheText) {
    struct Case {
        const char *text;
        int caret;
    } cases[] = {
        {"서울 강남구 테헤란로 152 (역삼동)", 16}, {"a(b)(c)", 1}, {"(역삼동) 테헤란로", 10},
        {"테헤란로 ", 5}, {"", 0},
    };
    for (const Case &c : cases) EXPECT_EQ(caretPosition(QString::fromUtf8(c.text)), c.caret) << c.text;
}

// Both Address1 frames start one pixel right of the cell's x and one below its bottom (218).
// Compact widens the panel by 270 and the address column by 120; Large widens the panel by 90 and
// narrows the column by 60. Proposal frames grow leftwards: for example x -120 with width 392 ends
// at 271, the cell's right edge. Proposal panels hide the postcode.
TEST(PopupLayout, WidthsAndPlaceForBothViewsAndBothColumns) {
    const QRect cell(100, 200, 172, 18);  // right edge at 271, bottom edge at 217
    struct Case {
        View view;
        PopupFor kind;
        QRect frame;
        int addressWidth;
        bool showsPostcode;
    } cases[] = {
        {View::Compact, PopupFor::Address1, QRect(101, 218, 172 + 270, kPopupHeight), 172 + 120, true},
        {View::Large, PopupFor::Address1, QRect(101, 218, 172 + 90, kPopupHeight), 172 - 60, true},
        {View::Compact, PopupFor::Proposal, QRect(100 - 220, 218, 172 + 220, kPopupHeight), 172 + 180, false},
        {View::Large, PopupFor::Proposal, QRect(100 - 80, 218, 172 + 80, kPopupHeight), 172 + 40, false},
    };
    for (const Case &c : cases) {
        const PopupLayout p = popupLayout(c.view, c.kind, cell);
        EXPECT_EQ(p.frame, c.frame) << int(c.view) << int(c.kind);
        EXPECT_EQ(p.addressWidth, c.addressWidth) << int(c.view) << int(c.kind);
        EXPECT_EQ(p.showsPostcode, c.showsPostcode);
        if (c.kind == PopupFor::Proposal) {
            EXPECT_EQ(p.frame.right(), cell.right());
        }
        // Inside a window with room below the cell nothing moves; without it the panel stands
        // right above the cell, unless that has no room either.
        EXPECT_EQ(popupLayout(c.view, c.kind, cell, 218 + kPopupHeight).frame, c.frame);
        const QRect above = popupLayout(c.view, c.kind, cell, 218 + kPopupHeight - 1).frame;
        EXPECT_EQ(above, c.frame.translated(0, 200 - kPopupHeight - 218));
        // For this higher cell in a 200-high window, the result must equal the layout computed
        // with no window height.
        const QRect high(100, 150, 172, 18);
        EXPECT_EQ(popupLayout(c.view, c.kind, high, 200).frame, popupLayout(c.view, c.kind, high).frame);
    }
}
