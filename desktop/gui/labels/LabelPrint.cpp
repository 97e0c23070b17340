#include "gui/labels/LabelPrint.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "logic/base/Notifier.h"
#include "logic/base/Settings.h"
#include "gui/labels/uPrint.h"

namespace {

const QString kCaption = QStringLiteral("알림");
const QString kNoData = QStringLiteral("인쇄할 자료가 없습니다.");
const QString kTestDone = QStringLiteral("테스트 인쇄가 끝났습니다. 인쇄를 실행하시겠습니까?");
const QString kNoPrinter = QStringLiteral("기본 프린터가 없습니다. 프린터를 설치한 뒤 다시 인쇄하십시오.");
const QString kPrintFailed = QStringLiteral("인쇄하지 못했습니다. 프린터 상태를 확인하십시오.");

// Last chosen font and size pairs: the set-up window shows them again at the next opening.
labels::LabelFonts &lastFonts() {
    static labels::LabelFonts fonts;
    return fonts;
}

void prepare(QPrinter &printer) {
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    printer.setCopyCount(1);
}

}  // namespace

bool PrinterOutput::print(const rows::RowSource &list, const labels::LabelRun &run) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        notifier_.error(kCaption, kNoPrinter);
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    prepare(printer);
    printer.setDocName(QString::fromUtf8(labels::layoutAt(run.job.layoutIndex).footerText));
    QPainter painter;
    if (!painter.begin(&printer)) {
        notifier_.error(kCaption, kPrintFailed);
        return false;
    }
    labels::renderLabels(painter, [&printer] { return printer.newPage(); }, list, run);
    if (painter.end()) return true;
    notifier_.error(kCaption, kPrintFailed);
    return false;
}

void PrinterOutput::preview(const rows::RowSource &list, const labels::LabelRun &run) {
    QPrinter printer(QPrinter::HighResolution);
    prepare(printer);
    QPrintPreviewDialog dialog(&printer, parent_);
    dialog.setObjectName(QStringLiteral("frmRpt"));
    dialog.setWindowTitle(QStringLiteral("미리보기"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&list, &run](QPrinter *target) {
        QPainter painter(target);
        labels::renderLabels(painter, [target] { return target->newPage(); }, list, run);
    });
    dialog.exec();
}

QString defaultLabelIni() {
    return settings::path(QCoreApplication::applicationDirPath(), settings::kDorvantaIni);
}

int runLabelPrint(QWidget *parent, const rows::RowSource &list, Notifier &notifier, const QString &iniPath,
                  LabelOutput *output) {
    if (list.rowCount() < 1) {
        notifier.warning(kCaption, kNoData);
        return 0;
    }
    const int lastData = labels::lastDataRow(list, rows::kPhone2);
    const QString missing = labels::missingPostcodeText(labels::rowsWithoutPostcode(list, lastData));
    if (!missing.isEmpty()) notifier.information(kCaption, missing);
    TfrmPrt setup(iniPath, lastData, parent, &notifier);
    setup.setFonts(lastFonts());
    const int result = setup.exec();
    if (result != TfrmPrt::kPrint && result != TfrmPrt::kPreview) return 0;
    lastFonts() = setup.fonts();

    PrinterOutput printer(parent, notifier);
    LabelOutput &target = output ? *output : printer;
    labels::LabelRun run{setup.job(), labels::readPrintSettings(iniPath), setup.fonts()};
    for (;;) {
        if (result == TfrmPrt::kPrint) {
            if (!target.print(list, run)) break;
        } else {
            target.preview(list, run);
        }
        if (!run.job.testPrint || !notifier.question(kCaption, kTestDone)) break;
        run.job.testPrint = false;
    }
    return result;
}
