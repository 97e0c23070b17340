// TfrmPrt, the label print set-up ("라벨인쇄"): layout, postcode choice, honorific, margins,
// sheet range, test print and fonts. Every choice is stored in [PRINT] of "dorvanta.ini" by
// "인쇄", " 미리보기" and "PDF로 저장" and read back at every opening. The font lists show the
// installed fonts that draw the stored names.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>

#include "logic/labels/LabelFonts.h"
#include "logic/labels/LabelJob.h"
#include "logic/labels/LabelSettings.h"

class Notifier;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

class TfrmPrt : public QDialog {
    Q_OBJECT
public:
    enum Result { kPrint = 100, kPreview = 200, kPdf = 300 };

    // Runs a chosen output once the settings are stored; returns the result that closes the
    // window, or 0 to keep it open (after a preview, or when the output was cancelled).
    // Without one, every output closes the window with its own result.
    using Action = std::function<int(Result)>;
    void setAction(Action action) { action_ = std::move(action); }

    // `lastDataRow`: the last list row holding data, 0 when none. Opening reads the settings.
    // Refusals go to `notifier`, or to message boxes when none is given.
    TfrmPrt(const QString &iniPath, int lastDataRow, QWidget *parent = nullptr, Notifier *notifier = nullptr);
    ~TfrmPrt() override;

    // The font and size pairs by their stored names ("굴림체").
    void setFonts(const labels::LabelFonts &fonts);
    labels::LabelFonts fonts() const;

    // What the workbench hands to the layouts after "인쇄", " 미리보기" or "PDF로 저장".
    labels::LabelJob job() const;
    int sheetCount() const { return sheetCount_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayoutBox(QWidget *parent);
    QGroupBox *buildZipBox();
    QGroupBox *buildHonorificBox();
    QGroupBox *buildMarginBox();
    QGroupBox *buildScopeBox();
    QGroupBox *buildFontBox();
    void loadSettings();
    void rgTypeClick();
    void rgScopeAllClick();
    void btnInitialClick();
    void finishWith(Result result);
    labels::SetupValues currentValues() const;

    Action action_;
    labels::LabelFonts shownFonts_;  // the stored names behind the font lists' entries
    std::unique_ptr<Notifier> ownNotifier_;
    Notifier *notifier_ = nullptr;
    QString iniPath_;
    int lastDataRow_ = 0;
    int sheetCount_ = 0;
    QGroupBox *rgType_ = nullptr;
    QButtonGroup *types_ = nullptr;
    QRadioButton *rbZip_ = nullptr, *rbOrigZip_ = nullptr;
    QLineEdit *editZipMode_ = nullptr;
    QComboBox *cbAdd_ = nullptr;
    QLineEdit *editTop_ = nullptr, *editLeft_ = nullptr;
    QRadioButton *rbAll_ = nullptr, *rbPart_ = nullptr;
    QLineEdit *editFirst_ = nullptr, *editLast_ = nullptr;
    QCheckBox *chbTest_ = nullptr;
    QComboBox *cbFontZip_ = nullptr, *cbFontAddr_ = nullptr, *cbFontNm_ = nullptr;
    QComboBox *cbSizeZip_ = nullptr, *cbSizeAddr_ = nullptr, *cbSizeNm_ = nullptr;
};
