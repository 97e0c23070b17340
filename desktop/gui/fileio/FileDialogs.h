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

// The file dialogs of one purpose ("LIST_OPEN", "LIST_SAVE", "BULK_OPEN") open in the folder and
// with the filter last chosen for that purpose (logic/base/Remembered.h). `filters` are Qt
// filters joined by ";;". Empty when cancelled.
QString chooseOpenFile(QWidget *parent, const QString &purpose, const QString &filters);
// The save dialog: a name typed without an extension gets the chosen filter's (the dialog
// follows a change of filter), so the format written is the one chosen. The dialog asks no
// overwrite question of its own: the export asks it, once.
QString chooseSaveFile(QWidget *parent, const QString &purpose, const QString &defaultName, const QString &filters);
// The extension a filter such as "엑셀(2007) 파일(*.xlsx)" adds; empty for "*.*".
QString filterSuffix(const QString &filter);

inline const QString kListOpenPurpose = QStringLiteral("LIST_OPEN");
inline const QString kListSavePurpose = QStringLiteral("LIST_SAVE");

// The progress window of file jobs, captioned `caption` ("파일 불러오기", "파일 저장"). It
// appears at the first setPercent, so a job that asks something first (the save dialog) stands
// alone until the writing starts.
class FileProgressWindow : public Progress {
public:
    explicit FileProgressWindow(QWidget *parent, const QString &caption = kLoadCaption);
    ~FileProgressWindow() override;
    void setPercent(int percent) override;
    // The window, once shown; null before the first setPercent.
    QProgressDialog *dialog() const { return dialog_; }

    static inline const QString kLoadCaption = QStringLiteral("파일 불러오기");
    static inline const QString kSaveCaption = QStringLiteral("파일 저장");

private:
    QWidget *parent_;
    QString caption_;
    QProgressDialog *dialog_ = nullptr;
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
