/*
 * Shows lookup results in a four-column table whose last, hidden column marks English lines: "Y"
 * on a result row whose English line is open below it, "X" on that inserted line.
 * toggleEnglishLine inserts and removes those extra rows, so grid rows and result indices drift
 * apart, and resultIndex subtracts the lines above a row to find its lot address. Every copy path
 * goes through copyText or selectionText and ends on the clipboard. Double click, Enter, the
 * context menu, the action and copySelection all use these paths.
 */
#include "gui/lookup/ResultGrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Values of the hidden EnglishMark column: kOpen on a result row with its English line shown,
// kLine on that line.
const QString kOpen = QStringLiteral("Y");
const QString kLine = QStringLiteral("X");

// Rows are numbered from 1 under the header row: every second one is shaded, whatever rows were
// inserted or removed; the selected cell is drawn bold.
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if ((index.row() + 1) % 2 == 0) option->backgroundBrush = option->palette.button();
        if (option->state & QStyle::State_Selected) option->font.setBold(true);
        // siblingAtColumn reads the hidden mark cell of the same row, so the check works even
        // though column 3 is never shown.
        if (index.siblingAtColumn(ResultGrid::EnglishMark).data().toString() == kLine) {
            // The English line is shown whole: wrapped, never cut.
            option->features |= QStyleOptionViewItem::WrapText;
            option->textElideMode = Qt::ElideNone;
        }
    }
};

}  // namespace

ResultGrid::ResultGrid(QWidget *parent) : QTableWidget(0, 4, parent) {
    setObjectName(QStringLiteral("gridSearch"));
    setHorizontalHeaderLabels({QStringLiteral("우편번호"), QStringLiteral("주소"), QStringLiteral("영문"),
                               QStringLiteral("영문플래그")});
    // English and EnglishMark are given width 1 and hidden right after, so only the postcode and
    // address columns are seen.
    const int widths[] = {100, 400, 1, 1};
    for (int c = 0; c < 4; ++c) setColumnWidth(c, widths[c]);
    setColumnHidden(English, true);
    setColumnHidden(EnglishMark, true);
    QFont f(QStringLiteral("NanumGothic"));
    f.setPixelSize(13);
    setFont(f);
    horizontalHeader()->setFixedHeight(30);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(25);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Wrapping is off for the grid. Only English lines turn it on, through the delegate.
    setWordWrap(false);
    setFrameShape(QFrame::Box);
    setItemDelegate(new GridDelegate(this));
    connect(this, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { copyRow(row, CopyWhat::PostcodeAndAddress); });
    auto *copyEnglish = new QAction(QStringLiteral("영문 주소 복사"), this);
    copyEnglish->setObjectName(QStringLiteral("actCopyEnglish"));
    connect(copyEnglish, &QAction::triggered, this, &ResultGrid::copyEnglishLine);
    addAction(copyEnglish);
}

QString ResultGrid::cellText(int row, int column) const {
    const QTableWidgetItem *it = item(row, column);
    return it ? it->text() : QString();
}

void ResultGrid::setCell(int row, int column, const QString &text) {
    auto *it = new QTableWidgetItem(text);
    // Each call makes a new item that replaces whatever the cell held. The postcode is centred and
    // the address carries its full text as a tool tip.
    if (column == Postcode) it->setTextAlignment(Qt::AlignCenter);
    if (column == Address) it->setToolTip(text);
    setItem(row, column, it);
}

void ResultGrid::clearRows() {
    rows_.clear();
    lots_.clear();
    // clearSpans removes the merge that showNoResult puts on row 0.
    clearSpans();
    setRowCount(0);
}

void ResultGrid::showNoResult() {
    clearRows();
    setRowCount(1);
    setCell(0, Postcode, kNoResultText);
    // The message sits in the postcode cell and spans the postcode and address columns. copyText
    // rejects this row because its postcode equals kNoResultText.
    setSpan(0, 0, 1, 2);
}

void ResultGrid::fill(const QList<ResultRow> &rows) {
    clearRows();
    // Grid rows and rows_ start one to one. English lines inserted later break that, and
    // resultIndex accounts for it.
    rows_ = rows;
    setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        setCell(r, Postcode, rows[r].postcode);
        setCell(r, Address, rows[r].address);
        // englishOrKind goes into the hidden English column, where the English line and the copy
        // actions read it.
        setCell(r, English, rows[r].englishOrKind);
    }
}

void ResultGrid::insertEnglishLine(int row) {
    const QString english = cellText(row, English);
    // The result row is marked first, so the next toggle knows the line to remove is at row + 1.
    setCell(row, EnglishMark, kOpen);
    insertRow(row + 1);
    setCell(row + 1, EnglishMark, kLine);
    setCell(row + 1, Address, english);
    QTableWidgetItem *line = item(row + 1, Address);
    line->setForeground(kEnglishLineColour);
    line->setToolTip(english);
    // As many text lines as the address column needs for the whole English address.
    const QRect needed = fontMetrics().boundingRect(QRect(0, 0, columnWidth(Address) - 8, 10000),
                                                    Qt::TextWordWrap, english);
    setRowHeight(row + 1, std::max(verticalHeader()->defaultSectionSize(), needed.height() + 8));
}

QString ResultGrid::englishLineText() const {
    const int r = currentRow();
    if (r < 0) return {};
    // On an English line the text is in its Address cell. On a result row it is in the hidden
    // English cell, whether or not its line is open.
    if (cellText(r, EnglishMark) == kLine) return cellText(r, Address);
    return cellText(r, English);
}

void ResultGrid::copyEnglishLine() {
    const QString english = englishLineText();
    if (!english.isEmpty()) putOnClipboard(english);
}

void ResultGrid::putOnClipboard(const QString &text) {
    QApplication::clipboard()->setText(text);
    emit copied();
}

void ResultGrid::setLotAddresses(const QStringList &lots) { lots_ = lots; }

int ResultGrid::resultIndex(int row) const {
    // English lines and rows outside the grid have no result index. For example, with a line open
    // under grid row 0, grid row 2 has result index 2 − 1 = 1.
    if (row < 0 || row >= rowCount() || cellText(row, EnglishMark) == kLine) return -1;
    int index = row;
    for (int r = 0; r < row; ++r)
        if (cellText(r, EnglishMark) == kLine) --index;
    return index;
}

void ResultGrid::toggleEnglishLine() {
    const int r = currentRow();
    if (r < 0) return;
    const QString mark = cellText(r, EnglishMark);
    // There are three cases. If the row's line is open, the line below is removed. If the row is a
    // line, it is removed. If the row has no mark, a line is inserted.
    if (mark == kOpen) {
        removeRow(r + 1);
        setCell(r, EnglishMark, QString());
    } else if (mark == kLine) {
        removeRow(r);
        // The line was inserted directly under its result row, so that row's kOpen mark is
        // cleared. r > 0 guards the first row.
        if (r > 0) setCell(r - 1, EnglishMark, QString());
    } else {
        insertEnglishLine(r);
    }
}

QString ResultGrid::selectionText() const {
    // Only the first selected range is used.
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty()) return {};
    const QTableWidgetSelectionRange &range = ranges.first();
    if (range.topRow() == range.bottomRow() && cellText(range.topRow(), EnglishMark) == kLine)
        return cellText(range.topRow(), Address) + QStringLiteral("\r\n");  // the English line alone
    QString text;
    for (int r = range.topRow(); r <= range.bottomRow(); ++r) {
        // English lines have an empty postcode cell, so they are dropped from a multi-row
        // selection.
        if (cellText(r, Postcode).isEmpty()) continue;
        QStringList cells;
        for (int c = range.leftColumn(); c <= range.rightColumn(); ++c)
            if (!isColumnHidden(c)) cells << cellText(r, c);
        text += cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    }
    return text;
}

void ResultGrid::copySelection() {
    const QString text = selectionText();
    // The clipboard is set even to empty text, but copied is announced only for non-empty text.
    QApplication::clipboard()->setText(text);
    if (!text.isEmpty()) emit copied();
}

QString ResultGrid::copyText(int row, CopyWhat what) const {
    const QString postcode = cellText(row, Postcode);
    // English lines and the no-result row yield empty text here, so every copy action ignores
    // them.
    if (row < 0 || row >= rowCount() || postcode.isEmpty() || postcode == kNoResultText) return {};
    const QChar tab = QLatin1Char('\t');
    switch (what) {
        case CopyWhat::Postcode: return postcode;
        case CopyWhat::Address: return cellText(row, Address);
        case CopyWhat::English: return cellText(row, English);
        case CopyWhat::PostcodeAndAddress: return postcode + tab + cellText(row, Address);
        case CopyWhat::All: return postcode + tab + cellText(row, Address) + tab + cellText(row, English);
        // QStringList::value gives empty text for an index outside the list, so a row with no lot
        // address copies nothing.
        case CopyWhat::Lot: return lots_.value(resultIndex(row));
    }
    return {};
}

void ResultGrid::copyRow(int row, CopyWhat what) {
    const QString text = copyText(row, what);
    if (!text.isEmpty()) putOnClipboard(text);
}

void ResultGrid::enterFromSearchBox() {
    if (rowCount() == 0) return;
    setFocus(Qt::OtherFocusReason);
    // An existing current row is kept; otherwise the selection starts at row 0.
    const int row = currentRow() < 0 ? 0 : currentRow();
    setCurrentCell(row, Address);
    selectRow(row);
}

void ResultGrid::contextMenuEvent(QContextMenuEvent *event) {
    const int row = rowAt(event->pos().y());
    // No menu appears over empty space (rowAt gives -1), an English line or the no-result row.
    if (copyText(row, CopyWhat::Postcode).isEmpty()) return;
    selectRow(row);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("menuResultCopy"));
    const std::pair<QString, CopyWhat> items[] = {{kCopyPostcode, CopyWhat::Postcode},
                                                  {kCopyAddress, CopyWhat::Address},
                                                  {kCopyEnglish, CopyWhat::English},
                                                  {kCopyAll, CopyWhat::All}};
    for (const auto &[title, what] : items)
        menu.addAction(title, this, [this, row, what = what] { copyRow(row, what); });
    // The lot entry is added only when setLotAddresses gave this row non-empty text.
    if (!copyText(row, CopyWhat::Lot).isEmpty())
        menu.addAction(kCopyLot, this, [this, row] { copyRow(row, CopyWhat::Lot); });
    menu.exec(event->globalPos());
}

void ResultGrid::keyPressEvent(QKeyEvent *event) {
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        return;
    }
    // Only plain Enter copies. Enter with a modifier goes to the table's default handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        // currentRow() may be -1. copyText then returns empty text, so nothing is copied.
        copyRow(currentRow(), CopyWhat::PostcodeAndAddress);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

#include "moc_ResultGrid.cpp"
