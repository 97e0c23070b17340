/*
 * Turns lookup rows into items of the popup list, and a chosen candidate into the writes to the
 * grid. candidateItems and proposalItems build the items. immediateChoice decides whether the list
 * is skipped. chooseCandidate turns the chosen row and the edited cell into a ChoiceWrite, with
 * the text, the postcode and the next column. popupLayout places the panel from the cell's
 * rectangle and, when given one, the height of the area.
 */
#include "logic/workbench/CandidateChoice.h"

#include <algorithm>

#include "logic/rows/AddressRow.h"

namespace workbench {

namespace {

const QString kCaptionIndent = QStringLiteral("   ");

}  // namespace

QStringList CandidateItem::subItems() const {
    return {row.address,      row.englishOrKind, row.fromNumber,   row.toNumber,
            row.shortAddress, row.baseAddress,   row.underAddress, row.setFlag};
}

QList<CandidateItem> candidateItems(const QList<ResultRow> &rows) {
    QList<CandidateItem> items;
    items.reserve(rows.size());
    for (const ResultRow &r : rows) items.append({kCaptionIndent + r.postcode, r});
    return items;
}

QList<CandidateItem> proposalItems(const QStringList &texts) {
    QList<CandidateItem> items;
    items.reserve(texts.size());
    for (const QString &text : texts) {
        CandidateItem item{kCaptionIndent, {}};
        item.row.address = text;
        items.append(item);
    }
    return items;
}

int immediateChoice(const QList<CandidateItem> &items) {
    return items.size() == 1 && items.front().row.setFlag == QStringLiteral("1") ? 0 : -1;
}

QString trimTrailingBlanks(const QString &text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ') --end;
    return text.left(end);
}

ChoiceWrite chooseCandidate(const ResultRow &candidate, const ChoiceTarget &target) {
    ChoiceWrite w;
    w.row = target.row;
    w.column = target.column;
    w.writesPostcode = target.addressMode;
    if (target.addressMode) w.postcode = candidate.postcode.trimmed();
    const QString base = trimTrailingBlanks(candidate.baseAddress);
    bool moves = true;
    if (candidate.setFlag == QStringLiteral("1")) {
        w.text = base;
        // An exact address that holds "(" keeps the current column.
        moves = !base.contains(u'(');
    } else if (!target.savedMainNo.isEmpty()) {
        QString number = target.savedMainNo;
        if (!target.savedSubNo.isEmpty()) number += u'-' + target.savedSubNo;
        // Base "A" with main "12" and sub "3" gives "A 12-3"; with main "12" alone it gives "A
        // 12". Trailing blanks of the base are not trimmed before the number is added.
        w.text = trimTrailingBlanks(candidate.baseAddress + u' ' + number);
    } else {
        w.text = base + u' ';
        moves = false;
    }
    const int lastColumn = target.addressMode ? rows::kAddrColumnCount - 1 : rows::kErrColumnCount - 1;
    // The next column is capped at the grid's last column, so a choice made in the last column
    // stays there.
    w.nextColumn = moves ? std::min(target.column + 1, lastColumn) : target.column;
    return w;
}

int caretPosition(const QString &cellText) {
    const qsizetype bracket = cellText.indexOf(u'(');
    // A bracket at index 0 does not count: "abc(d)" gives 3, and "(x)" gives 3, its end.
    return bracket >= 1 ? int(bracket) : int(cellText.size());
}

PopupLayout popupLayout(View view, PopupFor kind, const QRect &cell) {
    const bool compact = view == View::Compact;
    const int top = cell.y() + cell.height();
    PopupLayout p;
    if (kind == PopupFor::Address1) {
        // A 200-wide cell in compact view gives an address column 320 wide in a panel 470 wide.
        p.addressWidth = cell.width() + (compact ? 120 : -60);
        p.frame = QRect(cell.x() + 1, top, cell.width() + (compact ? 270 : 90), kPopupHeight);
        return p;
    }
    const int reach = compact ? 220 : 80;
    p.showsPostcode = false;
    p.addressWidth = cell.width() + (compact ? 180 : 40);
    // The panel's right edge is the cell's right edge: it starts at x − reach and is width + reach
    // wide.
    p.frame = QRect(cell.x() - reach, top, cell.width() + reach, kPopupHeight);
    return p;
}

PopupLayout popupLayout(View view, PopupFor kind, const QRect &cell, int areaHeight) {
    PopupLayout p = popupLayout(view, kind, cell);
    // The panel moves above only when it overflows and the cell's top leaves 186 pixels. A cell at
    // y 500, 20 high, in an area 600 high ends below at 706, so the panel moves to 314.
    if (p.frame.y() + p.frame.height() > areaHeight && cell.y() - kPopupHeight >= 0)
        p.frame.moveTop(cell.y() - kPopupHeight);
    return p;
}

}  // namespace workbench
