// The candidate list of the in-grid address search and what choosing a candidate writes: the
// list items made from search rows, the candidate taken without asking, the cell text and caret
// of a choice, and where the popup list stands under the edited cell.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include "logic/lookup/ResultRow.h"
#include "logic/workbench/WorkbenchState.h"

namespace workbench {

// One list item: the caption (three blanks + postcode) and the row it came from. A proposal
// list item has the caption "   " and its text as the row's address.
struct CandidateItem {
    QString caption;
    ResultRow row;

    QString postcode() const { return caption.trimmed(); }
    // The sub-items in list order: address, range kind, from, to, short, base, under, set flag.
    QStringList subItems() const;
};

QList<CandidateItem> candidateItems(const QList<ResultRow> &rows);
QList<CandidateItem> proposalItems(const QStringList &texts);

// The item chosen without showing the list: the only candidate, when its set flag is "1"
// (one exact address); -1 otherwise.
int immediateChoice(const QList<CandidateItem> &items);

// Where the choice lands: the cell whose editor took Enter, in the grid of the current mode,
// with the numbers the query analysis found in the typed text.
struct ChoiceTarget {
    bool addressMode = true;  // gridAddr: the postcode goes to 우편번호 as well
    int row = 0;
    int column = 0;
    QString savedMainNo, savedSubNo;
};

struct ChoiceWrite {
    int row = 0;
    int column = 0;        // the cell that receives `text`
    QString text;
    QString postcode;      // for 우편번호 of `row` (address mode only; empty otherwise)
    bool writesPostcode = false;
    int nextColumn = 0;    // the current column afterwards
};

// An exact address (set flag "1") writes its base address and moves right unless it holds "(";
// a range with a typed number writes base + " " + main ["-" + sub] and moves right; a range
// without one writes base + " " and stays, for the number to be typed.
ChoiceWrite chooseCandidate(const ResultRow &candidate, const ChoiceTarget &target);

// The caret in a reopened cell editor: just before the first "(" when that is not the first
// character, else at the end.
int caretPosition(const QString &cellText);

// The text with its trailing blanks removed.
QString trimTrailingBlanks(const QString &text);

// The popup list under a cell. `cell` is the cell's rectangle in the workbench's coordinates.
enum class PopupFor { Address1, Proposal };
inline constexpr int kPopupHeight = 186;
inline constexpr int kPostcodeColumnWidth = 72;
inline constexpr int kRangeColumnWidth = 60;

struct PopupLayout {
    QRect frame;               // the panel, in the workbench's coordinates
    int addressWidth = 0;      // the 주소 column
    bool showsPostcode = true; // 우편번호 and 범위 columns shown (hidden for the proposal list)
};

// 주소1: left at the cell's left + 1, the 주소 column the cell's width + 120 (compact) or − 60
// (large), the panel the cell's width + 270 or + 90. Proposal list (수정주소): the panel ends at
// the cell's right edge and starts 220 (compact) or 80 (large) pixels left of the cell, its 주소
// column the cell's width + 180 or + 40. Both stand right under the cell, 186 high.
PopupLayout popupLayout(View view, PopupFor kind, const QRect &cell);
// The same, kept inside a window `areaHeight` high: a panel that would reach past the bottom
// stands right above the cell instead, when there is room there.
PopupLayout popupLayout(View view, PopupFor kind, const QRect &cell, int areaHeight);

inline const QString kNoCandidateText = QStringLiteral("검색 결과가 없습니다.");

}  // namespace workbench
