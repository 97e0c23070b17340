/*
 * Supplies frameless CellEditor line edits for the workbench grids and draws their cells. A paste
 * in the editor inserts the clipboard text after workbench::editorPasteText instead of the default
 * paste. Cells with the settled role are drawn in grey text, and a 수정주소 cell of the failure grid
 * whose candidates column is non-empty gets a small striped square at its right edge.
 */
#include "gui/workbench/GridDelegate.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>

#include "logic/workbench/WorkbenchModel.h"
#include "logic/workbench/WorkbenchState.h"
#include "logic/rows/AddressRow.h"

void CellEditor::keyPressEvent(QKeyEvent *event) {
    if (event->matches(QKeySequence::Paste)) {
        // Every other key keeps QLineEdit's handling.
        insert(workbench::editorPasteText(QApplication::clipboard()->text()));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const {
    auto *editor = new CellEditor(parent);
    editor->setFrame(false);
    return editor;
}

QRect GridDelegate::listMarkRect(const QRect &cell) {
    // A 15x15 square against the cell's right edge, centred vertically: a 25-high cell at top 100
    // gives a mark top of 105.
    return QRect(cell.right() - 15, cell.top() + (cell.height() - 15) / 2, 15, 15);
}

bool GridDelegate::hasCandidates(const QModelIndex &index) {
    // Only a model with the failure grid's column count qualifies, besides the column itself.
    if (index.column() != rows::kErrProposal || index.model()->columnCount() != rows::kErrColumnCount) return false;
    return !index.siblingAtColumn(rows::kErrCandidates).data().toString().isEmpty();
}

void GridDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(workbench::kSettledRole).toBool())
        option->palette.setColor(QPalette::Text, QColor(0x99, 0x99, 0x99));
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
    QStyledItemDelegate::paint(painter, option, index);
    if (!hasCandidates(index)) return;
    const QRect mark = listMarkRect(option.rect).adjusted(1, 1, -1, -1);
    painter->save();
    painter->setPen(QColor(0x40, 0x60, 0xa0));
    painter->setBrush(QColor(0xe8, 0xf0, 0xff));
    painter->drawRect(mark);
    // Stripes every 3 pixels, inset 3 from each side: the 13-pixel mark gets lines at top+3, top+6
    // and top+9.
    for (int y = mark.top() + 3; y < mark.bottom() - 1; y += 3)
        painter->drawLine(mark.left() + 3, y, mark.right() - 3, y);
    painter->restore();
}

#include "moc_GridDelegate.cpp"
