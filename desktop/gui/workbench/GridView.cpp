/*
 * Puts a workbench table model into a QTableView. View rows map to 1-based grid rows, model
 * columns are used as they are, and column 0 stays hidden behind the row header. Key presses and
 * mouse releases send their work to the table (copy, paste, clear, fill, row edits), and each one
 * ends in userActed with the selection's top row. A fill drag works in three steps. A press on the
 * fill box saves the selection in fillSaved_ and sets fillDragging_, each move grows the selection
 * from that saved range, and the release passes both ranges to fillHandle. fillCell_ moves on each
 * release in the address grid and decides where paintEvent draws the box.
 */
#include "gui/workbench/GridView.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include "gui/workbench/GridDelegate.h"
#include "logic/workbench/AddressTable.h"
#include "logic/workbench/FindReplace.h"
#include "logic/rows/AddressRow.h"

using workbench::CellPos;
using workbench::CellRange;

namespace {

// The same value is used for the default and the minimum section size, and rows are Fixed, so
// every row stays 18 pixels high.
constexpr int kRowHeight = 18;
// Side of the square fill box, drawn in the bottom-right corner of fillCell_.
constexpr int kFillBoxSize = 7;
// Serves as the view's auto-scroll margin and also as the band at the top and bottom of the
// viewport where a fill drag scrolls one row per mouse move.
constexpr int kAutoScrollMargin = 16;
constexpr int kListMarkWidth = 15;  // the rightmost pixels of a 수정주소 cell that open its list

// KeypadModifier is masked out, so Ctrl with a keypad key still counts. Any other added modifier,
// such as Shift or Alt, makes this false, and the key then falls through to the view.
bool ctrlOnly(const QKeyEvent *e) { return (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier; }

}  // namespace

// Only the address grid gets DoubleClicked editing and the row-header menu. Only the failure grid
// hides the rows::kErrCandidates column.
GridView::GridView(workbench::WorkbenchModel &model, const QString &objectName, QWidget *parent)
    : QTableView(parent), model_(model) {
    setObjectName(objectName);
    setModel(&model_);
    setItemDelegate(new GridDelegate(this));
    setColumnHidden(0, true);  // the row header shows column 0
    if (!isAddressGrid()) setColumnHidden(rows::kErrCandidates, true);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
    for (QHeaderView *h : {verticalHeader(), horizontalHeader()}) h->setCursor(Qt::PointingHandCursor);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    EditTriggers triggers = AnyKeyPressed | EditKeyPressed | SelectedClicked;
    if (isAddressGrid()) triggers |= DoubleClicked;
    setEditTriggers(triggers);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setAutoScroll(true);
    setAutoScrollMargin(kAutoScrollMargin);
    setMouseTracking(true);
    setCornerButtonEnabled(false);
    // This label replaces the disabled corner button. resizeEvent keeps it over the corner.
    corner_ = new QLabel(QStringLiteral("순번"), this);
    corner_->setAlignment(Qt::AlignCenter);
    // The row header's width can change, for example when row numbers gain a digit. Calling
    // resizeEvent(nullptr) then only moves the corner label and skips the base handler, which
    // needs a real event.
    connect(verticalHeader(), &QHeaderView::geometriesChanged, this, [this] { resizeEvent(nullptr); });
    if (isAddressGrid()) {
        verticalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(verticalHeader(), &QWidget::customContextMenuRequested, this, &GridView::showRowMenu);
    }
    applyWidths(workbench::View::Compact);
}

// widths[0] is the row header's minimum width. From column 1 on, a positive table width is raised
// to fittingWidth. A width of 0 or less leaves that column as it is. The array is read up to
// columnCount()-1.
void GridView::applyWidths(workbench::View view) {
    const int *widths = isAddressGrid() ? workbench::addrColumnWidths(view).data()
                                        : workbench::errColumnWidths(view).data();
    for (int c = 1; c < model_.columnCount(); ++c)
        if (widths[c] > 0) setColumnWidth(c, std::max(widths[c], fittingWidth(c)));
    verticalHeader()->setMinimumWidth(widths[0]);
}

// Caption width in the header font plus kPadding. For example, a 40-pixel caption gives 54. For
// 전화1 and 전화2 the result is raised to the body font's width of kLongestPhone plus 14.
int GridView::fittingWidth(int column) const {
    constexpr int kPadding = 14;  // the cell's margins and the grid line
    const QString caption = model_.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    int width = horizontalHeader()->fontMetrics().horizontalAdvance(caption) + kPadding;
    const bool phone = isAddressGrid() && (column == rows::kPhone1 || column == rows::kPhone2);
    if (phone) width = std::max(width, fontMetrics().horizontalAdvance(kLongestPhone) + kPadding);
    return width;
}

// When called with nullptr, only the corner label moves. It covers the row header's width and the
// column header's height, inset by the frame width.
void GridView::resizeEvent(QResizeEvent *event) {
    if (event) QTableView::resizeEvent(event);
    corner_->setGeometry(frameWidth(), frameWidth(), verticalHeader()->width(), horizontalHeader()->height());
}

// The row is the view row plus 1. The column is the model column, raised to at least 1 because
// column 0 is hidden. With no current index the result is {1, 1}.
CellPos GridView::currentCell() const {
    const QModelIndex i = currentIndex();
    if (!i.isValid()) return {1, 1};
    return {i.row() + 1, std::max(i.column(), 1)};
}

// Bounding rectangle over all selection ranges. Rows shift by +1, and the left edge is raised to
// 1. For example, view ranges of rows 2..4 and 6..6 over columns 3..5 give top 3, bottom 7, left
// 3, right 5, so any gap rows are included.
CellRange GridView::selectionRange() const {
    const QItemSelection sel = selectionModel()->selection();
    if (sel.isEmpty()) {
        const CellPos c = currentCell();
        return {c.row, c.column, c.row, c.column};
    }
    CellRange r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const QItemSelectionRange &s : sel) {
        r.top = std::min(r.top, s.top() + 1);
        r.bottom = std::max(r.bottom, s.bottom() + 1);
        r.left = std::min(r.left, std::max(s.left(), 1));
        r.right = std::max(r.right, s.right());
    }
    return r;
}

// Rows are clamped to 1..rowCount (at least 1, even for an empty table) and columns to
// 1..lastSearchColumn. ClearAndSelect makes the new cell the whole selection, and scrollTo brings
// it into view.
void GridView::setCurrentCell(CellPos cell) {
    const int lastColumn = workbench::lastSearchColumn(table());
    cell.row = std::clamp(cell.row, 1, std::max(table().rowCount(), 1));
    cell.column = std::clamp(cell.column, 1, lastColumn);
    const QModelIndex i = model_.indexOf(cell);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    scrollTo(i);
}

// Grid rows go back to view rows by subtracting 1, and columns pass through unchanged. The
// selection is replaced, but the current index is left where it was.
void GridView::selectRange(const CellRange &range) {
    const QItemSelection sel(model_.index(range.top - 1, range.left), model_.index(range.bottom - 1, range.right));
    selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
}

// Ctrl+A selects only the data area, rows 1..rowCount and columns 1..lastSearchColumn, instead of
// the view's own select-all.
void GridView::selectAllData() {
    selectRange({1, 1, table().rowCount(), workbench::lastSearchColumn(table())});
}

// TfrmAddr connects the address grid's userActed to AddressTable::recordChanges.
void GridView::emitActed() { emit userActed(selectionRange().top); }

// Empty outside the address grid, before the first release, when fillCell_ is no longer inside the
// table, or when visualRect gives no valid rectangle. For example, a cell spanning x 100..199 and
// y 36..53 gives a 7×7 box at (193, 47).
QRect GridView::fillBox() const {
    if (!isAddressGrid() || fillCell_.row < 1 || !table().contains(fillCell_.row, fillCell_.column)) return {};
    const QRect cell = visualRect(model_.indexOf(fillCell_));
    if (!cell.isValid()) return {};
    return QRect(cell.right() - kFillBoxSize + 1, cell.bottom() - kFillBoxSize + 1, kFillBoxSize, kFillBoxSize);
}

// Unlike currentCell, this keeps column 0 as it is and returns {0, 0} for a point off the cells,
// so callers test row > 0.
CellPos GridView::cellAt(const QPoint &viewportPos) const {
    const QModelIndex i = indexAt(viewportPos);
    return i.isValid() ? CellPos{i.row() + 1, i.column()} : CellPos{0, 0};
}

// Pastes at the selection's top-left corner, and the table decides how far the text spreads. An
// empty clipboard does nothing.
void GridView::pasteClipboard() {
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty()) return;
    const CellRange sel = selectionRange();
    if (table().paste({sel.top, sel.left}, text).limitReached) emit rowLimitReached();
}

// Returns true when the key was taken, so keyPressEvent skips the view's handling. Ctrl+H and
// Ctrl+R both emit replaceRequested, because the H case falls through to R.
bool GridView::handleControlKey(QKeyEvent *event) {
    if (!ctrlOnly(event)) return false;
    const CellPos cur = currentCell();
    switch (event->key()) {
    case Qt::Key_C:
        QApplication::clipboard()->setText(table().copyText(selectionRange()));
        emit copied();
        return true;
    case Qt::Key_V: pasteClipboard(); return true;
    case Qt::Key_A: selectAllData(); return true;
    // Ctrl+arrows jump to the edges of the data area. setCurrentCell clamps, so Ctrl+Down on an
    // empty table lands on row 1.
    case Qt::Key_Left: setCurrentCell({cur.row, 1}); return true;
    case Qt::Key_Up: setCurrentCell({1, cur.column}); return true;
    case Qt::Key_Right: setCurrentCell({cur.row, workbench::lastSearchColumn(table())}); return true;
    case Qt::Key_Down: setCurrentCell({table().rowCount(), cur.column}); return true;
    case Qt::Key_F: emit findRequested(); return true;
    case Qt::Key_H:  // swallowed: it would type a character
    case Qt::Key_R: emit replaceRequested(); return true;
    case Qt::Key_Z: return true;  // acts on release
    default: return false;
    }
}

// Control keys are tried first, so Ctrl+V never reaches the view's AnyKeyPressed edit trigger.
// Delete and Enter are taken only when no editor is open. Every press, handled or not, ends in
// emitActed.
void GridView::keyPressEvent(QKeyEvent *event) {
    if (handleControlKey(event)) {
        event->accept();
    } else if (event->key() == Qt::Key_Delete && state() != EditingState) {
        table().clearCells(selectionRange());
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        moveAfterEnter();
    } else {
        QTableView::keyPressEvent(event);
    }
    emitActed();
}

// Undo fires on release and not on auto-repeat, so holding Ctrl+Z undoes once. Only the address
// grid emits it.
void GridView::keyReleaseEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Z && ctrlOnly(event) && !event->isAutoRepeat() && isAddressGrid())
        emit undoRequested();
    QTableView::keyReleaseEvent(event);
}

// Moves one row down, capped at the last row, and opens the editor there when the cell is
// editable. From 주소2 it returns to 주소1. For example, row 5 of 10 on kAddr2 goes to row 6, kAddr1.
// On the last row the cursor stays on that row.
void GridView::moveAfterEnter() {
    const CellPos cur = currentCell();
    const int column = cur.column == rows::kAddr2 ? int(rows::kAddr1) : cur.column;
    setCurrentCell({std::min(cur.row + 1, table().rowCount()), column});
    if (model_.flags(currentIndex()) & Qt::ItemIsEditable) edit(currentIndex());
}

// SubmitModelCache is the hint that comes from Enter in an open editor, and any other hint keeps
// the view's behaviour. The editor is closed with NoHint, so the view takes no step of its own for
// the hint. In 주소1, addressEnterHandler may take the key. When it does, the cursor stays put and
// no userActed is emitted here.
void GridView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) {
    if (hint != QAbstractItemDelegate::SubmitModelCache) {
        QTableView::closeEditor(editor, hint);
        return;
    }
    // Enter in an open editor.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    const CellPos cur = currentCell();
    if (cur.column == rows::kAddr1 && addressEnterHandler && addressEnterHandler(cur.row)) return;
    moveAfterEnter();
    emitActed();
}

// clicked is emitted first for every button, which closes the candidate popup. A left press on the
// fill box first commits and closes an open line editor in this viewport, so the fill starts from
// committed text. It then starts the drag without passing the press to the view, which leaves the
// selection unchanged.
void GridView::mousePressEvent(QMouseEvent *event) {
    emit clicked();
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton && fillBox().contains(pos)) {
        if (auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            editor && editor->parentWidget() == viewport()) {
            commitData(editor);
            QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
        fillSaved_ = selectionRange();
        fillDragging_ = true;
        event->accept();
        return;
    }
    // Shift+click extends from the current cell (the last pressed one), as the view does.
    QTableView::mousePressEvent(event);
    // After the view's own handling, a left press within kListMarkWidth pixels of a candidate
    // cell's right edge reports the grid row and model column.
    const QModelIndex index = indexAt(pos);
    if (event->button() == Qt::LeftButton && GridDelegate::hasCandidates(index) &&
        pos.x() > visualRect(index).right() - kListMarkWidth)
        emit listMarkClicked({index.row() + 1, index.column()});
}

// During a fill drag the selection is rebuilt from fillSaved_ on each move, so it only grows from
// the start range. For example, saved rows 3..3 and columns 2..2 with the pointer on row 7, column
// 4 give rows 3..7 and columns 2..4. Moving back to row 5 gives rows 3..5. A point off the cells
// keeps the selection but still scrolls near an edge.
void GridView::mouseMoveEvent(QMouseEvent *event) {
    const QPoint pos = event->position().toPoint();
    if (fillDragging_) {
        const CellPos c = cellAt(pos);
        if (c.row > 0) {
            CellRange r = fillSaved_;
            r.top = std::min(r.top, c.row);
            r.bottom = std::max(r.bottom, c.row);
            r.left = std::min(r.left, std::max(c.column, 1));
            r.right = std::max(r.right, c.column);
            selectRange(r);
        }
        if (pos.y() < kAutoScrollMargin) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        if (pos.y() > viewport()->height() - kAutoScrollMargin)
            verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return;
    }
    // Without a drag, the pointer shows a cross over the fill box and a hand over a cell that has
    // candidates.
    if (fillBox().contains(pos)) viewport()->setCursor(Qt::CrossCursor);
    else if (GridDelegate::hasCandidates(indexAt(pos))) viewport()->setCursor(Qt::PointingHandCursor);
    else viewport()->unsetCursor();
    QTableView::mouseMoveEvent(event);
}

// A drag ends by passing the saved range and the grown range to fillHandle. The base release is
// skipped because the press never reached the view. Otherwise, a release on a data cell of the
// address grid moves fillCell_ there and repaints so the box follows.
void GridView::mouseReleaseEvent(QMouseEvent *event) {
    if (fillDragging_) {
        fillDragging_ = false;
        table().fillHandle(fillSaved_, selectionRange());
        emitActed();
        return;
    }
    QTableView::mouseReleaseEvent(event);
    const CellPos c = cellAt(event->position().toPoint());
    if (isAddressGrid() && c.row > 0 && c.column > 0) {
        fillCell_ = c;
        viewport()->update();
    }
    emitActed();
}

// A double-click on the fill box fills down from fillCell_ and emits no userActed. The failure
// grid never opens an editor on double-click and reports the cell instead. Only the address grid
// reaches the view's handling.
void GridView::mouseDoubleClickEvent(QMouseEvent *event) {
    if (isAddressGrid() && fillBox().contains(event->position().toPoint())) {
        table().fillDown(fillCell_);
        return;
    }
    if (!isAddressGrid()) {
        const CellPos c = cellAt(event->position().toPoint());
        if (c.row > 0) emit cellDoubleClicked(c);
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

// In the address grid the scroll bar moves by whole notches of 120. For example, a delta of 240
// moves it up by 2. Deltas under 120 divide to 0 and do not scroll.
void GridView::wheelEvent(QWheelEvent *event) {
    if (!isAddressGrid()) {
        QTableView::wheelEvent(event);
        return;
    }
    const int notches = event->angleDelta().y() / 120;
    verticalScrollBar()->setValue(verticalScrollBar()->value() - notches);
    event->accept();
}

// The box is painted after the view so that it stays on top of the cell contents.
void GridView::paintEvent(QPaintEvent *event) {
    QTableView::paintEvent(event);
    const QRect box = fillBox();
    if (box.isEmpty()) return;
    QPainter p(viewport());
    p.fillRect(box, Qt::black);
}

// If the clicked row is not wholly selected, it becomes the current row, and the selection spans
// its columns 1..columnCount-1. Otherwise the existing selection stays, so a multi-row selection
// is deleted or inserted as a whole. exec blocks until the menu closes.
void GridView::showRowMenu(const QPoint &pos) {
    const int modelRow = verticalHeader()->logicalIndexAt(pos);
    if (modelRow < 0) return;
    if (!selectionModel()->isRowSelected(modelRow, {})) {
        setCurrentCell({modelRow + 1, 1});
        selectRange({modelRow + 1, 1, modelRow + 1, model_.columnCount() - 1});
    }
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("rowMenu"));
    menu.addAction(QStringLiteral("행 삭제"), this, &GridView::deleteSelectedRows);
    menu.addAction(QStringLiteral("행 추가"), this, &GridView::insertRowsAtSelection);
    menu.addAction(QStringLiteral("복사한셀삽입"), this, &GridView::insertCopiedAtSelection);
    menu.exec(verticalHeader()->mapToGlobal(pos));
}

// The cast relies on the row menu being connected only in the address grid. deleteRows returns the
// row to move to, and the current column is kept.
void GridView::deleteSelectedRows() {
    auto &t = static_cast<workbench::AddressTable &>(table());
    const CellRange sel = selectionRange();
    const int column = currentCell().column;
    const int row = t.deleteRows(sel.top, sel.bottom);
    setCurrentCell({row, column});
    emitActed();
}

// Inserts as many empty rows as the selection spans, at its top. A result of 0 means the row limit
// stopped it, and then only rowLimitReached is emitted.
void GridView::insertRowsAtSelection() {
    auto &t = static_cast<workbench::AddressTable &>(table());
    const CellRange sel = selectionRange();
    const int row = t.insertEmptyRows(sel.top, sel.rows());
    if (row == 0) {
        emit rowLimitReached();
        return;
    }
    setCurrentCell({row, currentCell().column});
    emitActed();
}

// The selection's height is reset to the clipboard's line count. For example, top 4 with three
// lines gives bottom 6. After a successful insert that block is selected, cut off at the table's
// last row.
void GridView::insertCopiedAtSelection() {
    auto &t = static_cast<workbench::AddressTable &>(table());
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty()) return;
    CellRange sel = selectionRange();
    sel.bottom = sel.top + workbench::CellTable::lineCount(text) - 1;
    if (t.insertCopied(sel, text).limitReached) {
        emit rowLimitReached();
        return;
    }
    selectRange({sel.top, sel.left, std::min(sel.bottom, t.rowCount()), sel.right});
    emitActed();
}

#include "moc_GridView.cpp"
