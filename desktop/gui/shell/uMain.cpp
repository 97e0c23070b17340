/*
 * Main window: a search column on the left and, when opened, the address workbench on the right,
 * laid out at fixed pixel coordinates designed for an 825-pixel-tall window. search() runs the
 * lookup on the search box's text and fills the result grid, the typo proposals and the lot
 * addresses, replacing the menu tiles with the result panel. Opening the workbench widens the
 * window and lifts its width limit; giveSpaceBack() hides the workbench and pins the window to the
 * search column's width again. Each resize calls placeForSize(), which shifts and stretches the
 * panels by the window's difference from the design height. The window height and workbench width
 * are stored through `remembered` when a settings file is set.
 */
#include "gui/shell/uMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QShortcut>
#include <QUrl>

#include <tuple>

#include "gui/common/StatusLine.h"
#include "gui/common/WaitCursor.h"
#include "logic/lookup/AreaTables.h"
#include "logic/base/DataModule.h"
#include "logic/base/Notifier.h"
#include "logic/datacheck/DataFolderChoice.h"
#include "gui/common/PictureLabel.h"
#include "logic/lookup/QueryAnalysis.h"
#include "gui/lookup/ProposalList.h"
#include "gui/lookup/ResultGrid.h"
#include "logic/lookup/LookUp.h"
#include "logic/lookup/LotAddress.h"
#include "logic/lookup/SearchQuery.h"
#include "logic/lookup/SearchContext.h"  // kDbErrorCaption
#include "logic/lookup/TypoProposals.h"
#include "gui/lookup/SearchBox.h"
#include "gui/bulk/uBulkOpen.h"
#include "gui/workbench/GridView.h"
#include "gui/workbench/uAddr.h"
#include "logic/base/Remembered.h"

namespace {

// Design sizes in pixels for the 825-pixel-tall layout; placeForSize() adjusts the heights by the
// window's difference from kWindowHeight.
constexpr int kLookupWidth = 540;
constexpr int kTopBandHeight = 65;
constexpr int kSearchPanelHeight = 153;
constexpr int kWindowHeight = 825;
constexpr int kBottomBandHeight = 45;
// The workbench panel's place in the narrow view, starting at x 542 just right of the 540-pixel
// search column.
const QRect kAddrPanel(542, 59, 720, 690);
// The help section on real data.
const QString kRealDataSection = QStringLiteral("real-data");
// The link's target only names the help section; linkActivated opens the help at it instead of
// following the link.
const QString kSampleNotice = QStringLiteral("예시 자료로 찾는 중입니다 · <a href=\"#%1\">실제 자료 쓰는 법</a>")
                                  .arg(kRealDataSection);
const QString kDataFolderLink = QStringLiteral("<a href=\"#folder\">데이터 폴더…</a>");
const QString kChooseDataFolderCaption = QStringLiteral("데이터 폴더 고르기 (ZipDB와 db가 든 폴더)");

// Links are clickable by mouse or keyboard; QLabel does not open external links by default, so
// each use connects linkActivated itself.
QLabel *linkLabel(const QString &name, const QString &text, QWidget *parent, const QRect &place) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    QFont small(QStringLiteral("NanumGothic"));
    small.setPixelSize(12);
    label->setFont(small);
    return label;
}
constexpr int kLargeWorkbenchWidth = 1265;
// Room kept for the window frame and title bar when the window is fitted to a screen.
constexpr int kFrameAllowance = 40;
// The lowest menu picture stays whole down to this height.
constexpr int kMinWindowHeight = 664;
// The road-site picture's top inside the menu panel; placeForSize() lifts it by up to 41 pixels
// when the window is shorter.
constexpr int kRoadPictureTop = 407;
// The narrowest workbench panel: the toolbar's buttons side by side.
constexpr int kMinAddrPanelWidth = 640;
// Keys in the remembered window section: the main window's height and, stored only while the
// workbench is open, its width.
const QString kMainHeightKey = QStringLiteral("MAIN_HEIGHT");
const QString kWorkbenchWidthKey = QStringLiteral("WORKBENCH_WIDTH");

QWidget *panel(const QString &name, QWidget *parent, const QRect &place) {
    auto *w = new QWidget(parent);
    w->setObjectName(name);
    w->setGeometry(place);
    return w;
}

// A fixed US English locale gives comma thousands separators whatever the system locale: 150000
// becomes "150,000 건".
QString countText(qsizetype n) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(qlonglong(n)) + QStringLiteral(" 건");
}

}  // namespace

// Build order matters: the menu panel must exist before the shortcut loop below looks up its
// tiles, and setLookupOnlyWidth() pins the width before the window is resized to 546 by 825.
TfrmMain::TfrmMain(TdmMain &dm, const AreaNameTable &areas, Notifier &notifier, QWidget *parent)
    : QWidget(parent), dm_(dm), areas_(areas), notifier_(notifier) {
    setObjectName(QStringLiteral("frmMain"));
    setFont(QFont(QStringLiteral("NanumGothic"), 10));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    buildBands();
    auto *lookup = panel(QStringLiteral("pnlMain"), this, QRect(0, 66, kLookupWidth, 674));
    lookupPanel_ = lookup;
    buildSearchPanel(lookup);
    buildMenuPanel(lookup);
    buildResultPanel();
    buildRoadGuide();
    pnlAddr_ = panel(QStringLiteral("pnlAddr"), this, kAddrPanel);
    pnlAddr_->hide();
    setLookupOnlyWidth();
    resize(kLookupWidth + 6, kWindowHeight);
    // Centred on its screen for now; exec() centres it again after fitToScreen().
    if (const QScreen *s = screen()) move(s->availableGeometry().center() - rect().center());
    // The panel holds the focus at start, so the search box shows its guide text.
    lookupPanel_->setFocusPolicy(Qt::ClickFocus);
    lookupPanel_->setFocus();
    // F1 opens the help from every window of the program.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setObjectName(QStringLiteral("scHelp"));
    help->setContext(Qt::ApplicationShortcut);
    connect(help, &QShortcut::activated, this, &TfrmMain::openHelp);
    // Ctrl+1 and Ctrl+2 open the two tiles of list work.
    const std::tuple<const char *, QString, QKeySequence, void (TfrmMain::*)()> tiles[] = {
        {"imgMenuAddr", QStringLiteral("주소록 작업"), kWorkbenchKey, &TfrmMain::openWorkbench},
        {"imgMenuBulkAddr", QStringLiteral("대량 주소 작업"), kBulkKey, &TfrmMain::openBulk}};
    // Each tile gets a shortcut and a tooltip of its caption and key in the platform's own key
    // text.
    for (const auto &[name, caption, key, slot] : tiles) {
        auto *shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, slot);
        menuPanel_->findChild<QWidget *>(QString::fromLatin1(name))
            ->setToolTip(caption + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + QLatin1Char(')'));
    }
    // The down key leaves the search box for the grid only while results are shown.
    connect(editSearch_, &SearchBox::downPressed, this, [this] {
        if (resultPanel_->isVisible()) grid_->enterFromSearchBox();
    });
}

void TfrmMain::fitToScreen(const QSize &available) {
    available_ = available;
    // Default height: the screen's available height minus the frame allowance, kept between 664
    // and 825. Example: 700 available gives 660, raised to 664; 1000 gives 960, lowered to 825.
    int height = qBound(kMinWindowHeight, available.height() - kFrameAllowance, kWindowHeight);
    if (!remembered::file().isEmpty()) {
        bool ok = false;
        const int kept = remembered::value(remembered::kWindowSection, kMainHeightKey).toInt(&ok);
        // A remembered height may exceed 825 but not the screen: with 1000 available, a kept 900
        // stays 900 and a kept 1200 becomes 960.
        if (ok) height = qBound(kMinWindowHeight, kept, qMax(kMinWindowHeight, available.height() - kFrameAllowance));
    }
    // Only the height is fitted; the width stays as the lookup-only limits or the workbench set
    // it.
    resize(width(), height);
}

void TfrmMain::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    placeForSize();
}

void TfrmMain::placeForSize() {
    // Example: a 764-pixel window gives a shrink of 61, so the lookup panel becomes 613 tall, the
    // result panel 451, the grid 353 and the back-to-menu button sits at y 406.
    const int shrink = kWindowHeight - height();  // below 0 when the window is taller
    lookupPanel_->resize(kLookupWidth, 674 - shrink);
    // The road picture rises at most 41 pixels and never drops below its design place when the
    // window is taller.
    road_->move(road_->x(), kRoadPictureTop - qBound(0, shrink, 41));  // into the gap below the help pictures
    resultPanel_->resize(kLookupWidth, 512 - shrink);
    grid_->resize(grid_->width(), 414 - shrink);
    openMenu_->move(openMenu_->x(), 467 - shrink);
    status_->move(status_->x(), openMenu_->y());
    const int wide = workbenchOpen() ? width() : 0;
    // The top and bottom bands span the whole window only while the workbench is open.
    setBands(wide, wide > 0);
    bottomBand_->move(0, height() - kBottomBandHeight);
    const int menuBottom = lookupPanel_->y() + menuPanel_->y() + road_->y() + road_->height();
    // The bottom band is hidden where it would cover the road picture. At height 664 the shrink is
    // 161, the picture rises to 366, the menu bottom is 66+152+366+80 = 664 and the band's top 619
    // is above it, so the band hides; at 825 its top 780 is below 705.
    bottomBand_->setVisible(workbenchLarge_ || bottomBand_->y() >= menuBottom);
    if (!workbenchOpen()) return;
    // Width added since the workbench opened goes to the workbench panel; the large view starts
    // the panel at x 0 with 1265 pixels.
    const int growth = width() - openedWidth_;
    const int left = workbenchLarge_ ? 0 : kAddrPanel.left();
    const int panelWidth = (workbenchLarge_ ? kLargeWorkbenchWidth : kAddrPanel.width()) + growth;
    pnlAddr_->setGeometry(left, kAddrPanel.top(), panelWidth, kAddrPanel.height() - shrink);
    workbench_->setGeometry(0, 0, pnlAddr_->width(), pnlAddr_->height());
}

// A workbench that exists but whose panel was hidden by giveSpaceBack() counts as closed.
bool TfrmMain::workbenchOpen() const { return workbench_ && pnlAddr_->isVisibleTo(this); }

void TfrmMain::rememberSize() {
    // Nothing is stored without a settings file or while maximized, so a maximized size is never
    // remembered.
    if (remembered::file().isEmpty() || isMaximized()) return;
    remembered::setValue(remembered::kWindowSection, kMainHeightKey, QString::number(height()));
    if (workbenchOpen()) remembered::setValue(remembered::kWindowSection, kWorkbenchWidthKey, QString::number(width()));
}

// search() also returns early once `dataAvailable_` is false, so Enter in the search box does
// nothing.
void TfrmMain::showDataUnavailable(const QString &reason) {
    dataAvailable_ = false;
    editSearch_->setEnabled(false);
    findChild<QWidget *>(QStringLiteral("btnSearch"))->setEnabled(false);
    auto *label = new QLabel(menuPanel_);
    label->setObjectName(QStringLiteral("lblDataError"));
    QString why = reason;
    // Messages written for message boxes break lines with \r; the label needs \n.
    why.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    label->setText(kDataUnavailable + QStringLiteral("\n\n") + why);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("QLabel#lblDataError { background: #FFF4F4; border: 2px solid #C00000; "
                                        "color: #600000; padding: 10px; }"));
    // Placed over both upper menu tiles (440 wide from x 42) and raised above them.
    label->setGeometry(42, 13, 440, 175);
    label->raise();
    label->show();
}

PictureLabel *TfrmMain::picture(const QString &name, const QString &file, const QString &fallback,
                                QWidget *parent, const QRect &place) {
    // The picture is read from the ":/img/" resources; the fallback text is handed to PictureLabel
    // with it.
    auto *p = new PictureLabel(name, QStringLiteral(":/img/") + file, fallback, parent);
    p->setGeometry(place);
    p->setCursor(Qt::PointingHandCursor);
    // Pictures act as buttons: a pointing hand and keyboard focus, removed again for the band
    // pictures below.
    p->setFocusPolicy(Qt::StrongFocus);
    return p;
}

// The bands start narrow: the top one 540 wide and the bottom one 546, the lookup-only window
// width; setBands() widens them.
void TfrmMain::buildBands() {
    topBand_ = panel(QStringLiteral("plMenu"), this, QRect(0, 0, kLookupWidth, kTopBandHeight));
    imgTop_ = picture(QStringLiteral("imgTop"), QStringLiteral("header.svg"), QStringLiteral("우편번호(주소) 찾기"),
                      topBand_, topBand_->rect());
    imgTop_->setCursor(Qt::ArrowCursor);
    imgTop_->setFocusPolicy(Qt::NoFocus);
    bottomBand_ = panel(QStringLiteral("plBottom"), this,
                        QRect(0, kWindowHeight - kBottomBandHeight, kLookupWidth + 6, kBottomBandHeight));
    imgBottom_ = picture(QStringLiteral("imgBottom"), QStringLiteral("footer.svg"), QString(), bottomBand_,
                         bottomBand_->rect());
    imgBottom_->setCursor(Qt::ArrowCursor);
    imgBottom_->setFocusPolicy(Qt::NoFocus);
}

void TfrmMain::buildSearchPanel(QWidget *lookup) {
    auto *search = panel(QStringLiteral("pnSearch"), lookup, QRect(0, 0, kLookupWidth, kSearchPanelHeight));
    auto *frame = new QFrame(search);
    frame->setObjectName(QStringLiteral("Shape1"));
    frame->setGeometry(48, 54, 353, 60);
    frame->setStyleSheet(QStringLiteral("QFrame#Shape1 { border: 3px solid red; background: white; }"));
    // The search box sits inside the red frame, 7 pixels in from its left edge and at its top.
    editSearch_ = new SearchBox(55, frame->y(), 332, search);
    connect(editSearch_, &QLineEdit::returnPressed, this, &TfrmMain::search);
    auto *button = picture(QStringLiteral("btnSearch"), QStringLiteral("search.svg"), QStringLiteral("검색"), search,
                           QRect(391, 54, 84, 60));
    connect(button, &PictureLabel::clicked, this, &TfrmMain::search);
    auto *help = picture(QStringLiteral("imgViewSearchHelp"), QStringLiteral("search_help.svg"),
                         QStringLiteral("도로명주소 검색 방법 보기"), search, QRect(137, 126, 248, 21));
    connect(help, &PictureLabel::clicked, this, &TfrmMain::toggleRoadGuide);
    // Top right of the search panel, right-aligned; the same row holds the sample notice on its
    // left.
    auto *folder = linkLabel(QStringLiteral("lblDataFolder"), kDataFolderLink, search, QRect(385, 22, 90, 22));
    folder->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(folder, &QLabel::linkActivated, this, &TfrmMain::chooseDataFolder);
}

void TfrmMain::showSampleNotice() {
    // The search panel is found by its object name, so buildSearchPanel() must have run.
    auto *search = findChild<QWidget *>(QStringLiteral("pnSearch"));
    auto *notice = linkLabel(QStringLiteral("lblSampleData"), kSampleNotice, search, QRect(48, 22, 335, 22));
    notice->setStyleSheet(QStringLiteral("QLabel#lblSampleData { color: #7A4B00; }"));
    connect(notice, &QLabel::linkActivated, this, [this] { openHelpAt(kRealDataSection); });
    notice->show();
}

void TfrmMain::chooseDataFolder() {
    // The dialog starts in the current data folder; cancelling returns an empty string and nothing
    // happens.
    const QString folder = QFileDialog::getExistingDirectory(this, kChooseDataFolderCaption, dm_.dataDir());
    if (folder.isEmpty()) return;
    const DataFolderChoice choice = ChooseDataFolder(dm_.state.ProgramDir, folder);
    // ChooseDataFolder decides and words the outcome: a stored choice is reported as information,
    // a refused one as a warning.
    if (choice.stored) notifier_.information(QString(), choice.message);
    else notifier_.warning(QString(), choice.message);
}

void TfrmMain::buildMenuPanel(QWidget *lookup) {
    // Sits below the search panel in the lookup column: two rows of 220 by 175 tiles, then the
    // road picture.
    menuPanel_ = panel(QStringLiteral("plKESTRION"), lookup, QRect(0, 152, kLookupWidth, 522));
    auto *addr = picture(QStringLiteral("imgMenuAddr"), QStringLiteral("menu_workbench.svg"),
                         QStringLiteral("주소록 정리"), menuPanel_, QRect(42, 13, 220, 175));
    auto *bulk = picture(QStringLiteral("imgMenuBulkAddr"), QStringLiteral("menu_bulk.svg"),
                         QStringLiteral("대량 주소 변환"), menuPanel_, QRect(262, 13, 220, 175));
    connect(addr, &PictureLabel::clicked, this, &TfrmMain::openWorkbench);
    connect(bulk, &PictureLabel::clicked, this, &TfrmMain::openBulk);
    auto *help = picture(QStringLiteral("imgMenuHelp"), QStringLiteral("menu_help.svg"), QStringLiteral("도움말"),
                         menuPanel_, QRect(42, 189, 220, 175));
    connect(help, &PictureLabel::clicked, this, &TfrmMain::openHelp);
    auto *maker = picture(QStringLiteral("imgMenuMakerSite"), QStringLiteral("menu_maker.svg"),
                          QStringLiteral("제작사 홈페이지"), menuPanel_, QRect(262, 189, 220, 175));
    connect(maker, &PictureLabel::clicked, this, &TfrmMain::openMakerSite);
    road_ = picture(QStringLiteral("imgMenuRoadGuideSite"), QStringLiteral("menu_road.svg"),
                    QStringLiteral("도로명주소 안내 사이트"), menuPanel_, QRect(42, kRoadPictureTop, 440, 80));
    connect(road_, &PictureLabel::clicked, this, &TfrmMain::openRoadAddressSite);
}

void TfrmMain::buildResultPanel() {
    // A child of the window, not of the lookup column: at y 218 (66 + 152) it covers the menu
    // tiles' place.
    resultPanel_ = panel(QStringLiteral("pnlGrid"), this, QRect(0, 218, kLookupWidth, 512));
    resultPanel_->hide();
    QFont bold(QStringLiteral("NanumGothic"));
    bold.setPixelSize(16);
    bold.setBold(true);
    auto *heading = new QLabel(QStringLiteral("검색결과 "), resultPanel_);
    heading->setObjectName(QStringLiteral("lblResult"));
    heading->setGeometry(12, 9, 80, 24);
    count_ = new QLabel(QStringLiteral("0 건"), resultPanel_);
    count_->setObjectName(QStringLiteral("lblResultCnt"));
    count_->setGeometry(92, 9, 200, 24);
    for (QLabel *l : {heading, count_}) l->setFont(bold);
    auto *paste = picture(QStringLiteral("imgAddrPaste"), QStringLiteral("addr_paste.svg"),
                          QStringLiteral("주소록에 붙이기"), resultPanel_, QRect(354, 9, 105, 24));
    connect(paste, &PictureLabel::clicked, this, &TfrmMain::pasteResultsToWorkbench);
    auto *english = picture(QStringLiteral("imgEngView"), QStringLiteral("eng_view.svg"), QStringLiteral("영문보기"),
                            resultPanel_, QRect(461, 9, 70, 24));
    grid_ = new ResultGrid(resultPanel_);
    grid_->setGeometry(10, 43, 520, 414);
    connect(english, &PictureLabel::clicked, grid_, &ResultGrid::toggleEnglishLine);
    proposals_ = new ProposalList(resultPanel_);
    proposals_->setGeometry(20, 80, 500, 220);
    // Choosing a proposal puts it in the search box and searches again.
    connect(proposals_, &ProposalList::chosen, this, [this](const QString &address) {
        editSearch_->setText(address);
        search();
    });
    openMenu_ = picture(QStringLiteral("imgOpenMenu"), QStringLiteral("open_menu.svg"), QStringLiteral("처음 메뉴로"),
                        resultPanel_, QRect(190, 467, 136, 43));
    connect(openMenu_, &PictureLabel::clicked, this, &TfrmMain::showMenu);
    status_ = new StatusLine(QStringLiteral("lbStatus"), resultPanel_);
    status_->setGeometry(336, 467, 194, 43);
    // The copy note is shown in the status line at the bottom of the result panel.
    connect(grid_, &ResultGrid::copied, status_, [this] { status_->showNote(kCopiedNote); });
}

void TfrmMain::buildRoadGuide() {
    roadGuide_ = panel(QStringLiteral("pnlJusoGuide"), this, QRect(0, 0, 509, 160));
    roadGuide_->hide();
    auto *guide = picture(QStringLiteral("imgJusoGuide"), QStringLiteral("road_guide.svg"),
                          QStringLiteral("도로명 + 건물번호로 검색하세요. 예) ") + kSearchExample, roadGuide_,
                          roadGuide_->rect());
    connect(guide, &PictureLabel::clicked, roadGuide_, &QWidget::hide);
}

void TfrmMain::toggleRoadGuide() {
    if (roadGuide_->isVisible()) {
        roadGuide_->hide();
        return;
    }
    // Placed 15 pixels right of the lookup column's left edge, just below the search panel at y
    // 218 (65 + 153).
    roadGuide_->move(findChild<QWidget *>(QStringLiteral("pnlMain"))->x() + 15, kTopBandHeight + kSearchPanelHeight);
    roadGuide_->raise();
    roadGuide_->show();
}

void TfrmMain::showResultPanel() {
    menuPanel_->hide();
    // Moved back to y 218 each time it is shown.
    resultPanel_->move(0, 218);
    resultPanel_->show();
}

void TfrmMain::showNoResult() {
    grid_->showNoResult();
    showResultPanel();
}

void TfrmMain::showMenu() {
    // `searchDone_` false keeps the result panel hidden when giveSpaceBack() or the large view
    // toggles it.
    proposals_->showProposals({});
    resultPanel_->hide();
    menuPanel_->show();
    searchDone_ = false;
}

void TfrmMain::showRows(const QList<ResultRow> &rows) {
    if (rows.isEmpty()) {
        showNoResult();
        return;
    }
    grid_->fill(rows);
    count_->setText(countText(rows.size()));
    showResultPanel();
}

void TfrmMain::search() {
    if (!dataAvailable_) return;
    searchDone_ = true;
    roadGuide_->hide();
    proposals_->showProposals({});
    const QString text = editSearch_->text();
    // An empty query clears the grid and count, shows the no-result view, then warns; no lookup
    // runs.
    if (text.isEmpty()) {
        grid_->clearRows();
        count_->setText(countText(0));
        showNoResult();
        notifier_.warning(kEmptyQueryCaption, kEmptyQueryText);
        return;
    }
    grid_->clearRows();
    count_->setText(countText(0));
    QList<ResultRow> rows;
    SearchQuery analysed;
    QList<TypoProposal> typos;
    try {
        // The wait cursor lives only in the try block; unwinding restores it before the database
        // error box is shown.
        WaitCursor wait;
        rows = LookUp({dm_, areas_, notifier_}, text, SearchMode::MainWindow, &analysed);
        // Typo proposals are looked up only when the search found nothing.
        if (rows.isEmpty()) typos = TypoProposals(dm_, text);
    } catch (const DbError &e) {
        notifier_.error(kDbErrorCaption, e.message());
    }
    // After a database error `rows` is empty, so the no-result view is shown.
    showRows(rows);
    proposals_->showProposals(typos);
    QStringList lots;
    // One lot address per result row, in the same order, worked out with the query as LookUp
    // analysed it.
    for (const ResultRow &row : rows) lots.append(lotAddress(row.address, analysed));
    grid_->setLotAddresses(lots);
}

void TfrmMain::openHelp() { openHelpAt(QString()); }

void TfrmMain::openHelpAt(const QString &anchor) {
    // Beside the program, or where an installed copy keeps it.
    QString path = dm_.state.ProgramDir + QStringLiteral("help/index.html");
    if (!QFileInfo(path).isFile())
        path = QDir::cleanPath(dm_.state.ProgramDir + QStringLiteral("../share/kestrion/help/index.html"));
    QUrl url = QUrl::fromLocalFile(path);
    if (!anchor.isEmpty()) url.setFragment(anchor);
    if (!QFileInfo(path).isFile() || !QDesktopServices::openUrl(url)) notifier_.information(QString(), kOpenFileFailed);
}

void TfrmMain::openUrl(const QUrl &url) {
    if (!QDesktopServices::openUrl(url)) notifier_.information(QString(), kOpenFileFailed);
}

void TfrmMain::openMakerSite() { openUrl(QUrl(QString::fromLatin1(kMakerSite))); }

void TfrmMain::openRoadAddressSite() { openUrl(QUrl(QString::fromLatin1(kRoadAddressSite))); }

// Wide bands take the given width and the wide artwork; narrow ones return to 540 and 546 with the
// plain artwork.
void TfrmMain::setBands(int width, bool wide) {
    topBand_->resize(wide ? width : kLookupWidth, kTopBandHeight);
    bottomBand_->resize(wide ? width : kLookupWidth + 6, kBottomBandHeight);
    imgTop_->resize(topBand_->size());
    imgBottom_->resize(bottomBand_->size());
    imgTop_->setResource(QStringLiteral(":/img/") + (wide ? QStringLiteral("header_wide.svg") : QStringLiteral("header.svg")));
    imgBottom_->setResource(QStringLiteral(":/img/") +
                            (wide ? QStringLiteral("footer_wide.svg") : QStringLiteral("footer.svg")));
}

void TfrmMain::openWorkbench() { openWorkbenchWidening(4); }

void TfrmMain::openWorkbenchWidening(int extra) {
    // An open workbench is left as it is. A hidden one from earlier is closed and deleted, so each
    // opening gets a fresh form.
    if (workbench_ && workbench_->isVisible()) return;
    workbenchLarge_ = false;
    if (workbench_) {
        workbench_->close();  // emptied by 닫기: nothing is asked
        delete workbench_;
    }
    pnlAddr_->setGeometry(kAddrPanel);
    workbench_ = new TfrmAddr(notifier_, workbenchActions_, pnlAddr_);
    workbench_->setGeometry(0, 0, pnlAddr_->width(), pnlAddr_->height());
    connect(workbench_, &TfrmAddr::closeRequested, this, &TfrmMain::giveSpaceBack);
    connect(workbench_, &TfrmAddr::viewChanged, this, &TfrmMain::setWorkbenchLarge);
    const int oldWidth = width();
    // The opening width is the panel, the search column, 6 pixels and `extra`: 720 + 540 + 6 + 4 =
    // 1270 from the menu tile, 1266 from pasting.
    openedWidth_ = pnlAddr_->width() + menuPanel_->width() + 6 + extra;
    int newWidth = openedWidth_;
    if (!remembered::file().isEmpty()) {
        bool ok = false;
        const int kept = remembered::value(remembered::kWindowSection, kWorkbenchWidthKey).toInt(&ok);
        const int widest = available_.isValid() ? available_.width() : kept;
        // A remembered width is kept between 80 pixels less than the opening width (the panel
        // shrunk to 640) and the screen's width; before fitToScreen() has run the kept width
        // itself is the upper limit.
        if (ok) newWidth = qBound(openedWidth_ - kAddrPanel.width() + kMinAddrPanelWidth, kept, qMax(widest, openedWidth_));
    }
    setMinimumWidth(openedWidth_ - kAddrPanel.width() + kMinAddrPanelWidth);
    setMaximumWidth(QWIDGETSIZE_MAX);
    pnlAddr_->show();
    workbench_->show();
    resize(newWidth, height());
    placeForSize();
    // The window grows equally to both sides: from 546 to 1270 it moves 362 pixels left.
    move(x() - (newWidth - oldWidth) / 2, y());
    pnlAddr_->raise();
    workbench_->gridAddr()->setFocus();
}

void TfrmMain::setLookupOnlyWidth() {
    // Pins the width to the search column plus 6 pixels and sets the shortest height the menu
    // pictures allow.
    setMinimumSize(kLookupWidth + 6, kMinWindowHeight);
    setMaximumWidth(kLookupWidth + 6);
}

void TfrmMain::openBulk() {
    // The dialog is created once, owned by the window, and reused modally on each opening.
    if (!bulk_) bulk_ = new TfrmBulkOpen(dm_, notifier_, this);
    bulk_->exec();
}

void TfrmMain::pasteResultsToWorkbench() {
    // Opens the workbench without the 4 extra pixels; when it is already open nothing is rebuilt
    // and the rows are pasted into it.
    openWorkbenchWidening(0);
    QList<std::pair<QString, QString>> rows;
    // Only result rows with a postcode are pasted, as postcode and address pairs.
    for (const ResultRow &r : grid_->rows())
        if (!r.postcode.isEmpty()) rows.append({r.postcode, r.address});
    workbench_->pasteLookupRows(rows);
}

void TfrmMain::giveSpaceBack() {
    // The size is stored before shrinking, while the workbench counts as open, so its width is
    // remembered.
    rememberSize();
    // A maximized or full-screen window returns to normal first so the narrow fixed width can take
    // effect.
    if (isMaximized() || isFullScreen()) showNormal();
    if (workbench_) workbench_->hide();
    workbenchLarge_ = false;
    const int oldWidth = width();
    const int newWidth = menuPanel_->width() + 6;
    setLookupOnlyWidth();
    resize(newWidth, height());
    // Moved right by half the lost width so the window keeps its centre.
    move(x() + (oldWidth - newWidth) / 2, y());
    lookupPanel_->show();
    pnlAddr_->setGeometry(kAddrPanel);
    if (workbench_) workbench_->resize(kAddrPanel.width(), kAddrPanel.height());
    pnlAddr_->hide();
    // The result panel comes back only when a search had filled it.
    resultPanel_->setVisible(searchDone_);
    placeForSize();
}

void TfrmMain::setWorkbenchLarge(bool large) {
    workbenchLarge_ = large;
    // The large view hides the search column; placeForSize() then starts the workbench panel at x
    // 0.
    lookupPanel_->setVisible(!large);
    if (searchDone_) resultPanel_->setVisible(!large);
    if (large) roadGuide_->hide();
    placeForSize();
}

void TfrmMain::closeEvent(QCloseEvent *event) {
    // The size is stored even when the workbench's question then cancels the close.
    rememberSize();
    // "취소" on the workbench's question keeps the program running.
    if (workbench_ && !workbench_->close()) {
        event->ignore();
        return;
    }
    // The database is closed only once closing goes ahead.
    dm_.closeDatabase();
    event->accept();
}

#include "moc_uMain.cpp"
