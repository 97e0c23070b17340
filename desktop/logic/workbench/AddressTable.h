// The address list of the workbench (gridAddr's nine columns): the only store of the list.
// Windows show it through a model; import, runs, export and labels read and write it here on
// the window thread (workers send their results as CellUpdate batches). Each row has an identity
// (rowId) that stays with it through inserts, deletes, pastes and undo; a failure row holds on to
// its address row by it.
#pragma once

#include <QHash>
#include <QList>

#include <memory>
#include <utility>
#include <vector>

#include "logic/assign/RunTypes.h"
#include "logic/rows/AddressRow.h"
#include "logic/workbench/CellTable.h"

namespace workbench {

// Rows of a new workbench (and of the undo copies).
inline constexpr int kNewWorkbenchRows = 1000;

// A frozen copy of the list for a worker or a label job: taken on the window thread, read
// anywhere afterwards (the texts are shared, not copied).
class AddressSnapshot : public rows::RowSource {
public:
    explicit AddressSnapshot(std::vector<StoredRow> rows) : rows_(std::move(rows)) {}
    int rowCount() const override { return int(rows_.size()); }
    QString cell(int row, int column) const override;

private:
    std::vector<StoredRow> rows_;
};

class AddressTable : public CellTable, public rows::RowSource {
    Q_OBJECT
public:
    explicit AddressTable(QObject *parent = nullptr);

    int rowCount() const override { return CellTable::rowCount(); }
    QString cell(int row, int column) const override { return CellTable::cell(row, column); }

    // A new workbench: 1,000 numbered empty rows, undo copies reset.
    void reset();

    // Whole list (import). Rows beyond kMaxDataRows are not taken; both return the number of
    // rows taken. Replacing with no rows leaves one empty row.
    int replaceRows(const std::vector<rows::AddressRow> &rows);
    int appendRows(const std::vector<rows::AddressRow> &rows);
    // The lookup's result rows (postcode, address) into 우편번호 and 주소1 from row 1 on: the
    // postcode was found for that address. The list grows when needed, up to kMaxDataRows.
    // Returns the number of rows written.
    int putLookupRows(const QList<std::pair<QString, QString>> &rows);
    rows::AddressRow addressRow(int row) const;
    std::shared_ptr<const AddressSnapshot> snapshot() const;
    // The last row in which any of columns 1 to 7 holds text; 0 when none.
    int lastDataRow() const;
    // The counters of the result display: rows holding 주소1 or 주소2, found when 우편번호
    // without blanks is not empty (`types` left at 0).
    assign::ResultCounts countResults() const;

    // The identity of a row (0 outside the table), and the row that has an identity now (0 when
    // none has it: the row was deleted).
    quint32 rowId(int row) const;
    int rowOfId(quint32 id) const;

    // Row menu. Each returns the new current row, or 0 when the row limit refused it.
    int deleteRows(int top, int bottom);
    int insertEmptyRows(int top, int count);
    // "복사한셀삽입": inserts as many rows as `text` has lines before the selection's top, then
    // pastes the text at the selection's top-left.
    PasteResult insertCopied(const CellRange &selection, const QString &text);

    // One-step undo. recordChanges runs after every key press and mouse release with the
    // selection's top row; undo restores the last changed row block (a second undo after the
    // next recordChanges brings the change back).
    void recordChanges(int selectionTop);
    bool undo();
    bool canUndo() const { return undoFirst_ > 0 && undoRowCount_ >= 1; }
    CellRange undoRange() const { return {undoFirst_, 1, undoLast_, columnCount() - 1}; }

private:
    StoredRow toStored(const rows::AddressRow &row) const;
    void resetUndo();
    void keepIdsUnique(int first, int last);

    std::vector<StoredRow> snapshot_;  // the list as of the last recordChanges
    std::vector<StoredRow> undoBlock_;  // rows undoFirst_..undoLast_ before the last change
    int undoRowCount_ = 0;
    int undoFirst_ = 0, undoLast_ = 0;
    mutable QHash<quint32, int> rowOfId_;  // built on demand, for the moves counted in indexedAt_
    mutable quint64 indexedAt_ = ~quint64(0);
};

}  // namespace workbench
