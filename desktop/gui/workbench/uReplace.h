// The replace window TfrmReplace ("바꾸기"): always works on the address grid.
#pragma once

#include <QDialog>
#include <QPointer>

class GridView;
class Notifier;
class QLineEdit;

class TfrmReplace : public QDialog {
    Q_OBJECT
public:
    TfrmReplace(Notifier &notifier, GridView *addressGrid, QWidget *parent);

    // Places the window's top-left at `topLeft` and shows it; the boxes keep their text.
    void openAt(const QPoint &topLeft);

public slots:
    bool findNext();   // 찾기: forward over all cells from the current one
    void replaceOne(); // 바꾸기: every occurrence in the current cell
    int replaceEvery(); // 모두바꾸기: returns the number of cells changed

private:
    Notifier &notifier_;
    QPointer<GridView> grid_;
    QLineEdit *editFind_ = nullptr, *editReplace_ = nullptr;
};
