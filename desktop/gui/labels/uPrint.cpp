/*
 * Builds and runs the label set-up window TfrmPrt. The constructor lays out the paper, postcode,
 * layout, honorific, margin, range and font boxes, then loadSettings fills them from the ini file
 * through labels::openSetup. Choosing a layout recomputes the sheet range from lastDataRow_, and
 * typing in a range box switches the scope to "일부". Each output button goes through finishWith,
 * which checks the margins, saves the values with labels::saveSetup and passes the result to
 * action_ before deciding whether to close. job() and fonts() read the current choices for whoever
 * runs the output.
 */
#include "gui/labels/uPrint.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/common/GuiNotifier.h"

namespace {

// Margin and sheet-number boxes start at "0". Sheet numbers are read back with toInt.
QLineEdit *numberEdit(const QString &name, QWidget *parent) {
    auto *edit = new QLineEdit(QStringLiteral("0"), parent);
    edit->setObjectName(name);
    edit->setFixedWidth(48);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QComboBox *listBox(const QString &name, const QStringList &items, const QString &selected) {
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->addItems(items);
    box->setCurrentText(selected);
    return box;
}

// The range includes both ends; for example, 8 to 10 gives "8pt", "9pt" and "10pt".
QStringList pointSizes(int from, int to) {
    QStringList sizes;
    for (int size = from; size <= to; ++size) sizes << QString::number(size) + QStringLiteral("pt");
    return sizes;
}

// Strips the "pt" suffix, so "12pt" gives 12 and any text that does not parse gives 0.
int pointSizeOf(const QComboBox *box) {
    return QString(box->currentText()).remove(QStringLiteral("pt")).trimmed().toInt();
}

QComboBox *fontBox(const QString &name) {
    auto *box = new QComboBox;
    box->setObjectName(name);
    // Each item shows entry.shown and carries entry.name as its item data.
    for (const labels::FontEntry &entry : labels::fontEntries()) box->addItem(entry.shown, entry.name);
    return box;
}

// labels::storedFontName works out the stored font name from the combo text and the name last set
// by setFonts. The size is parsed from its "pt" text.
labels::FontChoice choiceOf(const QComboBox *font, const QComboBox *size, const labels::FontChoice &shown) {
    return labels::FontChoice{labels::storedFontName(font->currentText(), shown.name), pointSizeOf(size)};
}

// On a non-editable box, setCurrentText only selects an existing item. A name or size missing from
// the list therefore leaves the previous selection.
void showChoice(QComboBox *font, QComboBox *size, const labels::FontChoice &choice) {
    font->setCurrentText(labels::shownFontName(choice.name));
    size->setCurrentText(QString::number(choice.pointSize) + QStringLiteral("pt"));
}

// Blank or non-numeric text gives 0.
int sheetNumber(const QLineEdit *edit) { return edit->text().trimmed().toInt(); }

}  // namespace

// When no notifier is passed, the window creates and owns a GuiNotifier, and notifier_ points at
// it. Otherwise notifier_ is the caller's notifier.
TfrmPrt::TfrmPrt(const QString &iniPath, int lastDataRow, QWidget *parent, Notifier *notifier)
    : QDialog(parent),
      ownNotifier_(notifier ? nullptr : std::make_unique<GuiNotifier>(this)),
      notifier_(notifier ? notifier : ownNotifier_.get()),
      iniPath_(iniPath),
      lastDataRow_(lastDataRow) {
    setObjectName(QStringLiteral("frmPrt"));
    setWindowTitle(QStringLiteral("라벨인쇄"));
    setFixedSize(351, 620);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(4);

    auto *paper = new QGroupBox(QStringLiteral("인쇄용지"));
    paper->setObjectName(QStringLiteral("rgPaper"));
    auto *plain = new QRadioButton(QStringLiteral("일반/라벨인쇄"), paper);
    plain->setChecked(true);
    // A single fixed choice, shown disabled.
    paper->setEnabled(false);
    (new QHBoxLayout(paper))->addWidget(plain);
    column->addWidget(paper);
    column->addWidget(buildZipBox());
    // buildLayoutBox stores its group in rgType_ instead of returning it, so the group is added
    // through that member.
    buildLayoutBox(this);
    column->addWidget(rgType_);
    column->addWidget(buildHonorificBox());
    column->addWidget(buildMarginBox());
    column->addWidget(buildScopeBox());
    column->addWidget(buildFontBox());

    auto *buttons = new QHBoxLayout;
    const std::pair<const char *, const char *> captions[] = {{"BitBtnPreview", " 미리보기"},
                                                              {"BitBtnPrint", "인쇄"},
                                                              {"BitBtnPdf", "PDF로 저장"},
                                                              {"BitBtnCancel", "취소 (ESC)"}};
    // The buttons are looked up again below by object name, so these names are what link each
    // caption to its handler.
    for (const auto &[name, caption] : captions) {
        auto *button = new QPushButton(QString::fromUtf8(caption));
        button->setObjectName(QString::fromLatin1(name));
        // With auto-default off, Enter in a text box does not set off an output.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->setSpacing(4);
    column->addLayout(buttons);
    // Tightens every group box's layout. This relies on each group box built above having a
    // layout.
    for (QGroupBox *box : findChildren<QGroupBox *>()) {
        box->layout()->setContentsMargins(8, 2, 8, 4);
        box->layout()->setSpacing(3);
    }
    connect(findChild<QPushButton *>(QStringLiteral("BitBtnPreview")), &QPushButton::clicked, this,
            [this] { finishWith(kPreview); });
    connect(findChild<QPushButton *>(QStringLiteral("BitBtnPrint")), &QPushButton::clicked, this,
            [this] { finishWith(kPrint); });
    connect(findChild<QPushButton *>(QStringLiteral("BitBtnPdf")), &QPushButton::clicked, this,
            [this] { finishWith(kPdf); });
    // Cancel bypasses finishWith, so nothing is saved to the ini file.
    connect(findChild<QPushButton *>(QStringLiteral("BitBtnCancel")), &QPushButton::clicked, this, &QDialog::reject);

    // Runs last, once every widget it fills exists.
    loadSettings();
}

QGroupBox *TfrmPrt::buildZipBox() {
    auto *box = new QGroupBox(QStringLiteral("출력우편번호 선택"));
    box->setObjectName(QStringLiteral("rdChoiceZipCd"));
    rbZip_ = new QRadioButton(QStringLiteral("우편번호"), box);
    rbZip_->setObjectName(QStringLiteral("rbZipCd"));
    rbOrigZip_ = new QRadioButton(QStringLiteral("원본우편번호"), box);
    rbOrigZip_->setObjectName(QStringLiteral("rbOrigZipCd"));
    // Hidden field: the two radio buttons write "1" or "2" into it when clicked, and currentValues
    // saves its text as zipMode.
    editZipMode_ = new QLineEdit(QStringLiteral("1"), box);
    editZipMode_->setObjectName(QStringLiteral("EditZipMode"));
    editZipMode_->hide();
    auto *row = new QHBoxLayout(box);
    row->addWidget(rbZip_);
    row->addWidget(rbOrigZip_);
    connect(rbZip_, &QRadioButton::clicked, this, [this] { editZipMode_->setText(QStringLiteral("1")); });
    connect(rbOrigZip_, &QRadioButton::clicked, this, [this] { editZipMode_->setText(QStringLiteral("2")); });
    return box;
}

void TfrmPrt::buildLayoutBox(QWidget *parent) {
    rgType_ = new QGroupBox(QStringLiteral("인쇄타입"), parent);
    rgType_->setObjectName(QStringLiteral("rgType"));
    types_ = new QButtonGroup(this);
    auto *grid = new QGridLayout(rgType_);
    grid->setVerticalSpacing(2);
    // Layouts fill a three-column grid by index, so index 4 lands in row 1, column 1. The button
    // id is the layout index read by job() and rgTypeClick.
    for (int i = 0; i < labels::kLayoutCount; ++i) {
        auto *item = new QRadioButton(QString::fromUtf8(labels::layoutAt(i).itemText), rgType_);
        item->setObjectName(QStringLiteral("rgTypeItem%1").arg(i));
        types_->addButton(item, i);
        grid->addWidget(item, i / 3, i % 3);
    }
    // Any layout click resets the range to the full sheet count for that layout.
    connect(types_, &QButtonGroup::idClicked, this, [this] { rgTypeClick(); });
}

QGroupBox *TfrmPrt::buildHonorificBox() {
    auto *box = new QGroupBox(QStringLiteral("호칭"));
    cbAdd_ = new QComboBox(box);
    cbAdd_->setObjectName(QStringLiteral("cbAdd"));
    // Editable so honorifics can be typed by hand. NoInsert keeps typed text out of the list,
    // which is rebuilt from saveSetup's result instead.
    cbAdd_->setEditable(true);
    cbAdd_->setInsertPolicy(QComboBox::NoInsert);
    cbAdd_->setAttribute(Qt::WA_InputMethodEnabled);
    // Filtered on both the box and its line edit, so eventFilter sees focus leaving either of
    // them.
    cbAdd_->installEventFilter(this);
    cbAdd_->lineEdit()->installEventFilter(this);
    auto *grid = new QGridLayout(box);
    grid->addWidget(cbAdd_, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("예) 홍길동 귀하")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("> 호칭은 수기로 수정 가능합니다.")), 1, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    return box;
}

QGroupBox *TfrmPrt::buildMarginBox() {
    auto *box = new QGroupBox(QStringLiteral("용지여백 ( mm )"));
    editTop_ = numberEdit(QStringLiteral("EditTop"), box);
    editLeft_ = numberEdit(QStringLiteral("EditLeft"), box);
    auto *initial = new QPushButton(QStringLiteral("초기값"), box);
    initial->setObjectName(QStringLiteral("btnInitial"));
    initial->setAutoDefault(false);
    connect(initial, &QPushButton::clicked, this, [this] { btnInitialClick(); });
    auto *row = new QHBoxLayout(box);
    row->addWidget(new QLabel(QStringLiteral("위쪽")));
    row->addWidget(editTop_);
    row->addWidget(new QLabel(QStringLiteral("왼쪽")));
    row->addWidget(editLeft_);
    row->addStretch();
    row->addWidget(initial);
    return box;
}

QGroupBox *TfrmPrt::buildScopeBox() {
    auto *box = new QGroupBox(QStringLiteral("인쇄범위"));
    auto *scope = new QWidget(box);
    scope->setObjectName(QStringLiteral("rgScope"));
    rbAll_ = new QRadioButton(QStringLiteral("전부"), scope);
    rbAll_->setObjectName(QStringLiteral("rbScopeAll"));
    rbPart_ = new QRadioButton(QStringLiteral("일부"), scope);
    rbPart_->setObjectName(QStringLiteral("rbScopePart"));
    auto *scopeRow = new QHBoxLayout(scope);
    scopeRow->setContentsMargins(0, 0, 0, 0);
    scopeRow->addWidget(rbAll_);
    scopeRow->addWidget(rbPart_);
    connect(rbAll_, &QRadioButton::clicked, this, [this] { rgScopeAllClick(); });
    editFirst_ = numberEdit(QStringLiteral("EditFirst"), box);
    editLast_ = numberEdit(QStringLiteral("EditLast"), box);
    editFirst_->installEventFilter(this);
    editLast_->installEventFilter(this);
    chbTest_ = new QCheckBox(QStringLiteral("테스트 1장 인쇄"), box);
    chbTest_->setObjectName(QStringLiteral("chbTest"));
    auto *grid = new QGridLayout(box);
    grid->addWidget(scope, 0, 0, 1, 5);
    grid->addWidget(editFirst_, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("부터")), 1, 1);
    grid->addWidget(editLast_, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("까지")), 1, 3);
    grid->addWidget(chbTest_, 1, 4);
    return box;
}

QGroupBox *TfrmPrt::buildFontBox() {
    auto *box = new QGroupBox(QStringLiteral("폰트 및 크기"));
    cbFontZip_ = fontBox(QStringLiteral("cbFontZip"));
    cbFontAddr_ = fontBox(QStringLiteral("cbFontAddr"));
    cbFontNm_ = fontBox(QStringLiteral("cbFontNm"));
    const QStringList postcodeSizes = pointSizes(labels::kPostcodeSizeMin, labels::kSizeMax);
    const QStringList textSizes = pointSizes(labels::kTextSizeMin, labels::kSizeMax);
    // All three sizes start at 10pt until loadSettings shows the stored ones.
    cbSizeZip_ = listBox(QStringLiteral("cbSizeZip"), postcodeSizes, QStringLiteral("10pt"));
    cbSizeAddr_ = listBox(QStringLiteral("cbSizeAddr"), textSizes, QStringLiteral("10pt"));
    cbSizeNm_ = listBox(QStringLiteral("cbSizeNm"), textSizes, QStringLiteral("10pt"));
    auto *grid = new QGridLayout(box);
    const QString captions[] = {QStringLiteral("우편번호"), QStringLiteral("주　　소"), QStringLiteral("기　　타")};
    QComboBox *fonts[] = {cbFontZip_, cbFontAddr_, cbFontNm_};
    QComboBox *sizes[] = {cbSizeZip_, cbSizeAddr_, cbSizeNm_};
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(new QLabel(captions[row]), row, 0);
        grid->addWidget(fonts[row], row, 1);
        grid->addWidget(sizes[row], row, 2);
    }
    grid->setColumnStretch(1, 1);
    return box;
}

void TfrmPrt::loadSettings() {
    // Every control is reset from the file on each call, and the range is recomputed last for the
    // chosen layout.
    const labels::SetupValues v = labels::openSetup(iniPath_);
    rbZip_->setChecked(true);
    types_->button(v.layoutIndex)->setChecked(true);
    cbAdd_->clear();
    // The list is replaced first and the edit text set separately, so the honorific shown need not
    // be one of the items.
    cbAdd_->addItems(v.honorifics);
    cbAdd_->setEditText(v.honorific);
    editTop_->setText(v.top);
    editLeft_->setText(v.left);
    chbTest_->setChecked(v.test);
    editZipMode_->setText(v.zipMode);
    setFonts(v.fonts);
    rbAll_->setChecked(true);
    rgTypeClick();
}

void TfrmPrt::rgTypeClick() {
    // The full range runs from 1 to the count from labels::sheetCount. When there are no sheets,
    // both boxes show 0.
    sheetCount_ = labels::sheetCount(lastDataRow_, labels::layoutAt(types_->checkedId()).perSheet);
    editLast_->setText(QString::number(sheetCount_));
    editFirst_->setText(sheetCount_ < 1 ? QStringLiteral("0") : QStringLiteral("1"));
}

// Picking "전부" restores the full range for the current layout.
void TfrmPrt::rgScopeAllClick() { rgTypeClick(); }

void TfrmPrt::btnInitialClick() {
    editTop_->setText(labels::kInitialTop);
    editLeft_->setText(labels::kInitialLeft);
}

bool TfrmPrt::eventFilter(QObject *watched, QEvent *event) {
    // Any key in a range box switches the scope to "일부" before the box handles the key.
    if (event->type() == QEvent::KeyPress && (watched == editFirst_ || watched == editLast_))
        rbPart_->setChecked(true);
    // The null check covers events that arrive before cbAdd_ is set.
    if (event->type() == QEvent::FocusOut && cbAdd_ && (watched == cbAdd_ || watched == cbAdd_->lineEdit()))
        cbAdd_->lineEdit()->end(false);
    // Both cases only add behaviour; the event itself still goes on to the watched widget.
    return QDialog::eventFilter(watched, event);
}

// Gathers the window into the form that saveSetup stores, taking the honorific list item by item
// in its current order.
labels::SetupValues TfrmPrt::currentValues() const {
    labels::SetupValues v;
    v.layoutIndex = types_->checkedId();
    for (int i = 0; i < cbAdd_->count(); ++i) v.honorifics << cbAdd_->itemText(i);
    v.honorific = cbAdd_->currentText();
    v.top = editTop_->text();
    v.left = editLeft_->text();
    v.test = chbTest_->isChecked();
    v.zipMode = editZipMode_->text();
    v.fonts = fonts();
    return v;
}

TfrmPrt::~TfrmPrt() = default;

void TfrmPrt::finishWith(Result result) {
    // Margins are checked first. On a refusal the message is shown and nothing is saved or run.
    const QString refusal = labels::marginRefusal(editTop_->text(), editLeft_->text());
    if (!refusal.isEmpty()) {
        notifier_->warning(kNoticeCaption, refusal);
        return;
    }
    // saveSetup returns the honorific list to show. The typed text is put back afterwards because
    // clear() would otherwise lose it.
    const QStringList list = labels::saveSetup(iniPath_, currentValues());
    const QString typed = cbAdd_->currentText();
    cbAdd_->clear();
    cbAdd_->addItems(list);
    cbAdd_->setEditText(typed);
    // Once saved, the fonts on screen become the base that fonts() maps names against.
    shownFonts_ = fonts();
    // Without an action, the button closes the window with its own result. An action may return 0
    // to keep the window open, as runLabelPrint's does for preview.
    const int closing = action_ ? action_(result) : result;
    // done() with a nonzero code ends exec with that value.
    if (closing != 0) done(closing);
}

void TfrmPrt::setFonts(const labels::LabelFonts &fonts) {
    shownFonts_ = fonts;
    showChoice(cbFontZip_, cbSizeZip_, fonts.postcode);
    showChoice(cbFontAddr_, cbSizeAddr_, fonts.address);
    showChoice(cbFontNm_, cbSizeNm_, fonts.other);
}

labels::LabelFonts TfrmPrt::fonts() const {
    return labels::LabelFonts{choiceOf(cbFontZip_, cbSizeZip_, shownFonts_.postcode),
                              choiceOf(cbFontAddr_, cbSizeAddr_, shownFonts_.address),
                              choiceOf(cbFontNm_, cbSizeNm_, shownFonts_.other)};
}

// The sheet numbers are read as typed, even when printAll is set.
labels::LabelJob TfrmPrt::job() const {
    labels::LabelJob job;
    job.layoutIndex = types_->checkedId();
    job.testPrint = chbTest_->isChecked();
    job.printAll = rbAll_->isChecked();
    job.firstSheet = sheetNumber(editFirst_);
    job.lastSheet = sheetNumber(editLast_);
    return job;
}

#include "moc_uPrint.cpp"
