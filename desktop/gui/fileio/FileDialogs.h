// The workbench's file actions: "불러오기" (import through TfrmOpen), "파일저장" (export) and
// the save when the workbench closes. The workbench calls these with its grids behind the
// small interfaces of the file layer.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

#include "logic/base/Notifier.h"
#include "logic/fileio/Export.h"
#include "logic/fileio/Import.h"

class QProgressDialog;

namespace fileio {

// Replaceable system dialogs (tests answer them without a display).
struct FileDialogHooks {
    std::function<QString(QWidget *)> openFile;  // empty: the system open dialog
    std::function<QString(QWidget *)> saveFile;  // empty: the system save dialog
    // A folder with the picker's title; empty: the system folder picker.
    std::function<QString(QWidget *, const QString &title)> chooseFolder;
};

// The folder picker: the hook when set, else the system's (file-system folders only, `initial`
// pre-selected). Empty when cancelled.
QString chooseFolder(QWidget *parent, const QString &title, const QString &initial, const FileDialogHooks &hooks);

// The progress window of file jobs ("파일 불러오기"): a bar that repaints while the job runs on
// the window thread.
class FileProgressWindow : public Progress {
public:
    explicit FileProgressWindow(QWidget *parent);
    ~FileProgressWindow() override;
    void setPercent(int percent) override;

private:
    QProgressDialog *dialog_;
};

// "불러오기": shows TfrmOpen modally ("파일추가" offered when the list has a 주소1); on OK
// empties the failure grid, sets address mode and loads the file into `target` with a progress
// window. False when the dialog is already open, was closed, or nothing could be loaded.
bool runImport(QWidget *parent, ImportTarget &target, Notifier &notifier, const QString &makerNetwork,
               const FileDialogHooks &hooks = {});

// "파일저장": the grid of `gridMode` ("주소" or "오류") saved through the save dialog.
bool runExport(QWidget *parent, const QString &gridMode, const rows::RowSource &addresses,
               const FailureSource &failures, const QString &localIp, Notifier &notifier,
               const FileDialogHooks &hooks = {});

// The save the workbench offers when it closes (after its own question was answered Yes).
bool runSaveOnClose(QWidget *parent, const rows::RowSource &addresses, const QString &localIp,
                    Notifier &notifier, const FileDialogHooks &hooks = {});

}  // namespace fileio
