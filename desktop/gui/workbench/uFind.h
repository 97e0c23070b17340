// The find window TfrmFind ("찾기"): searches the grid of the work mode it was opened in.
#pragma once

#include <QDialog>
#include <QPointer>

#include "logic/workbench/FindReplace.h"

class GridView;
class Notifier;
class QLineEdit;
class QRadioButton;

class TfrmFind : public QDialog {
    Q_OBJECT
public:
    TfrmFind(Notifier &notifier, QWidget *parent);

    // Empties the text box, places the window's top-left at `topLeft` and shows it over `grid`.
    void openOn(GridView *grid, const QPoint &topLeft);
    GridView *grid() const { return grid_; }

public slots:
    // Moves the grid's current cell to the next match; "문자열을 찾지 못했습니다!!" when none.
    bool findNext();

private:
    workbench::FindRange range() const;

    Notifier &notifier_;
    QPointer<GridView> grid_;
    QLineEdit *editFind_ = nullptr;
    QRadioButton *rbForward_ = nullptr, *rbBackward_ = nullptr;
    QRadioButton *rbRange_[4] = {};
};
