// A workbench grid (gridAddr or gridError) over its table model: the keys, mouse actions, fill
// handle and row menu of the workbench. Every edit goes to the table; the view keeps only what
// the pointer is doing.
#pragma once

#include <QTableView>

#include <functional>

#include "logic/workbench/CellTable.h"
#include "logic/workbench/WorkbenchModel.h"
#include "logic/workbench/WorkbenchState.h"

class QLabel;

// The longest phone number a default column width shows whole.
inline const QString kLongestPhone = QStringLiteral("010-1234-5678");

class GridView : public QTableView {
    Q_OBJECT
public:
    GridView(workbench::WorkbenchModel &model, const QString &objectName, QWidget *parent);

    workbench::CellTable &table() const { return model_.table(); }
    bool isAddressGrid() const { return table().kind() == workbench::CellTable::Kind::Address; }

    // Grid coordinates of the current cell and of the selection's bounding rectangle (the
    // current cell alone when nothing is selected).
    workbench::CellPos currentCell() const;
    workbench::CellRange selectionRange() const;
    void setCurrentCell(workbench::CellPos cell);
    void selectRange(const workbench::CellRange &range);
    // The view's column widths, each at least as wide as its caption; 전화1 and 전화2 at least
    // as wide as kLongestPhone.
    void applyWidths(workbench::View view);
    int fittingWidth(int column) const;
    // The fill box of the last released cell, in viewport coordinates (empty before a release).
    QRect fillBox() const;

    // The clipboard paste of Ctrl+V (not editing) and the row menu, also called by tests.
    void pasteClipboard();
    void deleteSelectedRows();
    void insertRowsAtSelection();
    void insertCopiedAtSelection();

    // Enter in an open 주소1 editor (the in-grid address search): true when it took the key;
    // otherwise Enter moves on as in every other column.
    std::function<bool(int row)> addressEnterHandler;

signals:
    void findRequested();
    void replaceRequested();
    void undoRequested();
    // After every key press and mouse release: the selection's top row (the undo record).
    void userActed(int selectionTop);
    void rowLimitReached();
    // A double-click on a failure-grid cell (the failure review).
    void cellDoubleClicked(workbench::CellPos cell);
    // A press on the list mark of a failure row's 수정주소 (the proposal list).
    void listMarkClicked(workbench::CellPos cell);
    void clicked();
    // Ctrl+C put the selection on the clipboard.
    void copied();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool handleControlKey(QKeyEvent *event);
    void moveAfterEnter();
    void showRowMenu(const QPoint &pos);
    workbench::CellPos cellAt(const QPoint &viewportPos) const;
    void selectAllData();
    void emitActed();

    workbench::WorkbenchModel &model_;
    QLabel *corner_ = nullptr;
    workbench::CellPos fillCell_{0, 0};  // the last released data cell (its fill box)
    bool fillDragging_ = false;
    workbench::CellRange fillSaved_;
};
