/*
 * Builds and drives the bulk-file dialog. Opening a file loads a preview into the grid, and the
 * delimiter and six column lists decide how that preview is split and mapped. Start gathers the
 * dialog's state into a job for checkStart, and BulkRun runs the job while a non-modal
 * verification window shows its progress. BulkRun's finished signal fills the result panel from
 * the run's counters and end state. preview_, count_ and spreadsheet_ keep the last load for later
 * delimiter changes and for start, and setRunning and reject lock the dialog while a run goes.
 */
#include "gui/bulk/uBulkOpen.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QUrl>
#include <utility>

#include "gui/common/FocusPanel.h"
#include "gui/common/uVerification.h"
#include "gui/common/WaitCursor.h"
#include "logic/base/DataModule.h"
#include "logic/bulk/BulkRun.h"
#include "logic/bulk/BulkStartCheck.h"
#include "logic/bulk/ResultFolder.h"
#include "logic/fileio/DocumentSecurity.h"
#include "logic/fileio/FileKinds.h"
#include "logic/fileio/Import.h"

using namespace bulk;

namespace {

// The fewest columns the grid keeps; resetColumns never drops below this.
constexpr int kGridColumns = 16;
// Columns 1..8 stay visible even when empty; later columns show only when a preview fills them.
constexpr int kNarrowColumns = 8;
constexpr int kColumnWidth = 80;
// Top of the help lines and their height; help line n sits n * kHelpLine below kHelpTop.
constexpr int kHelpTop = 318;
constexpr int kHelpLine = 18;

// Sets the object name and geometry and returns the same widget, so creating, naming and placing
// fit in one expression.
template <typename W>
W *named(W *widget, const char *name, const QRect &place) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(place);
    return widget;
}

QLabel *label(const QString &text, QWidget *parent, const QRect &place) {
    auto *l = new QLabel(text, parent);
    l->setGeometry(place);
    return l;
}

// QLabel shows this as rich text because the text looks like HTML, so the range appears bold and
// red.
QString redBold(const QString &text) { return QStringLiteral("<b><font color=\"#e00000\">%1</font></b>").arg(text); }

}  // namespace

QString TfrmBulkOpen::openFilter() {
    return QStringLiteral("All File (*.*);;텍스트 파일(*.txt);;엑셀(97-2003) 파일(*.xls);;엑셀(2007) 파일(*.xlsx);;"
                          "넥셀(2003-2007) 파일(*.nxl);;한셀(2010) 파일(*.cell)");
}

// Widgets are built first, then the run and its progress window; the connections at the end need
// both run_ and progress_ to exist.
TfrmBulkOpen::TfrmBulkOpen(TdmMain &dm, Notifier &notifier, QWidget *parent)
    : QDialog(parent), dm_(dm), notifier_(notifier) {
    setObjectName(QStringLiteral("frmBulkOpen"));
    setWindowTitle(QStringLiteral("대량파일 우편번호 부여하기"));
    setFixedSize(638, 460);
    buildFileRow();
    buildPreview();
    buildChoices();
    buildHelp();
    buildResultPanel();
    run_ = new BulkRun(dm_, this);
    progress_ = new TfrmVerification(this);
    progress_->setWindowModality(Qt::NonModal);  // the set-up window stays usable during the run
    progress_->setWindowTitle(QStringLiteral("우편번호 대용량 부여"));
    connect(run_, &BulkRun::progress, progress_,
            [this](qint64 done, qint64 total) { progress_->showProgress(int(done), int(total)); });
    // runFinished fills and shows the result panel when the run ends.
    connect(run_, &BulkRun::finished, this, &TfrmBulkOpen::runFinished);
}

TfrmBulkOpen::~TfrmBulkOpen() = default;

// Start, reject and the button states all depend on this.
bool TfrmBulkOpen::running() const { return run_->isRunning(); }

void TfrmBulkOpen::buildFileRow() {
    label(QStringLiteral("입력파일"), this, QRect(10, 12, 60, 22));
    fileName_ = named(new QLineEdit(this), "EditFileName", QRect(70, 10, 378, 24));
    fileName_->setReadOnly(true);
    open_ = named(new QPushButton(QStringLiteral("파일열기"), this), "BitBtnOpen", QRect(454, 9, 80, 26));
    fileCount_ = named(new QLabel(fileio::recordCountText(0), this), "stFileCnt", QRect(540, 12, 88, 22));
    fileCount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(open_, &QPushButton::clicked, this, &TfrmBulkOpen::openClicked);
}

void TfrmBulkOpen::buildPreview() {
    grid_ = named(new QTableWidget(0, kGridColumns, this), "addrGrid", QRect(10, 42, 618, 120));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setShowGrid(false);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(18);
    columnsIgnored_ = named(new QLabel(kColumnsIgnoredText, this), "stColumnsIgnored", QRect(10, 163, 618, 16));
    columnsIgnored_->setStyleSheet(QStringLiteral("color: #e00000;"));
    // Shown only when a load reports ignored columns (see showPreview).
    columnsIgnored_->hide();
    resetColumns();
}

// Titles and widths as the window opens: column 0 (the raw record) hidden, 1..8 at 80 px, the
// columns after them hidden until a preview fills them.
void TfrmBulkOpen::resetColumns() {
    // Never shrinks below kGridColumns, but keeps any extra columns an earlier preview added.
    grid_->setColumnCount(std::max(grid_->columnCount(), kGridColumns));
    setTitles();
    for (int c = 1; c < grid_->columnCount(); ++c) {
        bool filled = false;
        // A column counts as filled when any row holds an item in it; e.g. with 8 narrow columns,
        // column 10 stays hidden unless some row has an item there.
        for (int r = 0; r < grid_->rowCount() && !filled; ++r) filled = grid_->item(r, c) != nullptr;
        grid_->setColumnWidth(c, kColumnWidth);
        grid_->setColumnHidden(c, c > kNarrowColumns && !filled);
    }
}

// "원본" over the hidden raw record, then "1열", "2열", ….
void TfrmBulkOpen::setTitles() {
    QStringList titles{QStringLiteral("원본")};
    // Titles follow the current column count, so this runs again after every change of columns;
    // e.g. 4 columns give 원본, 1열, 2열, 3열.
    for (int c = 1; c < grid_->columnCount(); ++c) titles.append(QString::number(c) + QStringLiteral("열"));
    grid_->setHorizontalHeaderLabels(titles);
    // Column 0 keeps the whole record, which splitPreview reads back, so it stays present but
    // hidden.
    grid_->setColumnHidden(0, true);
}

void TfrmBulkOpen::buildChoices() {
    delimiterBox_ = named(new QGroupBox(QStringLiteral("구분자"), this), "rgDelimiter", QRect(10, 180, 470, 44));
    delimiters_ = new QButtonGroup(this);
    auto *row = new QHBoxLayout(delimiterBox_);
    row->setContentsMargins(8, 0, 8, 2);
    // The button id is the index into kDelimiters used by delimiterChosen and splitPreview, and it
    // is also passed to the start check.
    for (int i = 0; i < 5; ++i) {
        auto *button = new QRadioButton(QString::fromUtf8(fileio::kDelimiterItems[i]), delimiterBox_);
        button->setObjectName(QStringLiteral("rbDelimiter%1").arg(i));
        delimiters_->addButton(button, i);
        row->addWidget(button);
    }
    // The button turned off also emits idToggled, so reacting only to the one turned on keeps a
    // single split per change.
    connect(delimiters_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) delimiterChosen();
    });
    skipFirst_ = named(new QCheckBox(QStringLiteral("첫번째 줄 제외"), this), "chbFirst", QRect(496, 196, 130, 22));
    for (int i = 0; i < 6; ++i) {
        label(QString::fromUtf8(fileio::kListCaptions[i]), this, QRect(10 + i * 100, 228, i < 5 ? 96 : 118, 18));
        // named here only places the box; the real object name is set on the next line.
        QComboBox *list = named(new QComboBox(this), "", QRect(10 + i * 100, 246, 96, 24));
        list->setObjectName(QStringLiteral("ComboBox%1").arg(i + 1));
        lists_[size_t(i)] = list;
        // Each list passes its own index, so listChanged knows which list the user moved.
        connect(list, &QComboBox::currentIndexChanged, this, [this, i] { listChanged(i); });
    }
    // Every list starts with the items for zero columns until a file is loaded.
    setListItems(0);
    label(QStringLiteral("저장위치"), this, QRect(10, 284, 60, 22));
    saveFolder_ = named(new QLineEdit(this), "EditSaveFileName", QRect(70, 282, 378, 24));
    saveFolder_->setReadOnly(true);
    save_ = named(new QPushButton(QStringLiteral("저장위치"), this), "BitBtnSave", QRect(454, 281, 80, 26));
    start_ = named(new QPushButton(QStringLiteral("우편번호부여"), this), "sbZipcode", QRect(430, 420, 100, 30));
    close_ = named(new QPushButton(QStringLiteral("닫기"), this), "sbClose", QRect(538, 420, 90, 30));
    connect(save_, &QPushButton::clicked, this, &TfrmBulkOpen::saveClicked);
    connect(start_, &QPushButton::clicked, this, &TfrmBulkOpen::startClicked);
    connect(close_, &QPushButton::clicked, this, &TfrmBulkOpen::reject);
}

void TfrmBulkOpen::buildHelp() {
    const QString allowed = QStringLiteral("▶ 허용 건수 : ");
    label(QStringLiteral("▶ 필수 항목 : 주소1"), this, QRect(10, kHelpTop, 410, kHelpLine));
    QLabel *ranges = label(allowed + QStringLiteral("TXT ") + redBold(QStringLiteral("15만 ~ 1,000만 건")) + u',',
                           this, QRect(10, kHelpTop + kHelpLine, 410, kHelpLine));
    // The spreadsheet line is indented by the width of the "허용 건수" prefix, so its range lines up
    // under the TXT range.
    const int indent = ranges->fontMetrics().horizontalAdvance(allowed);
    label(QStringLiteral("엑셀 ") + redBold(QStringLiteral("15만 ~ 100만 건")), this,
          QRect(10 + indent, kHelpTop + 2 * kHelpLine, 410 - indent, kHelpLine));
    label(QStringLiteral("＊ 건수 미만 시 '주소록관리' 메뉴 이용"), this, QRect(10, kHelpTop + 3 * kHelpLine, 410, kHelpLine));
    label(QStringLiteral("▶ 결과 파일 : 저장 위치에 파일(성공, 실패) 생성"), this,
          QRect(10, kHelpTop + 4 * kHelpLine, 410, kHelpLine));
    // label places it at an empty rectangle, and named then sets the real place and name.
    drmLine_ = named(label(QStringLiteral("<b><font color=\"#0000e0\">▶ 문서 보안(DRM/DLP) 암호화 해제 필수</font></b>"),
                           this, QRect()),
                     "lbDrm", QRect(10, kHelpTop + 5 * kHelpLine, 410, kHelpLine));
    // showEvent shows it only when MakerNetwork is "Y".
    drmLine_->hide();
}

void TfrmBulkOpen::buildResultPanel() {
    // Covers the preview and choices when shown; FocusPanel keeps Tab among its own controls.
    result_ = named(new FocusPanel(this), "pnlResult", QRect(10, 70, 618, 340));
    result_->setFrameShape(QFrame::Box);
    result_->setAutoFillBackground(true);
    QFont bold = font();
    bold.setBold(true);
    label(QStringLiteral("[우편번호 변환 결과]"), result_, QRect(16, 14, 170, 22))->setFont(bold);
    label(QStringLiteral("[오류 유형]"), result_, QRect(196, 14, 170, 22))->setFont(bold);
    total_ = named(new QLabel(result_), "lbTotalCnt", QRect(16, 50, 170, 22));
    succeeded_ = named(new QLabel(result_), "lbSuccCnt", QRect(16, 80, 170, 22));
    failed_ = named(new QLabel(result_), "lbFailCnt", QRect(16, 110, 170, 22));
    time_ = named(new QLabel(result_), "lbProcTime", QRect(16, 150, 170, 22));
    keptBytes_ = named(new QLabel(result_), "lbKeptBytes", QRect(16, 180, 170, 96));
    keptBytes_->setWordWrap(true);
    keptBytes_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // One count label and one reason text per failure type 1..8, 30 px apart: type k sits at y =
    // 44 + (k-1)*30, e.g. type 3 at 104.
    for (int k = 1; k <= 8; ++k) {
        const int y = 44 + (k - 1) * 30;
        QLabel *count = named(new QLabel(result_), "", QRect(196, y, 92, 22));
        count->setObjectName(QStringLiteral("lbErr%1").arg(k));
        types_[size_t(k - 1)] = count;
        label(failureReasonText(k), result_, QRect(290, y, 322, 22));
    }
    successFile_ = named(new QLabel(result_), "lbSuccFile", QRect(16, 282, 390, 20));
    failureFile_ = named(new QLabel(result_), "lbFailFile", QRect(16, 304, 390, 20));
    openFolder_ = named(new QPushButton(QStringLiteral("결과 폴더 열기"), result_), "btnOpenFolder",
                        QRect(412, 300, 104, 28));
    ok_ = named(new QPushButton(QStringLiteral("확인"), result_), "btnOK", QRect(522, 300, 80, 28));
    auto *ok = ok_;
    connect(openFolder_, &QPushButton::clicked, this, &TfrmBulkOpen::openResultFolder);
    connect(ok, &QPushButton::clicked, this, &TfrmBulkOpen::okClicked);
    result_->hide();
}

void TfrmBulkOpen::showEvent(QShowEvent *event) {
    // Columns and the DRM line are refreshed each time the dialog is shown, not only once.
    resetColumns();
    drmLine_->setVisible(dm_.state.MakerNetwork == QLatin1String("Y"));
    QDialog::showEvent(event);
}

void TfrmBulkOpen::reject() {
    // Returning without calling the base class leaves the dialog open.
    if (!running()) QDialog::reject();
}

void TfrmBulkOpen::setListItems(int columns) {
    // Every list gets the same items and index 0. Signals are blocked so listChanged does not run
    // for each reset.
    const QStringList items = fileio::mappingItems(columns);
    for (QComboBox *list : lists_) {
        const QSignalBlocker block(list);
        list->clear();
        list->addItems(items);
        list->setCurrentIndex(0);
    }
}

// Reads all six choices and lets keepOneListPerColumn adjust them around the list that changed.
// They are written back with signals blocked, so writing them does not call this again.
void TfrmBulkOpen::listChanged(int changed) {
    std::array<int, 6> choices{};
    for (size_t i = 0; i < choices.size(); ++i) choices[i] = lists_[i]->currentIndex();
    fileio::keepOneListPerColumn(choices, changed);
    for (size_t i = 0; i < choices.size(); ++i) {
        const QSignalBlocker block(lists_[i]);
        lists_[i]->setCurrentIndex(choices[i]);
    }
}

void TfrmBulkOpen::openClicked() {
    // No document-security client exists here, so no Windows-version question and no DRM step.
    const std::unique_ptr<fileio::DocumentSecurityClient> drm = fileio::createDocumentSecurityClient();
    // When the dialogs.openFile hook is set, it answers instead of the file dialog.
    const QString path = dialogs.openFile ? dialogs.openFile(this)
                                          : fileio::chooseOpenFile(this, QStringLiteral("BULK_OPEN"), openFilter());
    // Cancelling the dialog leaves the grid and the file name as they were.
    if (path.isEmpty()) return;
    // The old rows are dropped before decrypting and loading, so the grid never shows the previous
    // file during the load.
    grid_->setRowCount(0);
    fileio::decryptInPlace(drm.get(), path);
    BulkPreview preview;
    {
        // This progress window exists only for the load; leaving the block destroys it before the
        // preview is shown.
        fileio::FileProgressWindow progress(this);
        progress.setPercent(0);
        preview = loadBulkPreview(path, notifier_, &progress);
    }
    // The load decides the file name: Set shows the path, Clear empties it, and any other action
    // keeps the old text.
    if (preview.fileName == FileNameAction::Set) fileName_->setText(path);
    if (preview.fileName == FileNameAction::Clear) fileName_->clear();
    showPreview(preview);
}

void TfrmBulkOpen::showPreview(const BulkPreview &preview) {
    preview_ = preview;
    // A spreadsheet brings its own columns, so the delimiter choice is disabled for it.
    delimiterBox_->setEnabled(!preview.spreadsheet);
    columnsIgnored_->setVisible(preview.columnsIgnored);
    showRecords(preview);
    // A spreadsheet's lists offer its listed columns; a text file's lists are rebuilt by
    // splitPreview from the split.
    setListItems(preview.spreadsheet ? preview.listColumns : 0);
    {
        // "세로바(|)" is chosen again; a text preview is split by it at once.
        const QSignalBlocker block(delimiters_);
        delimiters_->button(0)->setChecked(true);
    }
    if (!preview.spreadsheet) splitPreview();
    skipFirst_->setChecked(false);
}

// A text file whose records depend on the delimiter (quoted fields) is read again by the new one.
void TfrmBulkOpen::delimiterChosen() {
    // Only a loaded text file whose records depend on the delimiter is read again, using the path
    // in the name field. The id falls back to 0 when no button is checked.
    if (!spreadsheet_ && preview_.byDelimiter && grid_->rowCount() > 0) {
        const int id = std::max(delimiters_->checkedId(), 0);
        reloadTextPreview(preview_, fileName_->text(), QLatin1Char(fileio::kDelimiters[size_t(id)]), notifier_);
        showRecords(preview_);
    }
    // The split runs in every case, so a plain text preview is re-cut by the new delimiter.
    splitPreview();
}

void TfrmBulkOpen::showRecords(const BulkPreview &preview) {
    count_ = preview.count;
    spreadsheet_ = preview.spreadsheet;
    fileCount_->setText(fileio::recordCountText(preview.count));
    grid_->setShowGrid(preview.count > 0);
    grid_->setRowCount(int(preview.records.size()));
    // A spreadsheet gets one grid column per listed column, plus the hidden raw column 0.
    if (preview.spreadsheet) grid_->setColumnCount(preview.listColumns + 1);
    setTitles();
    for (int r = 0; r < grid_->rowCount(); ++r) {
        const fileio::Record &record = preview.records[r];
        grid_->setItem(r, 0, new QTableWidgetItem(record.raw));
        // A text record goes whole into column 1 until splitPreview cuts it; e.g. "a|b" shows in
        // 1열 before the split.
        if (!preview.spreadsheet) grid_->setItem(r, 1, new QTableWidgetItem(record.raw));
        for (int c = 1; preview.spreadsheet && c <= preview.listColumns; ++c)
            grid_->setItem(r, c, new QTableWidgetItem(record.field(c)));
    }
    for (int c = 1; preview.spreadsheet && c <= preview.listColumns; ++c) grid_->setColumnHidden(c, false);
}

void TfrmBulkOpen::splitPreview() {
    // A spreadsheet is already in columns, and an empty grid has nothing to cut.
    if (spreadsheet_ || grid_->rowCount() == 0) return;
    const int id = std::max(delimiters_->checkedId(), 0);
    QStringList raws;
    // The raw records are read back from hidden column 0; a missing item counts as an empty
    // record.
    for (int r = 0; r < grid_->rowCount(); ++r) raws.append(grid_->item(r, 0) ? grid_->item(r, 0)->text() : QString());
    QList<int> widths;
    // Widths of columns 0..kMaxRecordFields, with 0 past the grid's end, go to splitPreviewRows,
    // which returns the widths to apply.
    for (int c = 0; c <= kMaxRecordFields; ++c) widths.append(c < grid_->columnCount() ? grid_->columnWidth(c) : 0);
    const SplitPreview split = splitPreviewRows(raws, QLatin1Char(fileio::kDelimiters[size_t(id)]), widths);
    // The column count is the last row's field count plus column 0, at least 2; e.g. 3 fields give
    // 4 columns and 0 fields give 2.
    grid_->setColumnCount(std::max(split.lastRowFields + 1, 2));
    for (int r = 0; r < grid_->rowCount(); ++r)
        for (int c = 1; c < grid_->columnCount(); ++c)
            grid_->setItem(r, c, new QTableWidgetItem(split.rows[r].value(c - 1)));
    setTitles();
    for (int c = 1; c < grid_->columnCount(); ++c) {
        grid_->setColumnWidth(c, split.widths[c]);
        grid_->setColumnHidden(c, false);
    }
    // The lists offer as many columns as the last previewed row has fields.
    setListItems(split.lastRowFields);
}

void TfrmBulkOpen::saveClicked() {
    const QString folder = fileio::chooseFolder(this, QStringLiteral("저장위치선택"), saveFolder_->text(), dialogs);
    if (!folder.isEmpty()) saveFolder_->setText(folder);
}

void TfrmBulkOpen::startClicked() {
    if (running()) return;
    StartState state;
    state.fileName = fileName_->text();
    // The first raw cell of the preview goes to checkStart, or an empty text when nothing is
    // loaded.
    const QTableWidgetItem *first = grid_->rowCount() > 0 ? grid_->item(0, 0) : nullptr;
    state.firstPreviewCell = first ? first->text() : QString();
    state.delimiterEnabled = delimiterBox_->isEnabled();
    // checkedId is -1 when no button is checked, and checkStart receives it as it is.
    state.delimiterIndex = delimiters_->checkedId();
    for (size_t i = 0; i < lists_.size(); ++i) state.columns[i] = lists_[i]->currentIndex();
    state.skipFirstLine = skipFirst_->isChecked();
    state.skipBlankLines = preview_.blanks == fileio::BlankLines::Skip;
    state.saveFolder = saveFolder_->text();
    state.totalCount = count_;
    // checkStart returns either a job or a message; any message stops the start.
    const StartCheck check = checkStart(state);
    if (!check.message.isEmpty()) {
        notifier_.information(QString(), check.message);
        return;
    }
    // The result folder is tested for writing first, so an unwritable folder is reported without
    // starting a run.
    const QString folderProblem = folderWriteProblem(check.job.saveFolder);
    if (!folderProblem.isEmpty()) {
        notifier_.error(QString(), resultFolderFailedText(check.job.saveFolder, folderProblem));
        return;
    }
    // The paths and folder are kept for the result panel and its folder button after the run.
    paths_ = resultPaths(check.job);
    resultFolder_ = check.job.saveFolder;
    WaitCursor wait;
    // The verification window receives the run's stop token before it is shown.
    progress_->beginRun(run_->stopToken());
    progress_->show();
    progress_->raise();
    // Buttons are disabled before the run starts, so no second start, open or close can begin
    // while it goes.
    setRunning(true);
    run_->start(check.job);
}

void TfrmBulkOpen::setRunning(bool on) {
    for (QWidget *w : std::initializer_list<QWidget *>{start_, open_, close_, save_}) w->setEnabled(!on);
}

void TfrmBulkOpen::runFinished() {
    // The elapsed time is read from the progress window's Label2 before finishRun; without that
    // label it reads as zero elapsed.
    const auto *elapsed = progress_->findChild<QLabel *>(QStringLiteral("Label2"));
    const QString time = elapsed ? elapsed->text() : formatElapsed(0);
    progress_->finishRun();
    setRunning(false);
    const QString error = run_->errorText();
    if (!error.isEmpty()) {
        const bool openFailed =
            error == fileio::openFailedText(fileName_->text()) || run_->end().resultFileError;
        notifier_.error(openFailed ? kOpenFailedCaption : QString(), error);
    }
    // The run error, database error and input damage are each reported only when present, one
    // after another, before the panel is shown.
    if (!run_->end().dbError.isEmpty()) notifier_.error(QStringLiteral("DB 에러!!"), run_->end().dbError);
    const QString damaged = inputDamageText(run_->end(), fileName_->text());
    if (!damaged.isEmpty()) notifier_.error(kOpenFailedCaption, damaged);
    // The panel texts come from the run's counters and the time read above.
    const ResultTexts texts = resultTexts(run_->counters(), time);
    total_->setText(texts.total);
    succeeded_->setText(texts.succeeded);
    failed_->setText(texts.failed);
    time_->setText(texts.processTime);
    for (size_t k = 0; k < types_.size(); ++k) types_[k]->setText(texts.types[k]);
    // One line per record whose bytes were kept, joined with newlines; empty when there were none.
    keptBytes_->setText(keptBytesTexts(run_->end(), RunInput::File).join(u'\n'));
    // Result files are listed only when the run ended without an error text.
    showResultFiles(error.isEmpty());
    // The panel is put back at its place and raised over the preview, and 확인 takes the focus.
    result_->move(10, 70);
    result_->show();
    result_->raise();
    ok_->setFocus();
}

// The two files the run put in place, their paths shortened in the middle to fit (whole in the
// tool tip), and the folder button; nothing when the run published no files.
void TfrmBulkOpen::showResultFiles(bool published) {
    const std::pair<QLabel *, QString> lines[] = {{successFile_, QStringLiteral("성공 파일: ") + paths_.success},
                                                  {failureFile_, QStringLiteral("실패 파일: ") + paths_.failure}};
    for (const auto &[fileLabel, line] : lines) {
        // The shown text is cut in the middle to the label's width, so a long path keeps its start
        // and its file name with an ellipsis between.
        fileLabel->setText(published ? fileLabel->fontMetrics().elidedText(line, Qt::ElideMiddle, fileLabel->width())
                                     : QString());
        fileLabel->setToolTip(published ? line : QString());
    }
    openFolder_->setVisible(published);
}

void TfrmBulkOpen::openResultFolder() {
    // Goes through QDesktopServices, so a URL handler installed for the file scheme receives it.
    QDesktopServices::openUrl(QUrl::fromLocalFile(resultFolder_));
}

void TfrmBulkOpen::okClicked() {
    // Only the three totals are cleared; the type counts, time and file lines are overwritten by
    // the next runFinished.
    result_->hide();
    total_->clear();
    succeeded_->clear();
    failed_->clear();
}

#include "moc_uBulkOpen.cpp"
