// The workbench's "라벨인쇄": the set-up window, then the chosen layout printed on the default
// printer or shown in the preview window, and the question after a test print.
#pragma once

#include <QString>

#include "logic/labels/LabelRenderer.h"
#include "logic/rows/AddressRow.h"

class Notifier;
class QWidget;

// Where a job goes. The program's own sends it to the default printer and to the preview.
class LabelOutput {
public:
    virtual ~LabelOutput() = default;
    // False when nothing could be printed (the message is already shown).
    virtual bool print(const rows::RowSource &list, const labels::LabelRun &run) = 0;
    // Returns when the preview window is closed.
    virtual void preview(const rows::RowSource &list, const labels::LabelRun &run) = 0;
};

// The system's default printer (Qt Print Support, CUPS here) and a QPrintPreviewDialog.
class PrinterOutput : public LabelOutput {
public:
    PrinterOutput(QWidget *parent, Notifier &notifier) : parent_(parent), notifier_(notifier) {}
    bool print(const rows::RowSource &list, const labels::LabelRun &run) override;
    void preview(const rows::RowSource &list, const labels::LabelRun &run) override;

private:
    QWidget *parent_;
    Notifier &notifier_;
};

// "dorvanta.ini" beside the program (or in the user's configuration folder).
QString defaultLabelIni();

// The 라벨인쇄 button: refuses an empty list ("인쇄할 자료가 없습니다."), finds LastDataRow, shows
// TfrmPrt modally and prints (100) or previews (200) the chosen layout; after a test print it
// asks whether to print the whole range. Returns the set-up window's result (0 when cancelled
// or refused). `output` defaults to the printer and preview window.
int runLabelPrint(QWidget *parent, const rows::RowSource &list, Notifier &notifier,
                  const QString &iniPath = defaultLabelIni(), LabelOutput *output = nullptr);
