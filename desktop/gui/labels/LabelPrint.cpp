/*
 * Drives label output from the set-up window. runLabelPrint shows TfrmPrt modally and hands each
 * chosen button to LabelDelivery. LabelDelivery builds the run from the window and the ini file,
 * handles a missing printer, blank postcodes, the PDF file name and the test-print loop, and then
 * tells the window whether to close. PrinterOutput is the default LabelOutput: it draws through
 * labels::renderLabels on the default printer or in a preview dialog. That dialog reopens with the
 * zoom and size kept in lastPreview.
 */
#include "gui/labels/LabelPrint.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include "logic/base/Notifier.h"
#include "logic/base/Settings.h"
#include "logic/labels/LabelRows.h"
#include "gui/labels/LabelPdf.h"
#include "gui/labels/uPrint.h"

namespace {

const QString kNoData = QStringLiteral("인쇄할 자료가 없습니다.");
const QString kTestDone = QStringLiteral("테스트 인쇄가 끝났습니다. 인쇄를 실행하시겠습니까?");
const QString kNoPrinter = QStringLiteral("기본 프린터가 없습니다. 프린터를 설치한 뒤 다시 인쇄하십시오.");
const QString kNoPrinterPdf = QStringLiteral("기본 프린터가 없습니다. 라벨을 PDF 파일로 저장하시겠습니까?");
const QString kPrintFailed = QStringLiteral("인쇄하지 못했습니다. 프린터 상태를 확인하십시오.");

// The preview window's zoom and size when it was closed last; it opens that way again.
struct PreviewState {
    // False until a preview has been closed once, so the first preview opens at Qt's own zoom and
    // size rather than at these defaults.
    bool known = false;
    QPrintPreviewWidget::ZoomMode mode = QPrintPreviewWidget::FitToWidth;
    qreal factor = 1;
    QSize size;
};

PreviewState &lastPreview() {
    static PreviewState state;
    return state;
}

// Full-page mode with zero margins on portrait A4 makes positions count from the paper edge
// instead of the printable area.
void prepare(QPrinter &printer) {
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    printer.setCopyCount(1);
}

enum class BlankRows { LeaveOut, Keep, Cancel };

// "우편번호가 없는 행이 N개 있습니다. 빼고 인쇄할까요?" with 예 (leave them out), 아니요 (print
// them without a postcode) and 취소 (back to the set-up window).
BlankRows askAboutBlankRows(QWidget *parent, const QList<int> &blank, bool pdf) {
    QMessageBox box(QMessageBox::Question, kNoticeCaption,
                    QStringLiteral("우편번호가 없는 행이 %1개 있습니다. 빼고 %2할까요?")
                        .arg(blank.size())
                        .arg(pdf ? QStringLiteral("저장") : QStringLiteral("인쇄")),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("dlgBlankPostcodes"));
    box.setInformativeText(labels::rowNumbersText(blank));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("예"));
    box.button(QMessageBox::No)->setText(QStringLiteral("아니요"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("취소"));
    box.setDefaultButton(QMessageBox::Yes);
    // Escape or closing the box also lands in the default branch and counts as cancel.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return BlankRows::LeaveOut;
    case QMessageBox::No:
        return BlankRows::Keep;
    default:
        return BlankRows::Cancel;
    }
}

// One output chosen in the set-up window, run with the window still open.
class LabelDelivery {
public:
    LabelDelivery(TfrmPrt &setup, const rows::RowSource &list, Notifier &notifier, const QString &iniPath,
                  LabelOutput &target)
        : setup_(setup), list_(list), notifier_(notifier), iniPath_(iniPath), target_(target) {}

    // The result that closes the set-up window, 0 to keep it open.
    int run(TfrmPrt::Result chosen) {
        // The settings are reread from the ini file on every click, after finishWith has already
        // saved the window's values there.
        labels::LabelRun run{setup_.job(), labels::readPrintSettings(iniPath_), setup_.fonts()};
        // Without a default printer, the print turns into a PDF save if the user agrees; declining
        // keeps the window open.
        if (chosen == TfrmPrt::kPrint && !target_.hasPrinter()) {
            if (!notifier_.question(kNoticeCaption, kNoPrinterPdf)) return 0;
            chosen = TfrmPrt::kPdf;
        }
        const rows::RowSource *rows = &list_;
        labels::PickedRows picked;
        // Preview shows every row; only print and PDF save ask about blank postcodes.
        if (chosen != TfrmPrt::kPreview) {
            const QList<int> blank = labels::rowsWithoutPrintedPostcode(list_, run);
            const BlankRows answer =
                blank.isEmpty() ? BlankRows::Keep : askAboutBlankRows(&setup_, blank, chosen == TfrmPrt::kPdf);
            if (answer == BlankRows::Cancel) return 0;
            if (answer == BlankRows::LeaveOut) {
                // `picked` owns the reduced list, and `rows` points into it, so `picked` has to
                // stay alive through the output loop below.
                picked = labels::leaveOutRows(list_, run, blank);
                // If every row lacked a postcode nothing would be left to output, so it warns and
                // keeps the window open.
                if (picked.list.rowCount() == 0) {
                    notifier_.warning(kNoticeCaption, kNoData);
                    return 0;
                }
                rows = &picked.list;
                run = picked.run;
            }
        }
        QString pdfFile;
        // The file name is asked once, before the loop, so a test save and the full save after it
        // both go to the same file.
        if (chosen == TfrmPrt::kPdf && (pdfFile = askLabelPdfFile(&setup_)).isEmpty()) return 0;
        // Runs once, or twice when a test print is followed by a yes. The second pass clears
        // testPrint so the whole range goes out. Any failed print or save returns 0 and keeps the
        // window open.
        for (;;) {
            if (chosen == TfrmPrt::kPrint && !target_.print(*rows, run)) return 0;
            if (chosen == TfrmPrt::kPdf && !saveLabelPdf(notifier_, pdfFile, *rows, run)) return 0;
            if (chosen == TfrmPrt::kPreview) target_.preview(*rows, run);
            if (!run.job.testPrint || !notifier_.question(kNoticeCaption, kTestDone)) break;
            run.job.testPrint = false;
        }
        // Preview never closes the window; print and PDF save close it with their own result code.
        return chosen == TfrmPrt::kPreview ? 0 : chosen;
    }

private:
    TfrmPrt &setup_;
    const rows::RowSource &list_;
    Notifier &notifier_;
    QString iniPath_;
    LabelOutput &target_;
};

}  // namespace

bool PrinterOutput::hasPrinter() const { return !QPrinterInfo::defaultPrinter().isNull(); }

bool PrinterOutput::print(const rows::RowSource &list, const labels::LabelRun &run) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        notifier_.error(kNoticeCaption, kNoPrinter);
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    prepare(printer);
    // The job is named after the chosen layout's footer text, which is what a print queue shows.
    printer.setDocName(QString::fromUtf8(labels::layoutAt(run.job.layoutIndex).footerText));
    QPainter painter;
    if (!painter.begin(&printer)) {
        notifier_.error(kNoticeCaption, kPrintFailed);
        return false;
    }
    // The renderer asks for each further sheet through the lambda, which forwards to
    // QPrinter::newPage.
    labels::renderLabels(painter, [&printer] { return printer.newPage(); }, list, run);
    // end() finishes the job. Its failure is reported the same way as a failed begin().
    if (painter.end()) return true;
    notifier_.error(kNoticeCaption, kPrintFailed);
    return false;
}

void PrinterOutput::preview(const rows::RowSource &list, const labels::LabelRun &run) {
    QPrinter printer(QPrinter::HighResolution);
    prepare(printer);
    QPrintPreviewDialog dialog(&printer, parent_);
    dialog.setObjectName(QStringLiteral("frmRpt"));
    dialog.setWindowTitle(QStringLiteral("미리보기"));
    // The dialog asks for pages whenever it needs to redraw them, and each request renders the
    // whole run again.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&list, &run](QPrinter *target) {
        QPainter painter(target);
        labels::renderLabels(painter, [target] { return target->newPage(); }, list, run);
    });
    auto *view = dialog.findChild<QPrintPreviewWidget *>();
    PreviewState &last = lastPreview();
    if (last.known) {
        dialog.resize(last.size);
        // A custom zoom is restored by its factor, and the fit modes by their mode, so they fit
        // the restored size again.
        if (last.mode == QPrintPreviewWidget::CustomZoom)
            view->setZoomFactor(last.factor);
        else
            view->setZoomMode(last.mode);
    }
    dialog.exec();
    // Saved after exec returns, however the dialog was closed.
    last = PreviewState{true, view->zoomMode(), view->zoomFactor(), dialog.size()};
}

QString defaultLabelIni() {
    return settings::path(QCoreApplication::applicationDirPath(), settings::kDorvantaIni);
}

int runLabelPrint(QWidget *parent, const rows::RowSource &list, Notifier &notifier, const QString &iniPath,
                  LabelOutput *output) {
    if (list.rowCount() < 1) {
        notifier.warning(kNoticeCaption, kNoData);
        return 0;
    }
    // lastDataRow over rows::kPhone2 gives the row count that the window divides into sheets for
    // its default range.
    TfrmPrt setup(iniPath, labels::lastDataRow(list, rows::kPhone2), parent, &notifier);
    PrinterOutput printer(&setup, notifier);
    // When `output` is null, the local PrinterOutput is used. It lives until this function
    // returns, after the window has closed.
    LabelDelivery delivery(setup, list, notifier, iniPath, output ? *output : printer);
    setup.setAction([&delivery](TfrmPrt::Result chosen) { return delivery.run(chosen); });
    const int result = setup.exec();
    // Any other exit, including cancel, reports 0.
    return result == TfrmPrt::kPrint || result == TfrmPrt::kPdf ? result : 0;
}
