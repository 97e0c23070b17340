// TfrmOpen "주소록 파일 불러오기": preview of five records, delimiter, the six column lists and
// the Apply checks of a list import.
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

#include "logic/base/Notifier.h"
#include "logic/fileio/Import.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmOpen : public QDialog {
    Q_OBJECT
public:
    // `canAppend`: some row of the list has a 주소1, so "파일추가" is offered.
    TfrmOpen(QWidget *parent, Notifier &notifier, fileio::SheetChooser &sheets, bool canAppend,
             const QString &makerNetwork);
    // The file to open; by default the system open dialog with the list formats' filter.
    std::function<QString(QWidget *)> chooseFile;
    // Valid after the dialog closed with OK.
    const fileio::ImportSettings &settings() const { return settings_; }

    static QString openFilter();

private:
    void buildPreview();
    void buildChoices(bool canAppend, const QString &makerNetwork);
    void openFile(bool append);
    void showPreview();
    void showRecords();
    void showCount();
    void delimiterChosen();
    void splitPreview();
    void adoptOwnHeading();
    std::optional<int> ownHeadingOffset() const;
    void setMappingItems(int columns);
    void mappingChanged(int list);
    void applyClicked();
    QChar delimiter() const;

    Notifier &notifier_;
    fileio::SheetChooser &sheets_;
    fileio::ImportSettings settings_;
    fileio::Preview preview_;
    QTableWidget *grid_ = nullptr;
    QLineEdit *fileName_ = nullptr;
    QLabel *count_ = nullptr;
    QLabel *encoding_ = nullptr;
    QGroupBox *delimiterBox_ = nullptr;
    QButtonGroup *delimiters_ = nullptr;
    QCheckBox *skipFirst_ = nullptr;
    QCheckBox *overwrite_ = nullptr;
    QPushButton *add_ = nullptr;
    std::array<QComboBox *, 6> lists_{};
};
