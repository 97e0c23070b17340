#include "gui/fileio/FileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QProgressDialog>

#include "gui/fileio/uOpen.h"
#include "gui/fileio/uSheet.h"
#include "logic/fileio/SpreadsheetConverter.h"

namespace fileio {
namespace {

bool importOpen = false;

using ProgressWindow = FileProgressWindow;

// "Noname1" and the list formats' filter; Qt writes the filter with ";;" between the entries.
class SaveDialogChooser : public SaveFileChooser {
public:
    SaveDialogChooser(QWidget *parent, const FileDialogHooks &hooks) : parent_(parent), hooks_(hooks) {}
    QString choose() override {
        if (hooks_.saveFile) return hooks_.saveFile(parent_);
        const QStringList parts = saveFilter().split(QLatin1Char('|'));
        QStringList filters;
        for (qsizetype i = 0; i + 1 < parts.size(); i += 2) filters.append(parts[i]);
        return QFileDialog::getSaveFileName(parent_, QString(), saveDefaultName(), filters.join(QStringLiteral(";;")));
    }

private:
    QWidget *parent_;
    const FileDialogHooks &hooks_;
};

}  // namespace

FileProgressWindow::FileProgressWindow(QWidget *parent)
    : dialog_(new QProgressDialog(QStringLiteral("파일 불러오기"), QString(), 0, 100, parent)) {
    dialog_->setObjectName(QStringLiteral("frmProgress"));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setMinimumDuration(0);
    dialog_->setValue(0);
}

FileProgressWindow::~FileProgressWindow() { delete dialog_; }

void FileProgressWindow::setPercent(int percent) {
    dialog_->setValue(percent);
    QApplication::processEvents();
}

QString chooseFolder(QWidget *parent, const QString &title, const QString &initial, const FileDialogHooks &hooks) {
    if (hooks.chooseFolder) return hooks.chooseFolder(parent, title);
    return QFileDialog::getExistingDirectory(parent, title, initial, QFileDialog::ShowDirsOnly);
}

bool runImport(QWidget *parent, ImportTarget &target, Notifier &notifier, const QString &makerNetwork,
               const FileDialogHooks &hooks) {
    if (importOpen) return false;
    importOpen = true;
    SheetDialogChooser sheets(parent, notifier);
    TfrmOpen dialog(parent, notifier, sheets, target.hasAddress1(), makerNetwork);
    if (hooks.openFile) dialog.chooseFile = hooks.openFile;
    const bool accepted = dialog.exec() == QDialog::Accepted;
    importOpen = false;
    if (!accepted) return false;
    target.clearFailures();
    ProgressWindow progress(parent);
    return loadList(dialog.settings(), target, notifier, &progress).opened;
}

bool runExport(QWidget *parent, const QString &gridMode, const rows::RowSource &addresses,
               const FailureSource &failures, const QString &localIp, Notifier &notifier,
               const FileDialogHooks &hooks) {
    SaveDialogChooser chooser(parent, hooks);
    ProgressWindow progress(parent);
    const SaveContext context{gridMode, &addresses, &failures, localIp, findSpreadsheetConverter()};
    return runSaveFile(context, chooser, notifier, &progress);
}

bool runSaveOnClose(QWidget *parent, const rows::RowSource &addresses, const QString &localIp, Notifier &notifier,
                    const FileDialogHooks &hooks) {
    SaveDialogChooser chooser(parent, hooks);
    ProgressWindow progress(parent);
    const SaveContext context{QStringLiteral("주소"), &addresses, nullptr, localIp, findSpreadsheetConverter()};
    return fileio::runSaveOnClose(context, chooser, notifier, &progress);
}

}  // namespace fileio
