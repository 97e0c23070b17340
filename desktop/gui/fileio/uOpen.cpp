/*
 * Builds and runs the import dialog: the user picks a file, sees up to 16 raw or split columns,
 * picks a delimiter for text files, maps columns into six lists and applies. openFile reads a
 * preview, and showPreview rebuilds every control from it. For text files splitPreview splits the
 * raw column 0 into visible columns whenever the delimiter changes. When the first record is the
 * program's own heading, adoptOwnHeading presets the lists. applyClicked validates the choices and
 * fills settings_ only when the check passes.
 */
#include "gui/fileio/uOpen.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/fileio/FileDialogs.h"

#include "logic/base/Cp949.h"
#include "logic/fileio/DocumentSecurity.h"
#include "logic/fileio/FileKinds.h"
#include "logic/fileio/OwnHeading.h"
#include "logic/fileio/TextFields.h"

using namespace fileio;

namespace {

// Column 0 of the preview holds the raw record and stays hidden; columns 1 to 15 hold fields.
constexpr int kPreviewColumns = 16;
// Only columns 1 to 8 show before a file is read; splitPreview and showPreview unhide the columns
// a file really fills.
constexpr int kNarrowColumns = 8;
constexpr int kColumnWidth = 80;
// Cap in pixels on an auto-sized column, so one long field cannot push the others out of view.
constexpr int kMaxFieldWidth = 300;

QLabel *helpLine(const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

QString TfrmOpen::openFilter() {
    return QStringLiteral("All File (*.*);;텍스트 파일(*.txt);;엑셀(97-2003) 파일(*.xls);;엑셀(2007) 파일(*.xlsx);;"
                          "넥셀(2003-2007) 파일(*.nxl);;한셀(2010) 파일(*.cell)");
}

TfrmOpen::TfrmOpen(QWidget *parent, Notifier &notifier, SheetChooser &sheets, bool canAppend,
                   const QString &makerNetwork)
    : QDialog(parent), notifier_(notifier), sheets_(sheets) {
    setObjectName(QStringLiteral("frmOpen"));
    setWindowTitle(QStringLiteral("주소록 파일 불러오기"));
    // The default chooser is the remembered-folder open dialog; runImport replaces it with a hook
    // when one is given.
    chooseFile = [](QWidget *owner) {
        return chooseOpenFile(owner, kListOpenPurpose, openFilter());
    };
    buildPreview();
    buildChoices(canAppend, makerNetwork);
}

void TfrmOpen::buildPreview() {
    grid_ = new QTableWidget(0, kPreviewColumns, this);
    grid_->setObjectName(QStringLiteral("addrGrid"));
    QStringList titles{QStringLiteral("원본")};
    for (int c = 1; c < kPreviewColumns; ++c) titles.append(QString::number(c) + QStringLiteral("열"));
    grid_->setHorizontalHeaderLabels(titles);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setShowGrid(false);
    grid_->verticalHeader()->setDefaultSectionSize(18);
    grid_->setColumnHidden(0, true);
    for (int c = 1; c < kPreviewColumns; ++c) {
        grid_->setColumnWidth(c, kColumnWidth);
        grid_->setColumnHidden(c, c > kNarrowColumns);
    }
}

void TfrmOpen::buildChoices(bool canAppend, const QString &makerNetwork) {
    fileName_ = new QLineEdit(this);
    fileName_->setObjectName(QStringLiteral("EditFileName"));
    fileName_->setReadOnly(true);
    auto *open = new QPushButton(QStringLiteral("파일열기"), this);
    open->setObjectName(QStringLiteral("btnFileOpen"));
    add_ = new QPushButton(QStringLiteral("파일추가"), this);
    add_->setObjectName(QStringLiteral("btnFileAdd"));
    overwrite_ = new QCheckBox(QStringLiteral("덮어쓰기"), this);
    overwrite_->setObjectName(QStringLiteral("chOverWrite"));
    // The hidden check box still carries the overwrite-or-append choice that openFile sets and
    // applyClicked reads.
    overwrite_->setVisible(false);
    // Without an existing 주소1 column, appending and its check box are disabled, so only a plain
    // open is possible.
    add_->setEnabled(canAppend);
    overwrite_->setEnabled(canAppend);
    connect(open, &QPushButton::clicked, this, [this] { openFile(false); });
    connect(add_, &QPushButton::clicked, this, [this] { openFile(true); });

    delimiterBox_ = new QGroupBox(QStringLiteral("구분자"), this);
    delimiterBox_->setObjectName(QStringLiteral("rgDelimiter"));
    delimiters_ = new QButtonGroup(this);
    auto *delimiterLayout = new QHBoxLayout(delimiterBox_);
    for (int i = 0; i < 5; ++i) {
        auto *button = new QRadioButton(QString::fromUtf8(kDelimiterItems[i]), delimiterBox_);
        button->setObjectName(QStringLiteral("rbDelimiter%1").arg(i));
        delimiters_->addButton(button, i);
        delimiterLayout->addWidget(button);
    }
    // idToggled fires once for the button turned off and once for the one turned on; only the
    // second one acts, so each change is handled once.
    connect(delimiters_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) delimiterChosen();
    });

    count_ = new QLabel(QStringLiteral("0 건"), this);
    count_->setObjectName(QStringLiteral("stFileCnt"));
    encoding_ = new QLabel(this);
    encoding_->setObjectName(QStringLiteral("stEncoding"));
    skipFirst_ = new QCheckBox(QStringLiteral("첫번째 줄 제외"), this);
    skipFirst_->setObjectName(QStringLiteral("chbFirst"));
    connect(skipFirst_, &QCheckBox::toggled, this, &TfrmOpen::showCount);

    auto *mapping = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        lists_[size_t(i)] = new QComboBox(this);
        lists_[size_t(i)]->setObjectName(QStringLiteral("ComboBox%1").arg(i + 1));
        mapping->addWidget(new QLabel(QString::fromUtf8(kListCaptions[i]), this), 0, i);
        mapping->addWidget(lists_[size_t(i)], 1, i);
        // Each list passes its own index, so mappingChanged knows which choice to keep when
        // resolving conflicts.
        connect(lists_[size_t(i)], &QComboBox::currentIndexChanged, this, [this, i] { mappingChanged(i); });
    }
    // Lists start with the items for no columns until a file is read.
    setMappingItems(0);

    auto *apply = new QPushButton(QStringLiteral("적용"), this);
    apply->setObjectName(QStringLiteral("BitBtnInsert2"));
    auto *close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("BitBtnClose2"));
    connect(apply, &QPushButton::clicked, this, &TfrmOpen::applyClicked);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(fileName_, 1);
    fileRow->addWidget(open);
    fileRow->addWidget(add_);
    auto *countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("총 건수"), this));
    countRow->addWidget(count_);
    countRow->addSpacing(16);
    countRow->addWidget(encoding_);
    countRow->addStretch();
    countRow->addWidget(skipFirst_);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(apply);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fileRow);
    layout->addWidget(grid_, 1);
    layout->addWidget(delimiterBox_);
    layout->addLayout(countRow);
    layout->addLayout(mapping);
    layout->addWidget(helpLine(QStringLiteral("※ 파일열기는 주소록을 덮어쓰고, 파일추가는 주소록 뒤에 붙입니다."), this));
    layout->addWidget(helpLine(QStringLiteral("※ 여러 시트를 불러올 때는 시트의 열 구성이 같아야 합니다."), this));
    layout->addWidget(helpLine(QStringLiteral("※ 주소1은 필수 항목입니다."), this));
    layout->addWidget(helpLine(QStringLiteral("※ 최대 150,000건까지 불러올 수 있습니다. 그보다 많으면 대량파일 우편번호 부여를 이용하십시오."), this));
    if (makerNetwork == QLatin1String("Y"))
        layout->addWidget(helpLine(QStringLiteral("※ 문서 보안(DRM/DLP) 암호화를 해제한 파일만 불러올 수 있습니다."), this));
    layout->addLayout(buttons);
    resize(760, 520);
}

QChar TfrmOpen::delimiter() const {
    const int id = delimiters_->checkedId();
    // With no button checked the delimiter falls back to '|'.
    return id < 0 ? QLatin1Char('|') : QLatin1Char(kDelimiters[size_t(id)]);
}

void TfrmOpen::setMappingItems(int columns) {
    const QStringList items = mappingItems(columns);
    for (QComboBox *list : lists_) {
        // Signals are blocked so clearing and refilling a list does not run mappingChanged on
        // half-built lists.
        const QSignalBlocker block(list);
        list->clear();
        list->addItems(items);
        list->setCurrentIndex(0);
    }
}

void TfrmOpen::mappingChanged(int changed) {
    std::array<int, 6> choices{};
    for (size_t i = 0; i < choices.size(); ++i) choices[i] = lists_[i]->currentIndex();
    // All six current indexes go to keepOneListPerColumn together with the list just changed, and
    // whatever it returns is written back.
    keepOneListPerColumn(choices, changed);
    for (size_t i = 0; i < choices.size(); ++i) {
        // Blocking stops the write-back from calling this method again.
        const QSignalBlocker block(lists_[i]);
        lists_[i]->setCurrentIndex(choices[i]);
    }
}

void TfrmOpen::openFile(bool append) {
    // No document-security client exists here, so no Windows-version question and no DRM step.
    const std::unique_ptr<DocumentSecurityClient> drm = createDocumentSecurityClient();
    // A cancelled choice returns before the grid is cleared, so the previous preview stays.
    const QString path = chooseFile(this);
    if (path.isEmpty()) return;
    grid_->setRowCount(0);
    decryptInPlace(drm.get(), path);
    fileName_->setText(path);
    // A range of 0 to 0 makes a busy indicator with no cancel button.
    QProgressDialog progress(QStringLiteral("파일 불러오기"), QString(), 0, 0, this);
    progress.setObjectName(QStringLiteral("frmProgress"));
    progress.setMinimumDuration(0);
    progress.show();
    // One round of events lets the busy window paint before readPreview blocks the window thread.
    QApplication::processEvents();
    preview_ = readPreview(path, notifier_, sheets_);
    progress.close();
    showPreview();
    // Open ticks overwrite and 파일추가 unticks it; applyClicked later takes append from this box.
    overwrite_->setChecked(!append);
    settings_.append = append;
}

// "총 건수": the records to load, the heading left out when "첫번째 줄 제외" is ticked.
void TfrmOpen::showCount() {
    // With 120 records and the box ticked, 119 show; with 0 records nothing is subtracted, so the
    // count never goes below zero.
    const qint64 skipped = skipFirst_->isChecked() && preview_.count > 0 ? 1 : 0;
    count_->setText(recordCountText(preview_.count - skipped));
}

// The raw records in column 0 (and whole in column 1 of a text file until it is split).
void TfrmOpen::showRecords() {
    grid_->setRowCount(int(preview_.records.size()));
    for (int r = 0; r < preview_.records.size(); ++r) {
        const Record &record = preview_.records[r];
        grid_->setItem(r, 0, new QTableWidgetItem(record.raw));
        // A text file's column 1 shows the whole record until splitPreview replaces it with the
        // first field.
        if (!preview_.spreadsheet) grid_->setItem(r, 1, new QTableWidgetItem(record.raw));
    }
}

void TfrmOpen::showPreview() {
    grid_->setShowGrid(preview_.count > 0);
    delimiterBox_->setEnabled(!preview_.spreadsheet);
    encoding_->setText(preview_.opened && !preview_.spreadsheet
                           ? QStringLiteral("인코딩: ") + encodingName(preview_.encoding, preview_.byteOrderMark)
                           : QString());
    showRecords();
    if (preview_.spreadsheet) {
        // At least one column is kept so the hidden raw column 0 always exists.
        grid_->setColumnCount(std::max(preview_.columnCount, 1));
        for (int r = 0; r < preview_.records.size(); ++r)
            for (int c = 1; c < preview_.columnCount; ++c) {
                grid_->setItem(r, c, new QTableWidgetItem(preview_.records[r].field(c)));
                grid_->setColumnHidden(c, false);
            }
        // Field columns start at 1, so a sheet of 5 preview columns offers 4 columns to map.
        setMappingItems(preview_.columnCount - 1);
    } else {
        setMappingItems(0);
    }
    // "세로바(|)" is chosen again, which splits a text preview_.
    {
        const QSignalBlocker block(delimiters_);
        // An exclusive group cannot uncheck its checked button, so exclusivity is lifted while
        // every button is cleared.
        delimiters_->setExclusive(false);
        for (QAbstractButton *b : delimiters_->buttons()) b->setChecked(false);
        delimiters_->setExclusive(true);
        // Under the blocker this check sends no signal, so the text preview is split by the
        // explicit call below.
        delimiters_->button(0)->setChecked(true);
    }
    if (!preview_.spreadsheet) splitPreview();
    for (QComboBox *list : lists_) list->setCurrentIndex(0);
    // The heading box is cleared first so adoptOwnHeading can tick it again only when the file
    // starts with the program's heading.
    skipFirst_->setChecked(false);
    adoptOwnHeading();
    showCount();
}

// A quoted field may hold line breaks, so the records of such a file follow the delimiter.
void TfrmOpen::delimiterChosen() {
    // Where the file's records were split by the delimiter, a new delimiter can change the record
    // boundaries, so the file is read again before the fields are split.
    if (!preview_.spreadsheet && preview_.lines.byDelimiter) {
        rereadTextPreview(preview_, fileName_->text(), delimiter());
        showRecords();
        showCount();
    }
    splitPreview();
    adoptOwnHeading();
}

void TfrmOpen::splitPreview() {
    if (preview_.spreadsheet) return;
    int lastCount = 0;
    for (int r = 0; r < grid_->rowCount(); ++r) {
        const QString raw = grid_->item(r, 0) ? grid_->item(r, 0)->text() : QString();
        const Record fields = fileio::splitPreview(raw, delimiter());
        if (grid_->columnCount() < fields.fieldCount() + 1) grid_->setColumnCount(fields.fieldCount() + 1);
        for (int c = 1; c < grid_->columnCount(); ++c) grid_->setItem(r, c, new QTableWidgetItem(fields.field(c)));
        for (int c = 1; c <= fields.fieldCount(); ++c) {
            // Width is 12 pixels per CP949 byte, between 12 and 300: a field of 5 bytes gives 60,
            // one of 40 bytes gives 480 capped at 300.
            const int width = std::min(kMaxFieldWidth, std::max(12, 12 * int(cp949::byteLength(fields.field(c)))));
            // Row 0 sets each width fresh; later rows can only widen a column, never narrow it.
            if (r == 0 || grid_->columnWidth(c) < width) grid_->setColumnWidth(c, width);
            grid_->setColumnHidden(c, false);
        }
        lastCount = fields.fieldCount();
    }
    if (grid_->rowCount() > 0) {
        // After the loop the column count and mapping lists follow the field count of the last row
        // split.
        grid_->setColumnCount(lastCount + 1);
        setMappingItems(lastCount);
    }
}

// Where the first record is the program's own heading (OwnHeading.h): its columns in the file.
std::optional<int> TfrmOpen::ownHeadingOffset() const {
    if (preview_.records.isEmpty()) return std::nullopt;
    const Record &first = preview_.records.first();
    // For a text file the first raw record is split with the current delimiter, so the heading is
    // only found once the right delimiter is chosen.
    return fileio::ownHeadingOffset(preview_.spreadsheet ? first : fileio::splitRecord(first.raw, delimiter()));
}

// The program's own list: every list set by its heading, the heading skipped.
void TfrmOpen::adoptOwnHeading() {
    const std::optional<int> offset = ownHeadingOffset();
    if (!offset) return;
    ImportSettings own;
    fileio::adoptOwnHeading(own, *offset);
    for (size_t i = 0; i < lists_.size(); ++i) {
        // Blocked so the preset indexes are written as they are, without mappingChanged adjusting
        // the other lists.
        const QSignalBlocker block(lists_[i]);
        lists_[i]->setCurrentIndex(own.columns[i]);
    }
    skipFirst_->setChecked(true);
}

void TfrmOpen::applyClicked() {
    ApplyState state;
    state.recordCount = preview_.count;
    state.path = fileName_->text();
    const QTableWidgetItem *first = grid_->rowCount() > 0 ? grid_->item(0, 0) : nullptr;
    state.previewEmpty = !first || first->text().isEmpty();
    state.spreadsheet = preview_.spreadsheet;
    state.delimiterChosen = delimiters_->checkedId() >= 0;
    for (int i = 0; i < 6; ++i) state.columns[size_t(i)] = lists_[size_t(i)]->currentIndex();
    const QString message = applyCheckMessage(state);
    // A non-empty message from applyCheckMessage is shown and the dialog stays open with the
    // user's choices.
    if (!message.isEmpty()) {
        notifier_.information(QString(), message);
        return;
    }
    settings_.path = state.path;
    settings_.spreadsheet = preview_.spreadsheet;
    settings_.delimiter = delimiter();
    settings_.columns = state.columns;
    settings_.skipFirstLine = skipFirst_->isChecked();
    settings_.append = !overwrite_->isChecked();
    // The heading line, when skipped, is left out of the count passed to the load.
    settings_.recordCount = preview_.count - (settings_.skipFirstLine ? 1 : 0);
    settings_.sheets = preview_.sheets;
    settings_.previewColumns = preview_.columnCount;
    settings_.blanks = preview_.blanks;
    // The program's own list read with its heading skipped: 우편번호 and 집배코드 come along.
    const std::optional<int> own = ownHeadingOffset();
    // The postcode and delivery-code columns are set only when the own heading was found and is
    // skipped; otherwise both are 0.
    settings_.postcodeColumn = own && settings_.skipFirstLine ? rows::kZip + *own : 0;
    settings_.deliveryColumn = own && settings_.skipFirstLine ? rows::kDeliveryCode + *own : 0;
    accept();
}

#include "moc_uOpen.cpp"
