/*
 * Exposes a CellTable to Qt views. The constructor relays the table's change, insert, remove and
 * reset signals to the model's notifications, shifting rows by one because grid row r is model row
 * r - 1. data, flags and setData then read and write the table through gridRow, and edit rights
 * depend on the table's kind and the column.
 */
#include "logic/workbench/WorkbenchModel.h"

#include "logic/rows/AddressRow.h"

namespace workbench {

WorkbenchModel::WorkbenchModel(CellTable &table, QObject *parent) : QAbstractTableModel(parent), table_(table) {
    connect(&table_, &CellTable::cellsChanged, this, &WorkbenchModel::onCellsChanged);
    connect(&table_, &CellTable::rowsAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows({}, first - 1, last - 1); });
    connect(&table_, &CellTable::rowsInserted, this, [this] { endInsertRows(); });
    connect(&table_, &CellTable::rowsAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows({}, first - 1, last - 1); });
    connect(&table_, &CellTable::rowsRemoved, this, [this] { endRemoveRows(); });
    connect(&table_, &CellTable::aboutToReset, this, [this] { beginResetModel(); });
    connect(&table_, &CellTable::resetDone, this, [this] { endResetModel(); });
}

// top and bottom are grid rows and are shifted to model rows; left and right are columns, which
// the model and the grid share.
void WorkbenchModel::onCellsChanged(int top, int left, int bottom, int right) {
    emit dataChanged(index(top - 1, left), index(bottom - 1, right), {Qt::DisplayRole, Qt::EditRole});
    // Column 0 holds the row number that the vertical header shows, so a change there also
    // refreshes the header.
    if (left == 0) emit headerDataChanged(Qt::Vertical, top - 1, bottom - 1);
}

int WorkbenchModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : table_.rowCount(); }

int WorkbenchModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : table_.columnCount();
}

QVariant WorkbenchModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid()) return {};
    // The address grid's row numbers are its row header, not cell data.
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (index.column() == 0 && table_.kind() == CellTable::Kind::Address) return QString();
        return table_.cell(gridRow(index), index.column());
    }
    if (role == Qt::TextAlignmentRole && index.column() == 0) return int(Qt::AlignCenter);
    if (role == kSettledRole) return table_.rowSettled(gridRow(index));
    // The proposal hint shows only on failure-grid 수정주소 cells that hold text.
    if (role == Qt::ToolTipRole && table_.kind() == CellTable::Kind::Failure && index.column() == rows::kErrProposal &&
        !table_.cell(gridRow(index), index.column()).isEmpty())
        return kProposalHint;
    return {};
}

bool WorkbenchModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    // Checking flags stops a write to column 0 or to the failure grid's read-only columns.
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    table_.setCell(gridRow(index), index.column(), value.toString());
    return true;
}

Qt::ItemFlags WorkbenchModel::flags(const QModelIndex &index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    // Column 0 is neither selectable nor editable, so it stays out of selections and edits.
    if (index.column() == 0) return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool editable = table_.kind() == CellTable::Kind::Address ||
                          index.column() == rows::kErrAddr1 || index.column() == rows::kErrAddr2;
    if (editable) f |= Qt::ItemIsEditable;
    return f;
}

QVariant WorkbenchModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (role == Qt::ToolTipRole && orientation == Qt::Horizontal && table_.kind() == CellTable::Kind::Failure &&
        section == rows::kErrProposal)
        return kProposalHint;
    if (role != Qt::DisplayRole) return {};
    // Vertical section s is model row s, which is grid row s + 1; its label is that row's column
    // 0.
    if (orientation == Qt::Vertical) return table_.cell(section + 1, 0);
    const QStringList &titles =
        table_.kind() == CellTable::Kind::Address ? rows::addrColumnTitles() : rows::errColumnTitles();
    // A section beyond the title list yields an empty QVariant rather than an out-of-range read.
    return section >= 0 && section < titles.size() ? titles[section] : QVariant();
}

}  // namespace workbench

#include "moc_WorkbenchModel.cpp"
