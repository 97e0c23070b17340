/*
 * Wraps Qt file dialogs so each purpose reopens in its last folder with its last filter, and
 * drives import, export and close-time save with a lazily shown progress window. Hooks from
 * FileDialogHooks can replace each system dialog. runImport and both save paths hand their
 * choosers and the progress window to the file layer, which calls them as it needs them.
 */
#include "gui/fileio/FileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <QRegularExpression>

#include "gui/fileio/uOpen.h"
#include "gui/fileio/uSheet.h"
#include "logic/base/Remembered.h"
#include "logic/fileio/SpreadsheetConverter.h"

namespace fileio {
namespace {

// Guards runImport against being entered again while its dialog is open; it is cleared as soon as
// the dialog returns, before the loading starts.
bool importOpen = false;

// For the purpose "LIST_OPEN" the folder is kept under "LIST_OPEN_DIR" and the filter under
// "LIST_OPEN_FILTER".
QString folderKey(const QString &purpose) { return purpose + QStringLiteral("_DIR"); }
QString filterKey(const QString &purpose) { return purpose + QStringLiteral("_FILTER"); }

// A file dialog of `purpose` in its last folder with its last filter.
void prepare(QFileDialog &dialog, const QString &purpose, const QString &filters) {
    // Qt's own dialog is used so that the objectName set by the callers and the filterSelected
    // handling below apply to the window actually shown.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QStringList list = filters.split(QStringLiteral(";;"));
    dialog.setNameFilters(list);
    const QString folder = remembered::value(remembered::kDialogSection, folderKey(purpose));
    // A remembered folder that no longer exists is ignored and the dialog opens in its default
    // folder.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) dialog.setDirectory(folder);
    const QString filter = remembered::value(remembered::kDialogSection, filterKey(purpose));
    // A remembered filter is selected only if it is still one of the offered filters.
    if (list.contains(filter)) dialog.selectNameFilter(filter);
}

// The chosen file, its folder and filter remembered; empty when cancelled.
QString run(QFileDialog &dialog, const QString &purpose) {
    // An accepted dialog with no selected file counts as cancelled, and nothing is remembered.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString path = dialog.selectedFiles().first();
    // The folder of the chosen file is remembered, not a folder the user only browsed to.
    remembered::setValue(remembered::kDialogSection, folderKey(purpose), QFileInfo(path).absolutePath());
    remembered::setValue(remembered::kDialogSection, filterKey(purpose), dialog.selectedNameFilter());
    return path;
}

// "Noname1" and the list formats' filter; Qt writes the filter with ";;" between the entries.
class SaveDialogChooser : public SaveFileChooser {
public:
    SaveDialogChooser(QWidget *parent, const FileDialogHooks &hooks) : parent_(parent), hooks_(hooks) {}
    QString choose() override {
        if (hooks_.saveFile) return hooks_.saveFile(parent_);
        // saveFilter() gives alternating description and pattern entries split by '|':
        // "A(*.txt)|*.txt|B(*.xlsx)|*.xlsx" becomes "A(*.txt);;B(*.xlsx)". An unpaired last entry
        // is dropped.
        const QStringList parts = saveFilter().split(QLatin1Char('|'));
        QStringList filters;
        for (qsizetype i = 0; i + 1 < parts.size(); i += 2) filters.append(parts[i]);
        return chooseSaveFile(parent_, kListSavePurpose, saveDefaultName(), filters.join(QStringLiteral(";;")));
    }

private:
    QWidget *parent_;
    // Only a reference is kept, so the hooks must outlive the chooser; the run functions keep both
    // on their stack for the whole save.
    const FileDialogHooks &hooks_;
};

}  // namespace

QString filterSuffix(const QString &filter) {
    // Only the first "*.ext" with letters or digits counts: "*.*" does not match, so no suffix is
    // added.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    const QRegularExpressionMatch m = pattern.match(filter);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString chooseOpenFile(QWidget *parent, const QString &purpose, const QString &filters) {
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgOpenFile"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    prepare(dialog, purpose, filters);
    return run(dialog, purpose);
}

QString chooseSaveFile(QWidget *parent, const QString &purpose, const QString &defaultName, const QString &filters) {
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("dlgSaveFile"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Overwrite confirmation is turned off here because the export asks it itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    prepare(dialog, purpose, filters);
    // The suffix is taken once from the filter that prepare restored, then follows every later
    // filter change through the connection below.
    dialog.setDefaultSuffix(filterSuffix(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString &filter) { dialog.setDefaultSuffix(filterSuffix(filter)); });
    dialog.selectFile(defaultName);
    return run(dialog, purpose);
}

FileProgressWindow::FileProgressWindow(QWidget *parent, const QString &caption) : parent_(parent), caption_(caption) {}

FileProgressWindow::~FileProgressWindow() { delete dialog_; }

void FileProgressWindow::setPercent(int percent) {
    if (!dialog_) {
        // An empty cancel text gives the progress dialog no cancel button; the range is 0 to 100.
        dialog_ = new QProgressDialog(caption_, QString(), 0, 100, parent_);
        dialog_->setObjectName(QStringLiteral("frmProgress"));
        dialog_->setWindowTitle(caption_);
        dialog_->setWindowModality(Qt::WindowModal);
        // A minimum duration of 0 shows the dialog at once rather than after Qt's usual delay.
        dialog_->setMinimumDuration(0);
    }
    dialog_->setValue(percent);
    // Events are processed here so the dialog paints while the caller works on the window thread.
    QApplication::processEvents();
}

QString chooseFolder(QWidget *parent, const QString &title, const QString &initial, const FileDialogHooks &hooks) {
    if (hooks.chooseFolder) return hooks.chooseFolder(parent, title);
    return QFileDialog::getExistingDirectory(parent, title, initial, QFileDialog::ShowDirsOnly);
}

bool runImport(QWidget *parent, ImportTarget &target, Notifier &notifier, const QString &makerNetwork,
               const FileDialogHooks &hooks) {
    // A second call while the dialog is open returns false and opens nothing.
    if (importOpen) return false;
    importOpen = true;
    SheetDialogChooser sheets(parent, notifier);
    TfrmOpen dialog(parent, notifier, sheets, target.hasAddress1(), makerNetwork);
    if (hooks.openFile) dialog.chooseFile = hooks.openFile;
    const bool accepted = dialog.exec() == QDialog::Accepted;
    importOpen = false;
    if (!accepted) return false;
    // The failure grid is emptied only after OK, so closing the dialog leaves the workbench as it
    // was.
    target.clearFailures();
    FileProgressWindow progress(parent);
    return loadList(dialog.settings(), target, notifier, &progress).opened;
}

bool runExport(QWidget *parent, const QString &gridMode, const rows::RowSource &addresses,
               const FailureSource &failures, const QString &localIp, Notifier &notifier,
               const FileDialogHooks &hooks) {
    SaveDialogChooser chooser(parent, hooks);
    FileProgressWindow progress(parent, FileProgressWindow::kSaveCaption);
    const SaveContext context{gridMode, &addresses, &failures, localIp, findSpreadsheetConverter()};
    return runSaveFile(context, chooser, notifier, &progress);
}

bool runSaveOnClose(QWidget *parent, const rows::RowSource &addresses, const QString &localIp, Notifier &notifier,
                    const FileDialogHooks &hooks) {
    SaveDialogChooser chooser(parent, hooks);
    FileProgressWindow progress(parent, FileProgressWindow::kSaveCaption);
    // The close-time save always writes the address grid and passes no failure source.
    const SaveContext context{QStringLiteral("주소"), &addresses, nullptr, localIp, findSpreadsheetConverter()};
    return fileio::runSaveOnClose(context, chooser, notifier, &progress);
}

}  // namespace fileio
