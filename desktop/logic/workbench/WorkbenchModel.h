// The table model of a workbench grid over its CellTable: one model row per data row, one
// model column per grid column (column 0, the row number, is shown as the row header). The
// address grid edits columns 1 to 8, the failure grid only 주소1 and 주소2.
#pragma once

#include <QAbstractTableModel>

#include "logic/workbench/CellTable.h"

namespace workbench {

// data() of this role is true on a row that needs no more work (CellTable::rowSettled).
inline constexpr int kSettledRole = Qt::UserRole + 1;
// The 수정주소 heading's tool tip: how a proposal is taken.
inline const QString kProposalHint =
    QStringLiteral("수정주소를 두 번 누르면 그 주소를 주소1로 받아들입니다. 모두 받아들이려면 \"수정주소 일괄적용\"을 누르십시오.");

class WorkbenchModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit WorkbenchModel(CellTable &table, QObject *parent = nullptr);

    CellTable &table() const { return table_; }

    // Grid positions and model indexes: grid row r is model row r - 1.
    static int gridRow(const QModelIndex &index) { return index.row() + 1; }
    QModelIndex indexOf(CellPos cell) const { return index(cell.row - 1, cell.column); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void onCellsChanged(int top, int left, int bottom, int right);

    CellTable &table_;
};

}  // namespace workbench
