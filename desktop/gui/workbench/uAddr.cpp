/*
 * Builds the workbench window: a toolbar, two tabs each holding a GridView (address list and
 * failures), result counters and a status line. The window owns the address table, the failure
 * table built over it, and one model for each, and both grids edit through these. Most buttons go
 * through runHook to a WorkbenchActions hook, and an unset hook shows a not-ready notice. The
 * current tab sets the work mode, and currentGrid picks the grid from that mode for find and the
 * popup. Closing asks before emptying both lists and returns the view to compact.
 */
#include "gui/workbench/uAddr.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include <iterator>

#include "logic/assign/PostcodeAssigner.h"
#include "logic/base/Notifier.h"
#include "logic/workbench/WorkbenchModel.h"
#include "gui/common/StatusLine.h"
#include "gui/workbench/CandidatePopup.h"
#include "gui/workbench/GridView.h"
#include "gui/workbench/uFind.h"
#include "gui/workbench/uJuso.h"
#include "gui/workbench/uReplace.h"

using namespace workbench;
using assign::WorkMode;

namespace {

constexpr int kWorkbenchHeight = 690;
constexpr int kToolbarTop = 6;
constexpr int kButtonHeight = 30;
// Tab-row buttons sit 2 pixels below kTabsTop, on the tab bar's row, and placeRightButtons raises
// them above tabs_.
constexpr int kTabsTop = 42;
constexpr int kTabButtonTop = 44;
constexpr int kTabButtonHeight = 22;
// Height kept free at the bottom for status_, which resizeEvent places there.
constexpr int kStatusHeight = 20;

QLabel *label(const QString &text, QWidget *parent, const QString &name = {}) {
    auto *l = new QLabel(text, parent);
    if (!name.isEmpty()) l->setObjectName(name);
    return l;
}

// Counters are right-aligned and start blank. showCounts fills them and blankCounters empties
// them.
QLabel *counter(const QString &name, QWidget *parent) {
    QLabel *l = label(QString(), parent, name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(60);
    return l;
}

}  // namespace

// The order matters. The pages create both grids before status_ exists, and the copied notes are
// connected after it. buildToolbar runs after tabs_ exists because tabs_ ends its tab order.
// onTabChanged(0) then needs sbModify_ and status_ to set Address mode and hide the failure-only
// buttons.
TfrmAddr::TfrmAddr(Notifier &notifier, WorkbenchActions actions, QWidget *parent)
    : QWidget(parent), notifier_(notifier), actions_(std::move(actions)), failures_(addresses_),
      addrModel_(addresses_), errorModel_(failures_) {
    setObjectName(QStringLiteral("frmAddr"));
    setWindowTitle(kWorkbenchCaption);
    setAutoFillBackground(true);
    resize(workbenchWidth(View::Compact), kWorkbenchHeight);
    lbGridMode_ = label(assign::gridModeText(WorkMode::Address), this, QStringLiteral("lbGridMode"));
    lbGridMode_->hide();
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("pcAddr"));
    tabs_->addTab(buildAddressPage(), QStringLiteral("주소록"));
    tabs_->addTab(buildFailurePage(), QStringLiteral("부여실패"));
    connect(tabs_, &QTabWidget::currentChanged, this, &TfrmAddr::onTabChanged);
    status_ = new StatusLine(QStringLiteral("lbStatus"), this);
    for (GridView *grid : {gridAddr_, gridError_})
        connect(grid, &GridView::copied, status_, [this] { status_->showNote(kCopiedNote); });
    buildToolbar();
    onTabChanged(0);
    blankCounters();
    placeRightButtons(width());
}

TfrmAddr::~TfrmAddr() = default;

// TabFocus means a click does not take focus away from the grid, while Tab still reaches the
// button.
QPushButton *TfrmAddr::button(const QString &name, const QString &caption, int x, int width) {
    auto *b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setGeometry(x, kToolbarTop, width, kButtonHeight);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// next returns the x for a button of the given width and then advances by that width plus a
// 3-pixel gap. From 4, two 72-wide buttons land at 4 and 79, and the next one at 154. The
// right-hand buttons start at x 0 and are moved by placeRightButtons.
void TfrmAddr::buildToolbar() {
    int x = 4;
    auto next = [&x](int width) {
        const int at = x;
        x += width + 3;
        return at;
    };
    auto *open = button(QStringLiteral("sbOpen"), QStringLiteral("불러오기"), next(72), 72);
    auto *save = button(QStringLiteral("sbSaveFile"), QStringLiteral("파일저장"), next(72), 72);
    auto *zipcode = button(QStringLiteral("sbZipcode"), QStringLiteral("우편번호 부여"), next(96), 96);
    auto *gubun = button(QStringLiteral("sbGubun"), QStringLiteral("집배코드 생성"), next(96), 96);
    gubun->setToolTip(kDeliveryHint);
    auto *print = button(QStringLiteral("sbPrint"), QStringLiteral("라벨인쇄"), next(72), 72);
    sbModify_ = button(QStringLiteral("sbModify"), QStringLiteral("주소정제"), next(72), 72);
    sbAdjustAddr_ = button(QStringLiteral("sbAdjustAddr"), viewButtonCaption(View::Compact), 0, 78);
    sbClose_ = button(QStringLiteral("sbClose"), QStringLiteral("닫기"), 0, 56);
    btnJusoAttention_ = button(QStringLiteral("btnJusoAttention"), QStringLiteral("주소구성요소 ⓘ"), 0, 110);
    btnPasteModifyJuso_ = button(QStringLiteral("btnPasteModifyJuso"), QStringLiteral("수정주소 일괄적용"), 0, 120);
    for (QPushButton *b : {btnJusoAttention_, btnPasteModifyJuso_}) {
        b->setGeometry(0, kTabButtonTop, b->width(), kTabButtonHeight);
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
    }
    const std::pair<QPushButton *, QKeySequence> keys[] = {
        {open, kOpenKey}, {save, kSaveKey}, {print, kPrintKey}, {zipcode, kAssignKey}};
    for (const auto &[b, key] : keys) {
        // A click at once (a button's own shortcut clicks it only after its pressed look).
        auto *shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, b, &QAbstractButton::click);
        // The tooltip appends the platform's text for the shortcut, in parentheses.
        b->setToolTip(b->text() + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + QLatin1Char(')'));
    }
    btnPasteModifyJuso_->setToolTip(
        QStringLiteral("수정주소가 있는 줄마다 그 주소를 주소1로 받아들입니다. 한 줄만 받아들이려면 수정주소를 두 번 누르십시오."));
    // Tab goes through the toolbar from left to right, then into the grid of the tab shown.
    QWidget *order[] = {open, save, zipcode, gubun, print, sbModify_, btnPasteModifyJuso_, btnJusoAttention_,
                        sbAdjustAddr_, sbClose_, tabs_};
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
    connect(open, &QPushButton::clicked, this, [this] { runHook(actions_.openFile); });
    connect(save, &QPushButton::clicked, this, [this] { runHook(actions_.saveFile); });
    connect(zipcode, &QPushButton::clicked, this, [this] { runHook(actions_.assignPostcodes); });
    connect(gubun, &QPushButton::clicked, this, [this] { runHook(actions_.makeDeliveryCodes); });
    // Printing goes through printLabels for its empty-list check instead of through runHook.
    connect(print, &QPushButton::clicked, this, &TfrmAddr::printLabels);
    connect(sbModify_, &QPushButton::clicked, this, [this] { runHook(actions_.cleanUp); });
    connect(btnPasteModifyJuso_, &QPushButton::clicked, this, [this] { runHook(actions_.applyProposals); });
    connect(sbAdjustAddr_, &QPushButton::clicked, this, &TfrmAddr::toggleView);
    connect(sbClose_, &QPushButton::clicked, this, &TfrmAddr::closeWorkbench);
    connect(btnJusoAttention_, &QPushButton::clicked, this, &TfrmAddr::openJuso);
}

// Only the address grid feeds userActed to recordChanges and Ctrl+Z to undo, so the failure grid
// records no undo steps here.
QWidget *TfrmAddr::buildAddressPage() {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("pagGridAddr"));
    gridAddr_ = new GridView(addrModel_, QStringLiteral("gridAddr"), page);
    connectGrid(gridAddr_);
    connect(gridAddr_, &GridView::userActed, &addresses_, &AddressTable::recordChanges);
    connect(gridAddr_, &GridView::undoRequested, &addresses_, [this] { addresses_.undo(); });
    stTotalCnt_ = counter(QStringLiteral("stTotalCnt"), page);
    stSuccCnt_ = counter(QStringLiteral("stSuccCnt"), page);
    stFailCnt_ = counter(QStringLiteral("stFailCnt"), page);
    auto *counts = new QHBoxLayout;
    counts->addStretch();
    counts->addWidget(label(QStringLiteral("총  :"), page));
    counts->addWidget(stTotalCnt_);
    counts->addWidget(label(QStringLiteral("건,"), page));
    counts->addWidget(label(QStringLiteral("성공  :"), page));
    counts->addWidget(stSuccCnt_);
    counts->addWidget(label(QStringLiteral("건,"), page));
    counts->addWidget(label(QStringLiteral("실패  :"), page));
    counts->addWidget(stFailCnt_);
    counts->addWidget(label(QStringLiteral("건"), page));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(gridAddr_, 1);
    layout->addLayout(counts);
    return page;
}

QWidget *TfrmAddr::buildFailurePage() {
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("pagErrorAddr"));
    gridError_ = new GridView(errorModel_, QStringLiteral("gridError"), page);
    connectGrid(gridError_);
    connect(gridError_, &GridView::cellDoubleClicked, this, [this](CellPos c) {
        if (actions_.failureCellDoubleClicked) actions_.failureCellDoubleClicked(*this, c.row, c.column);
    });
    connect(gridError_, &GridView::listMarkClicked, this, [this](CellPos c) {
        if (actions_.proposalListRequested) actions_.proposalListRequested(*this, c.row);
    });
    // A double-click on a failure row's number shows that row of the address list.
    connect(gridError_->verticalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int modelRow) {
        // With the hook set, the hook gets the row and kErrSeq. Without it, the failure row is
        // mapped through addressRow, and that address row is shown.
        if (actions_.failureCellDoubleClicked)
            actions_.failureCellDoubleClicked(*this, modelRow + 1, rows::kErrSeq);
        else
            showAddressRow(failures_.addressRow(modelRow + 1));
    });
    auto *types = new QGridLayout;
    // Eight failure types, each shown as a counter named stFailCnt1..stFailCnt8 followed by the
    // type's caption.
    for (int k = 0; k < 8; ++k) {
        stTypeCnt_[size_t(k)] = counter(QStringLiteral("stFailCnt%1").arg(k + 1), page);
        types->addWidget(label(QStringLiteral("유형%1 :").arg(k + 1), page), k, 0);
        types->addWidget(stTypeCnt_[size_t(k)], k, 1);
        types->addWidget(label(QStringLiteral("건"), page), k, 2);
        types->addWidget(label(assign::failureTypeCaption(k + 1), page), k, 3);
    }
    types->setVerticalSpacing(0);
    types->setColumnStretch(3, 1);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(gridError_, 1);
    layout->addLayout(types);
    return page;
}

// addressEnterHandler returns false when no search hook is set, so GridView then moves on as it
// does for any other Enter.
void TfrmAddr::connectGrid(GridView *grid) {
    connect(grid, &GridView::clicked, this, &TfrmAddr::closeCandidatePopup);
    connect(grid, &GridView::findRequested, this, &TfrmAddr::openFind);
    connect(grid, &GridView::replaceRequested, this, &TfrmAddr::openReplace);
    connect(grid, &GridView::rowLimitReached, this,
            [this] { notifier_.information(QString(), kRowLimitText); });
    grid->addressEnterHandler = [this](int row) {
        if (!actions_.searchAddressInGrid) return false;
        actions_.searchAddressInGrid(*this, row);
        return true;
    };
}

void TfrmAddr::runHook(const std::function<void(TfrmAddr &)> &hook) {
    if (hook) hook(*this);
    else notifier_.information(kAlertCaption, kNotReadyText);
}

// Only Failure mode picks gridError_, and every other mode picks the address grid.
GridView *TfrmAddr::currentGrid() const { return mode_ == WorkMode::Failure ? gridError_ : gridAddr_; }

QString TfrmAddr::gridModeText() const { return lbGridMode_->text(); }

// CleanUp leaves the mode label unchanged, so gridModeText keeps the text of the mode before it.
void TfrmAddr::setWorkMode(WorkMode mode) {
    mode_ = mode;
    if (mode != WorkMode::CleanUp) lbGridMode_->setText(assign::gridModeText(mode));
}

void TfrmAddr::showAddressTab() { tabs_->setCurrentIndex(0); }
void TfrmAddr::showFailureTab() { tabs_->setCurrentIndex(1); }

// Rows outside 1..rowCount are ignored. The current column is kept.
void TfrmAddr::showAddressRow(int row) {
    if (row < 1 || row > addresses_.rowCount()) return;
    showAddressTab();
    gridAddr_->setCurrentCell({row, gridAddr_->currentCell().column});
    gridAddr_->setFocus();
}

// Created on first use. When the popup reports Escape, focus goes back to the grid of the current
// mode.
CandidatePopup *TfrmAddr::candidatePopup() {
    if (!popup_) {
        popup_ = new CandidatePopup(this);
        connect(popup_, &CandidatePopup::escaped, this, [this] { currentGrid()->setFocus(); });
    }
    return popup_;
}

void TfrmAddr::closeCandidatePopup() {
    if (popup_) popup_->dismiss();
}

bool TfrmAddr::isCandidatePopupOpen() const { return popup_ && popup_->isOpen(); }

// cell.row is 1-based and cell.column is the model column. The viewport rectangle is mapped into
// this window's coordinates.
QRect TfrmAddr::cellRect(GridView *grid, CellPos cell) const {
    const QRect inViewport = grid->visualRect(grid->model()->index(cell.row - 1, cell.column));
    return QRect(grid->viewport()->mapTo(this, inViewport.topLeft()), inViewport.size());
}

// Index 1 is the failure tab, and every other index means Address mode. The popup closes before
// the mode changes.
void TfrmAddr::onTabChanged(int index) {
    closeCandidatePopup();
    const bool failure = index == 1;
    setWorkMode(failure ? WorkMode::Failure : WorkMode::Address);
    sbModify_->setVisible(failure);
    btnPasteModifyJuso_->setVisible(failure);
    status_->setResting(failure ? kProposalHint : kAddressTabHint);
    currentGrid()->setFocus();
}

// Aligns the buttons from the right edge. At width 1000, sbClose_ goes to 943 and sbAdjustAddr_ to
// 864, and on the tab row btnJusoAttention_ goes to 887 and btnPasteModifyJuso_ to 765. raise
// keeps the tab-row buttons above tabs_, which overlaps them.
void TfrmAddr::placeRightButtons(int width) {
    sbClose_->move(width - sbClose_->width() - 1, kToolbarTop);
    sbAdjustAddr_->move(width - sbClose_->width() - sbAdjustAddr_->width() - 2, kToolbarTop);
    btnJusoAttention_->move(width - btnJusoAttention_->width() - 3, kTabButtonTop);
    btnPasteModifyJuso_->move(width - btnJusoAttention_->width() - btnPasteModifyJuso_->width() - 5,
                              kTabButtonTop);
    for (QWidget *w : {static_cast<QWidget *>(btnJusoAttention_), static_cast<QWidget *>(btnPasteModifyJuso_)})
        w->raise();
}

void TfrmAddr::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    tabs_->setGeometry(0, kTabsTop, width(), height() - kTabsTop - kStatusHeight);
    status_->setGeometry(6, height() - kStatusHeight, width() - 12, kStatusHeight);
    placeRightButtons(width());
}

// Both grids take the new widths, and the window's width follows the view. viewChanged carries
// true for Large.
void TfrmAddr::setView(View view) {
    closeCandidatePopup();
    view_ = view;
    gridAddr_->applyWidths(view);
    gridError_->applyWidths(view);
    sbAdjustAddr_->setText(viewButtonCaption(view));
    resize(workbenchWidth(view), height());
    emit viewChanged(view == View::Large);
}

void TfrmAddr::toggleView() { setView(view_ == View::Compact ? View::Large : View::Compact); }

// Cancel leaves everything open. After emptying, the view is returned to compact directly rather
// than through setView, so no viewChanged is emitted before closeRequested.
void TfrmAddr::closeWorkbench() {
    closeCandidatePopup();
    if (!mayEmptyLists()) return;
    emptyLists();
    hide();
    if (view_ != View::Compact) {
        view_ = View::Compact;
        gridAddr_->applyWidths(view_);
        gridError_->applyWidths(view_);
        sbAdjustAddr_->setText(viewButtonCaption(view_));
        resize(workbenchWidth(view_), height());
    }
    emit closeRequested();
}

void TfrmAddr::showCounts(const assign::ResultCounts &counts) {
    stTotalCnt_->setText(QString::number(counts.total));
    stSuccCnt_->setText(QString::number(counts.succeeded));
    stFailCnt_->setText(QString::number(counts.failed));
    // counts.types[k] is the count of failure type k+1.
    for (size_t k = 0; k < 8; ++k) stTypeCnt_[k]->setText(QString::number(counts.types[k]));
}

void TfrmAddr::blankCounters() {
    for (QLabel *l : {stTotalCnt_, stSuccCnt_, stFailCnt_}) l->clear();
    for (QLabel *l : stTypeCnt_) l->clear();
}

void TfrmAddr::pasteLookupRows(const QList<std::pair<QString, QString>> &rows) {
    addresses_.putLookupRows(rows);
}

// An empty list warns instead of printing. The hook receives lastDataRow.
void TfrmAddr::printLabels() {
    if (addresses_.rowCount() < 1) {
        notifier_.warning(kAlertCaption, kNothingToPrint);
        return;
    }
    const int last = addresses_.lastDataRow();
    if (actions_.printLabels) actions_.printLabels(*this, last);
    else notifier_.information(kAlertCaption, kNotReadyText);
}

// Centre of the window in global coordinates, where the dialogs open.
QPoint TfrmAddr::dialogPlace() const { return mapToGlobal(QPoint(width() / 2, height() / 2)); }

void TfrmAddr::openFind() {
    if (!find_) find_ = new TfrmFind(notifier_, this);
    find_->openOn(currentGrid(), dialogPlace());
}

// The replace dialog is created once and always works on gridAddr_, whichever tab is shown.
void TfrmAddr::openReplace() {
    if (!replace_) replace_ = new TfrmReplace(notifier_, gridAddr_, this);
    replace_->openAt(dialogPlace());
}

void TfrmAddr::openJuso() {
    if (!juso_) juso_ = new TfrmJuso(notifier_, this);
    juso_->show();
    juso_->raise();
}

// No data rows means no question is asked. After Yes, saveOnClose decides whether closing goes on.
// Without it, saveFile runs through runHook and closing goes on whatever it did.
bool TfrmAddr::mayEmptyLists() {
    if (addresses_.lastDataRow() < 1) return true;
    switch (notifier_.questionWithCancel(kAlertCaption, kCloseQuestion)) {
        case Notifier::Answer::Cancel: return false;
        case Notifier::Answer::No: return true;
        case Notifier::Answer::Yes: break;
    }
    if (actions_.saveOnClose) return actions_.saveOnClose(*this);
    runHook(actions_.saveFile);
    return true;
}

// Clears columns 1..kPhone2 of every row, resets the row count to kNewWorkbenchRows, resets the
// failure table and blanks the counters.
void TfrmAddr::emptyLists() {
    addresses_.clearCells({1, 1, addresses_.rowCount(), rows::kPhone2});
    addresses_.setRowCount(kNewWorkbenchRows);
    failures_.reset();
    blankCounters();
}

// Asks the same question as closeWorkbench, and Cancel ignores the close. This path neither resets
// the view nor emits closeRequested.
void TfrmAddr::closeEvent(QCloseEvent *event) {
    if (!mayEmptyLists()) {
        event->ignore();
        return;
    }
    emptyLists();
    event->accept();
}

#include "moc_uAddr.cpp"
