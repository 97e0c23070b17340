// Cell editors and drawing of the workbench grids: the editor pastes the clipboard as one line;
// a failure row whose proposal is one of several candidates shows a list mark in 수정주소; a
// settled row (a fixed failure) is drawn grey.
#pragma once

#include <QLineEdit>
#include <QStyledItemDelegate>

class CellEditor : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The list mark's place inside a cell rectangle.
    static QRect listMarkRect(const QRect &cell);
    static bool hasCandidates(const QModelIndex &index);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
