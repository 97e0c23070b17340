// The workbench's "라벨인쇄": the set-up window, from which the chosen layout is printed on the
// default printer, shown in the preview window or saved as a PDF file, with the question about
// rows without a postcode and the question after a test print.
#pragma once

#include <QString>

#include "logic/labels/LabelRenderer.h"
#include "logic/rows/AddressRow.h"

class Notifier;
class QWidget;

// Where a printed or previewed job goes. The program's own sends it to the default printer and
// to the preview window.
class LabelOutput {
public:
    virtual ~LabelOutput() = default;
    // True when the system has a default printer to print on.
    virtual bool hasPrinter() const = 0;
    // False when nothing could be printed (the message is already shown).
    virtual bool print(const rows::RowSource &list, const labels::LabelRun &run) = 0;
    // Returns when the preview window is closed.
    virtual void preview(const rows::RowSource &list, const labels::LabelRun &run) = 0;
};

// The system's default printer (Qt Print Support, CUPS here) and a QPrintPreviewDialog, which
// opens at the zoom and size it was closed with last.
class PrinterOutput : public LabelOutput {
public:
    PrinterOutput(QWidget *parent, Notifier &notifier) : parent_(parent), notifier_(notifier) {}
    bool hasPrinter() const override;
    bool print(const rows::RowSource &list, const labels::LabelRun &run) override;
    void preview(const rows::RowSource &list, const labels::LabelRun &run) override;

private:
    QWidget *parent_;
    Notifier &notifier_;
};

// "dorvanta.ini" beside the program (or in the user's configuration folder).
QString defaultLabelIni();

// The 라벨인쇄 button: refuses an empty list ("인쇄할 자료가 없습니다."), finds LastDataRow and
// shows TfrmPrt modally. Its outputs run with the window open:
// - " 미리보기" shows the preview and returns to the window;
// - "인쇄" prints; without a default printer it offers the PDF file instead;
// - "PDF로 저장" asks for the file (".pdf" added to a name without it) and writes it with the
//   renderer of dorvanta-cli labels.
// Before printing or saving, rows of the job whose printed postcode is blank are counted and
// may be left out. After a test print it asks whether to print the whole range. Returns 100
// or 300 once printed or saved, 0 when the window was cancelled. `output` defaults to the
// printer and preview window.
int runLabelPrint(QWidget *parent, const rows::RowSource &list, Notifier &notifier,
                  const QString &iniPath = defaultLabelIni(), LabelOutput *output = nullptr);
