/*
 * Stores each grid row as one string holding its stored cells end to end, with ends[] marking
 * where each cell stops. stored_ maps grid columns to stored slots; −1 marks a computed column.
 * Edits go through writeCell or the row operations. These emit the model's signals before and
 * after the change, announce the changed rectangles and count row moves. MovesHeld holds back
 * rowsMoved until the last holder is gone. Address tables give each new row a fresh identity from
 * nextId_.
 */
#include "logic/workbench/CellTable.h"

#include <algorithm>

#include "logic/rows/AddressRow.h"

namespace workbench {

QStringView StoredRow::cell(int index) const {
    // Cell i runs from the end of cell i − 1 to ends[i]: with ends {3, 3, 7}, cell 1 is empty and
    // cell 2 is text[3..7).
    const quint32 start = index == 0 ? 0 : ends[size_t(index - 1)];
    return QStringView(text).mid(start, ends[size_t(index)] - start);
}

void StoredRow::write(int index, int stored, QStringView value) {
    const quint32 start = index == 0 ? 0 : ends[size_t(index - 1)];
    const quint32 oldLength = ends[size_t(index)] - start;
    if (oldLength == 0 && value.isEmpty()) return;
    // Unchanged text returns before replace, so the row's string stays shared with the copies that
    // hold it.
    if (QStringView(text).mid(start, oldLength) == value) return;
    text.replace(qsizetype(start), qsizetype(oldLength), value.data(), value.size());
    const qint64 delta = qint64(value.size()) - qint64(oldLength);
    // Every later end moves by the change in length. Writing "abcd" over a 2-character cell 1,
    // with ends {3, 5, 9}, gives {3, 7, 11}.
    for (int k = index; k < stored; ++k) ends[size_t(k)] = quint32(qint64(ends[size_t(k)]) + delta);
    if (text.isEmpty()) text = QString();  // an emptied row gives its memory back
}

bool StoredRow::operator==(const StoredRow &other) const {
    if (ends != other.ends || id != other.id || type != other.type) return false;
    // A shared data pointer means the texts are the same, so the character comparison is skipped.
    return text.constData() == other.text.constData() || text == other.text;
}

CellTable::MovesHeld::~MovesHeld() {
    // Only the outermost holder emits, and it emits one rowsMoved however many moves were held.
    if (--table_.movesHeld_ == 0 && table_.movePending_) {
        table_.movePending_ = false;
        emit table_.rowsMoved();
    }
}

CellTable::CellTable(Kind kind, int dataRows, QObject *parent)
    : QObject(parent), kind_(kind), columns_(kind == Kind::Address ? rows::kAddrColumnCount : rows::kErrColumnCount),
      rows_(size_t(std::max(0, dataRows))) {
    // In the address grid, column c is stored in slot c − 1 and column 0 is computed. In the other
    // grid, only columns 1, 3, 4, 5 and 6 are stored, in slots 0 to 4.
    if (kind == Kind::Address)
        stored_ = {-1, 0, 1, 2, 3, 4, 5, 6, 7};
    else
        stored_ = {-1, 0, -1, 1, 2, 3, 4, -1, -1};
    identify(0, rows_.size());
}

void CellTable::identify(size_t first, size_t end) {
    // Only address rows get identities; rows of the other kind get no new one.
    if (kind_ != Kind::Address) return;
    for (size_t i = first; i < end; ++i) rows_[i].id = nextId_++;
}

void CellTable::noteRowsMoved() {
    // moves_ counts every move, even while held, so rowOfId's index is rebuilt after an undo.
    ++moves_;
    if (movesHeld_ > 0)
        movePending_ = true;
    else
        emit rowsMoved();
}

bool CellTable::contains(int row, int column) const {
    return row >= 1 && row <= rowCount() && column >= 0 && column < columns_;
}

QString CellTable::cell(int row, int column) const {
    if (!contains(row, column)) return {};
    if (!isStored(column)) return computedCell(row, column);
    return cellView(row, column).toString();
}

QStringView CellTable::cellView(int row, int column) const {
    if (!contains(row, column) || !isStored(column)) return {};
    return this->row(row).cell(storedIndex(column));
}

QStringView CellTable::rowText(int row) const {
    if (row < 1 || row > rowCount()) return {};
    return this->row(row).text;
}

bool CellTable::cellContains(int row, int column, const QString &text) const {
    if (!contains(row, column)) return false;
    if (!isStored(column)) return computedCell(row, column).contains(text, Qt::CaseSensitive);
    return this->row(row).cell(storedIndex(column)).contains(text, Qt::CaseSensitive);
}

bool CellTable::rowMayContain(int row, const QString &text) const {
    return rowText(row).contains(text, Qt::CaseSensitive);
}

QString CellTable::computedCell(int row, int column) const {
    // The only computed value is the address grid's row number in column 0; other unstored cells
    // read empty.
    return kind_ == Kind::Address && column == 0 ? QString::number(row) : QString();
}

void CellTable::clearComputed(int, int) {}

bool CellTable::writeCell(int r, int column, QStringView text) {
    if (!contains(r, column) || !isStored(column)) return false;
    row(r).write(storedIndex(column), kStoredSlots, text);
    return true;
}

void CellTable::announceCells(const CellRange &range) {
    CellRange r = range;
    r.top = std::max(r.top, 1);
    r.bottom = std::min(r.bottom, rowCount());
    r.left = std::max(r.left, 0);
    r.right = std::min(r.right, columns_ - 1);
    if (!r.isEmpty()) emit cellsChanged(r.top, r.left, r.bottom, r.right);
}

void CellTable::setCell(int row, int column, const QString &text) {
    if (writeCell(row, column, text)) announceCells({row, column, row, column});
}

void CellTable::applyCells(const QVector<CellUpdate> &updates) {
    // touched starts inverted, so the first written cell sets it; when no update lands it stays
    // inverted and nothing is announced.
    CellRange touched{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const CellUpdate &u : updates) {
        if (!writeCell(u.row, u.column, u.text)) continue;
        // One bounding rectangle covers every written cell: writes at (2, 1) and (9, 5) announce
        // rows 2 to 9 and columns 1 to 5, with the cells between.
        touched = {std::min(touched.top, u.row), std::min(touched.left, u.column), std::max(touched.bottom, u.row),
                   std::max(touched.right, u.column)};
    }
    if (!touched.isEmpty()) announceCells(touched);
}

void CellTable::setRowCount(int dataRows) {
    dataRows = std::max(0, dataRows);
    const int old = rowCount();
    if (dataRows > old) insertRows(old + 1, dataRows - old);
    else if (dataRows < old) removeRows(dataRows + 1, old - dataRows);
}

void CellTable::insertRows(int row, int count) {
    // The position is clamped first, so 0 inserts before row 1 and a position past the end
    // appends.
    row = std::clamp(row, 1, rowCount() + 1);
    if (count <= 0) return;
    emit rowsAboutToBeInserted(row, row + count - 1);
    rows_.insert(rows_.begin() + (row - 1), size_t(count), Row{});
    identify(size_t(row - 1), size_t(row - 1 + count));
    emit rowsInserted();
    // Rows below moved: their numbers (address grid) are rewritten.
    if (kind_ == Kind::Address && row + count <= rowCount())
        announceCells({row + count, 0, rowCount(), 0});
    noteRowsMoved();
}

void CellTable::removeRows(int first, int count) {
    first = std::max(first, 1);
    const int last = std::min(first + count - 1, rowCount());
    if (last < first) return;
    emit rowsAboutToBeRemoved(first, last);
    rows_.erase(rows_.begin() + (first - 1), rows_.begin() + last);
    emit rowsRemoved();
    if (kind_ == Kind::Address && first <= rowCount()) announceCells({first, 0, rowCount(), 0});
    noteRowsMoved();
}

void CellTable::clearGridData() { clearCells({1, 1, rowCount(), columns_ - 1}); }

void CellTable::clearCells(const CellRange &range) {
    const int top = std::max(range.top, 1), bottom = std::min(range.bottom, rowCount());
    // Column 0 is never cleared, since left starts at 1.
    const int left = std::max(range.left, 1), right = std::min(range.right, columns_ - 1);
    if (bottom < top || right < left) return;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
            if (isStored(c))
                writeCell(r, c, {});
            else
                clearComputed(r, c);
        }
    announceCells({top, left, bottom, right});
}

void CellTable::replaceAllRows(std::vector<Row> rows) {
    // aboutToReset and resetDone bracket the swap of the whole list. A row that already has an
    // identity keeps it.
    emit aboutToReset();
    rows_ = std::move(rows);
    if (kind_ == Kind::Address)
        for (Row &r : rows_)
            if (r.id == 0) r.id = nextId_++;
    emit resetDone();
    noteRowsMoved();
}

}  // namespace workbench

#include "moc_CellTable.cpp"
