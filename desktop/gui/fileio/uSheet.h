// TfrmSheet "시트선택": the worksheets holding more than a title row, to tick the ones to load.
#pragma once

#include <QDialog>

#include "logic/base/Notifier.h"
#include "logic/fileio/Import.h"

class QCheckBox;
class QListWidget;

class TfrmSheet : public QDialog {
    Q_OBJECT
public:
    TfrmSheet(QWidget *parent, Notifier &notifier);
    // Fills the list with `names`, all unticked, and clears "전체선택/해제".
    void setSheets(const QStringList &names);
    // Positions of the ticked names, in list order.
    QList<int> ticked() const;

private:
    void selectClicked();
    void allToggled(bool on);

    Notifier &notifier_;
    QListWidget *list_;
    QCheckBox *all_;
};

// The sheet choice of the import through TfrmSheet.
class SheetDialogChooser : public fileio::SheetChooser {
public:
    SheetDialogChooser(QWidget *parent, Notifier &notifier) : parent_(parent), notifier_(notifier) {}
    bool choose(const QStringList &names, QList<int> &chosen) override;

private:
    QWidget *parent_;
    Notifier &notifier_;
};
