// TfrmBulkOpen "대량파일 우편번호 부여하기": the set-up of a bulk run (file, preview of five
// records, delimiter, the six column lists, result folder), the run behind the progress window
// and the result panel with the counts per failure type, the result files and their folder.
#pragma once

#include <QDialog>

#include <array>

#include "gui/fileio/FileDialogs.h"
#include "logic/base/Notifier.h"
#include "logic/bulk/BulkJob.h"
#include "logic/bulk/BulkPreview.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TdmMain;
class TfrmVerification;

namespace bulk {
class BulkRun;
}

class TfrmBulkOpen : public QDialog {
    Q_OBJECT
public:
    TfrmBulkOpen(TdmMain &dm, Notifier &notifier, QWidget *parent = nullptr);
    ~TfrmBulkOpen() override;

    // The open-file dialog and the folder picker (tests answer them).
    fileio::FileDialogHooks dialogs;
    bool running() const;

    static QString openFilter();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;  // 닫기, Escape and the title bar: refused while a run is going

private:
    void buildFileRow();
    void buildPreview();
    void buildChoices();
    void buildHelp();
    void buildResultPanel();
    void resetColumns();
    void setTitles();
    void openClicked();
    void showPreview(const bulk::BulkPreview &preview);
    void showRecords(const bulk::BulkPreview &preview);
    void delimiterChosen();
    void splitPreview();
    void setListItems(int columns);
    void listChanged(int list);
    void saveClicked();
    void startClicked();
    void runFinished();
    void okClicked();
    void showResultFiles(bool published);
    void openResultFolder();
    void setRunning(bool on);

    TdmMain &dm_;
    Notifier &notifier_;
    qint64 count_ = 0;
    bool spreadsheet_ = false;
    bulk::BulkPreview preview_;  // the last load (its records are in the grid)
    bulk::BulkRun *run_ = nullptr;
    TfrmVerification *progress_ = nullptr;
    bulk::ResultPaths paths_;  // of the run going on or last ended
    QString resultFolder_;

    QLineEdit *fileName_ = nullptr;
    QLineEdit *saveFolder_ = nullptr;
    QLabel *fileCount_ = nullptr;
    QLabel *columnsIgnored_ = nullptr;
    QTableWidget *grid_ = nullptr;
    QGroupBox *delimiterBox_ = nullptr;
    QButtonGroup *delimiters_ = nullptr;
    QCheckBox *skipFirst_ = nullptr;
    std::array<QComboBox *, 6> lists_{};
    QPushButton *open_ = nullptr, *save_ = nullptr, *start_ = nullptr, *close_ = nullptr;
    QLabel *drmLine_ = nullptr;
    QFrame *result_ = nullptr;
    QLabel *total_ = nullptr, *succeeded_ = nullptr, *failed_ = nullptr, *time_ = nullptr;
    QLabel *keptBytes_ = nullptr;  // records whose bytes were written as "&#N;", when any
    std::array<QLabel *, 8> types_{};
    QLabel *successFile_ = nullptr, *failureFile_ = nullptr;
    QPushButton *openFolder_ = nullptr;
    QPushButton *ok_ = nullptr;  // "확인" of the result panel
};
