/*
 * Wraps the label PDF writer for the windows. askLabelPdfFile asks for a target file and remembers
 * its folder for the next call. saveLabelPdf then writes the job and reports the outcome, success
 * or failure, through the notifier.
 */
#include "gui/labels/LabelPdf.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "logic/base/Notifier.h"

namespace {

// One folder is shared by every save dialog for the life of the program. It starts at the home
// folder and is kept only in memory.
QString &lastFolder() {
    static QString folder = QDir::homePath();
    return folder;
}

}  // namespace

QString askLabelPdfFile(QWidget *parent) {
    QFileDialog dialog(parent, QStringLiteral("PDF로 저장"), lastFolder(), QStringLiteral("PDF 파일 (*.pdf)"));
    dialog.setObjectName(QStringLiteral("dlgSavePdf"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(QStringLiteral("라벨.pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    const QString file = dialog.selectedFiles().first();
    // Only an accepted choice moves the remembered folder; a cancelled dialog leaves it where it
    // was.
    lastFolder() = QFileInfo(file).absolutePath();
    return file;
}

bool saveLabelPdf(Notifier &notifier, const QString &file, const rows::RowSource &list, const labels::LabelRun &run) {
    labels::RenderResult result;
    QString error;
    if (!labels::writeLabelsPdf(file, list, run, &result, &error)) {
        // Native separators make the path read as the system shows it. The writer's own error text
        // follows after a \r.
        notifier.error(kNoticeCaption, QStringLiteral("PDF 파일을 쓰지 못했습니다: %1\r%2").arg(QDir::toNativeSeparators(file), error));
        return false;
    }
    notifier.information(kNoticeCaption, QStringLiteral("PDF 파일로 저장했습니다: %1 (%2쪽, 라벨 %3개)")
                                       .arg(QDir::toNativeSeparators(file))
                                       .arg(result.pages)
                                       .arg(result.drawn));
    return true;
}
