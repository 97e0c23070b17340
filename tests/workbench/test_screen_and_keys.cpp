// The main window and its workbench on a 1366x768 laptop with a task bar, and with the keyboard
// alone: the window fits and grows, keeps its size in the settings file, Tab reaches the tiles
// and the toolbar in order, the keys of the tiles and the toolbar, the close question with
// "취소", and the copy note.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "GuiTestSupport.h"
#include "WindowFixture.h"
#include "gui/bulk/uBulkOpen.h"
#include "gui/common/StatusLine.h"
#include "gui/workbench/GridView.h"
#include "gui/workbench/uAddr.h"
#include "gui/workbench/uJuso.h"
#include "logic/base/IniFile.h"
#include "logic/base/Remembered.h"
#include "logic/rows/AddressRow.h"
#include "logic/workbench/WorkbenchModel.h"

using guifx::u8;
using Answer = Notifier::Answer;

namespace {

// 768 less a task bar of 40, and a title bar of 30 above the window's client area.
const QSize kLaptop(1366, 728);
// Height checks add this to the client-area height, so frame plus client must fit the 728 pixels
// left above the task bar.
constexpr int kTitleBar = 30;

QWidget *named(QWidget *w, const QString &name) { return guifx::child(w, name); }

// True when `w` lies wholly inside `window`'s client area.
bool inside(QWidget *window, QWidget *w) {
    // Maps `w`'s top-left corner into `window` and checks the whole rectangle. A widget cut off by
    // any edge fails.
    return window->rect().contains(QRect(w->mapTo(window, QPoint()), w->size()));
}

// The object names that Tab reaches from `start`, `count` presses.
QStringList tabWalk(QWidget *window, QWidget *start, int count) {
    // Focus starts on `start` and is not recorded. Each press goes to whatever holds focus at that
    // moment, and the name of the next focus is appended. A widget without an object name shows as
    // an empty string.
    start->setFocus(Qt::TabFocusReason);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        names << window->focusWidget()->objectName();
    }
    return names;
}

}  // namespace

// openBench clicks the workbench tile on the main window and returns the workbench. Callers check
// it for null before using it.
class ScreenAndKeysTest : public MainWindowTest {
protected:
    TfrmAddr *openBench() {
        guifx::click(window.get(), QStringLiteral("imgMenuAddr"));
        return window->workbench();
    }
};

TEST_F(ScreenAndKeysTest, TheWorkbenchFitsALaptopScreenAndTakesTheRoomItGets) {
    // The window is fitted before the workbench opens, so its height and minimum height must
    // already fit.
    window->fitToScreen(kLaptop);
    EXPECT_LE(window->height() + kTitleBar, kLaptop.height());
    EXPECT_LE(window->minimumHeight() + kTitleBar, kLaptop.height());
    TfrmAddr *bench = openBench();
    ASSERT_NE(bench, nullptr);
    EXPECT_LE(window->width(), kLaptop.width());
    EXPECT_LE(window->minimumWidth(), kLaptop.width());
    // The maximum size reaches at least the screen, so the window can still be maximised.
    EXPECT_GE(window->maximumWidth(), kLaptop.width());  // maximisable
    EXPECT_GE(window->maximumHeight(), kLaptop.height());

    // Widgets that must be visible and wholly inside the window on each tab.
    const QStringList addressTab{"stTotalCnt", "stSuccCnt", "stFailCnt", "sbClose", "sbAdjustAddr", "lbStatus", "gridAddr"};
    QStringList failureTab{"btnPasteModifyJuso", "btnJusoAttention", "gridError", "lbStatus"};
    for (int k = 1; k <= 8; ++k) failureTab << QStringLiteral("stFailCnt%1").arg(k);
    // The size the window has after fitting and opening, and the whole work area below the title
    // bar.
    const QSize sizes[] = {window->size(), QSize(kLaptop.width(), kLaptop.height() - kTitleBar)};
    for (const QSize size : sizes) {
        window->resize(size);
        for (const bool large : {false, true}) {
            // sbAdjustAddr toggles between compact and large. It is clicked only when the mode
            // differs, so each size is checked in both modes.
            if (large != window->workbenchLarge()) guifx::click(bench, QStringLiteral("sbAdjustAddr"));
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << (large ? " large" : " compact"));
            // geometry().right() counts the last pixel, so it may be at most width - 1.
            EXPECT_LE(named(window.get(), QStringLiteral("pnlAddr"))->geometry().right(), window->width() - 1);
            bench->showAddressTab();
            for (const QString &name : addressTab) {
                EXPECT_TRUE(named(bench, name)->isVisible()) << u8(name);
                EXPECT_TRUE(inside(window.get(), named(bench, name))) << u8(name);
            }
            bench->showFailureTab();
            for (const QString &name : failureTab) {
                EXPECT_TRUE(named(bench, name)->isVisible()) << u8(name);
                EXPECT_TRUE(inside(window.get(), named(bench, name))) << u8(name);
            }
            // The grid takes the spare room: it reaches to within a status line of the bottom.
            EXPECT_GE(bench->gridError()->height(), 200);
        }
    }
    // The wider window gives the grid of the tab shown the added width.
    guifx::click(bench, QStringLiteral("sbAdjustAddr"));
    // The loop ends in large mode, so the one click above leaves compact mode.
    ASSERT_FALSE(window->workbenchLarge());
    window->resize(sizes[0]);
    const int narrow = bench->gridError()->width();
    window->resize(sizes[1]);
    // All the added width must go to the grid: the grid grows by exactly the window's width gain.
    EXPECT_EQ(bench->gridError()->width(), narrow + sizes[1].width() - sizes[0].width());
    // The windows it opens fit too.
    bench->openJuso();
    // The window opened by openJuso must fit the screen too.
    EXPECT_LE(bench->jusoWindow()->height() + kTitleBar, kLaptop.height());
    EXPECT_LE(bench->jusoWindow()->width(), kLaptop.width());
}

// Every visible column from 1 on must fit its caption in the header font plus 8 pixels of margin,
// in both modes. The phone columns must fit "010-1234-5678" in the grid's font.
TEST_F(ScreenAndKeysTest, DefaultColumnsShowAWholePhoneNumberAndWholeCaptions) {
    TfrmAddr *bench = openBench();
    ASSERT_NE(bench, nullptr);
    for (const bool large : {false, true}) {
        if (large != window->workbenchLarge()) guifx::click(bench, QStringLiteral("sbAdjustAddr"));
        for (GridView *sheet : {bench->gridAddr(), bench->gridError()}) {
            for (int c = 1; c < sheet->model()->columnCount(); ++c) {
                // Hidden or zero-width columns show no caption, so there is nothing to fit.
                if (sheet->isColumnHidden(c) || sheet->columnWidth(c) == 0) continue;
                const QString caption = sheet->model()->headerData(c, Qt::Horizontal).toString();
                EXPECT_LE(sheet->horizontalHeader()->fontMetrics().horizontalAdvance(caption) + 8, sheet->columnWidth(c))
                    << u8(caption) << (large ? " large" : " compact");
            }
        }
        for (const int phone : {rows::kPhone1, rows::kPhone2})
            EXPECT_LE(bench->gridAddr()->fontMetrics().horizontalAdvance(QStringLiteral("010-1234-5678")) + 8,
                      bench->gridAddr()->columnWidth(phone));
    }
}

TEST_F(ScreenAndKeysTest, WindowSizesComeBackFromTheSettingsFile) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("dorvanta.ini"));
    // Points the remembered settings at a fresh file. Forget's destructor points them back and
    // clears them, even when an ASSERT below leaves the test early.
    remembered::setFile(ini);
    struct Forget {
        ~Forget() {
            remembered::setFile(QString());
            remembered::clear();
        }
    } forget;
    window->fitToScreen(kLaptop);
    // The main height is set before the workbench opens, and the width while it is open. Closing
    // the workbench must write both keys to the file.
    window->resize(546, 670);
    TfrmAddr *bench = openBench();
    ASSERT_NE(bench, nullptr);
    window->resize(1300, 670);
    guifx::click(bench, QStringLiteral("sbClose"));
    EXPECT_EQ(ini::read(ini, remembered::kWindowSection, QStringLiteral("MAIN_HEIGHT")), QStringLiteral("670"));
    EXPECT_EQ(ini::read(ini, remembered::kWindowSection, QStringLiteral("WORKBENCH_WIDTH")), QStringLiteral("1300"));
    openBench();
    // Reopening the workbench brings back 1300x670.
    EXPECT_EQ(window->size(), QSize(1300, 670));
    // A new window on the next start: the height comes back, within the screen.
    TfrmMain next(*dm, areas, notifier);
    next.fitToScreen(kLaptop);
    EXPECT_EQ(next.height(), 670);
    next.fitToScreen(QSize(1366, 700));
    EXPECT_LE(next.height(), 700 - kTitleBar);
}

TEST_F(ScreenAndKeysTest, TabReachesTheTilesInOrderAndTheirKeysOpenThem) {
    // The data folder link beside the search box takes two steps: the label, then its link.
    EXPECT_EQ(tabWalk(window.get(), box(), 10),
              (QStringList{"btnSearch", "imgViewSearchHelp", "lblDataFolder", "lblDataFolder", "imgMenuAddr",
                           "imgMenuBulkAddr", "imgMenuHelp", "imgMenuMakerSite", "imgMenuRoadGuideSite", "editSearch"}));
    // Each tile's tip names its shortcut.
    EXPECT_EQ(u8(named(window.get(), QStringLiteral("imgMenuAddr"))->toolTip()), "주소록 작업 (Ctrl+1)");
    EXPECT_EQ(u8(named(window.get(), QStringLiteral("imgMenuBulkAddr"))->toolTip()), "대량 주소 작업 (Ctrl+2)");

    // Enter on a focused tile is its click.
    named(window.get(), QStringLiteral("imgMenuAddr"))->setFocus(Qt::TabFocusReason);
    // Return on a focused tile opens it as a click would.
    QTest::keyClick(window->focusWidget(), Qt::Key_Return);
    ASSERT_NE(window->workbench(), nullptr);
    EXPECT_TRUE(window->workbench()->isVisible());
    guifx::click(window->workbench(), QStringLiteral("sbClose"));
    EXPECT_FALSE(window->workbench()->isVisible());

    // Ctrl+1 on the main window reopens the closed workbench.
    QTest::keyClick(window.get(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_TRUE(window->workbench()->isVisible());
    bool bulkShown = false;
    // The timer can only fire inside the key press below if opening the bulk window runs its own
    // event loop. It records whether the window is shown, then rejects it so the press returns.
    QTimer::singleShot(0, [&] {
        bulkShown = window->bulkWindow() && window->bulkWindow()->isVisible();
        if (QDialog *bulk = window->bulkWindow()) bulk->reject();
    });
    QTest::keyClick(window.get(), Qt::Key_2, Qt::ControlModifier);
    EXPECT_TRUE(bulkShown);
}

TEST_F(ScreenAndKeysTest, ToolbarKeysTipsAndTabOrder) {
    QStringList ran;
    WorkbenchActions actions;
    // Each hook only records its tag, so a key press shows which action it reached.
    actions.openFile = [&](TfrmAddr &) { ran << QStringLiteral("open"); };
    actions.saveFile = [&](TfrmAddr &) { ran << QStringLiteral("save"); };
    actions.printLabels = [&](TfrmAddr &, int) { ran << QStringLiteral("print"); };
    actions.assignPostcodes = [&](TfrmAddr &) { ran << QStringLiteral("assign"); };
    window->setWorkbenchActions(actions);
    TfrmAddr *bench = openBench();
    ASSERT_NE(bench, nullptr);
    struct KeyCase {
        const char *button, *tip, *hook;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    };
    const KeyCase cases[] = {{"sbOpen", "불러오기 (Ctrl+O)", "open", Qt::Key_O, Qt::ControlModifier},
                             {"sbSaveFile", "파일저장 (Ctrl+S)", "save", Qt::Key_S, Qt::ControlModifier},
                             {"sbPrint", "라벨인쇄 (Ctrl+P)", "print", Qt::Key_P, Qt::ControlModifier},
                             {"sbZipcode", "우편번호 부여 (F9)", "assign", Qt::Key_F9, Qt::NoModifier}};
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(u8(named(bench, QString::fromLatin1(c.button))->toolTip()), c.tip);
        // Cleared for each case, so the check proves that exactly one hook ran.
        ran.clear();
        // The keys are pressed with focus on the address grid, so the shortcuts must work from
        // inside it.
        bench->gridAddr()->setFocus();
        QTest::keyClick(window->focusWidget(), c.key, c.mods);
        EXPECT_EQ(ran, QStringList{QString::fromLatin1(c.hook)});
    }

    // On the address tab, Tab from sbOpen passes every toolbar button up to sbClose. On the
    // failure tab, sbModify and btnPasteModifyJuso come after sbPrint.
    EXPECT_EQ(tabWalk(window.get(), named(bench, QStringLiteral("sbOpen")), 7),
              (QStringList{"sbSaveFile", "sbZipcode", "sbGubun", "sbPrint", "btnJusoAttention", "sbAdjustAddr", "sbClose"}));
    bench->showFailureTab();
    EXPECT_EQ(tabWalk(window.get(), named(bench, QStringLiteral("sbPrint")), 3),
              (QStringList{"sbModify", "btnPasteModifyJuso", "btnJusoAttention"}));

    // How to take proposals: the status line of the failure tab, the button's and the heading's tips.
    EXPECT_EQ(u8(bench->statusLine()->text()), u8(workbench::kProposalHint));
    EXPECT_TRUE(named(bench, QStringLiteral("btnPasteModifyJuso"))->toolTip().contains(QStringLiteral("두 번")));
    // The proposal column's heading tip gives the same hint as the failure tab's status line.
    EXPECT_EQ(u8(bench->gridError()->model()->headerData(rows::kErrProposal, Qt::Horizontal, Qt::ToolTipRole).toString()),
              u8(workbench::kProposalHint));
    bench->showAddressTab();
    // The hint follows the tab, so going back to the address tab shows the address hint.
    EXPECT_EQ(u8(bench->statusLine()->text()), u8(kAddressTabHint));
}

TEST_F(ScreenAndKeysTest, CloseAsksAtOnceAndCancelOrAnUnsavedListKeepsTheWorkbench) {
    // Each answer to the close question: Cancel keeps the workbench without saving, and No closes
    // it unsaved. Yes runs one save attempt and closes only if the save reports success.
    struct Case {
        const char *name;
        Answer answer;
        bool saves;        // what the save on close reports
        bool closes;       // the workbench goes and its list is emptied
        int saveAttempts;
    };
    const Case cases[] = {{"취소", Answer::Cancel, true, false, 0},
                          {"아니요", Answer::No, true, true, 0},
                          {"예, 저장 취소", Answer::Yes, false, false, 1},
                          {"예, 저장", Answer::Yes, true, true, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int attempts = 0;
        WorkbenchActions actions;
        actions.saveOnClose = [&](TfrmAddr &) {
            ++attempts;
            return c.saves;
        };
        window->setWorkbenchActions(actions);
        TfrmAddr *bench = openBench();
        ASSERT_NE(bench, nullptr);
        // One filled row, so closing has a list to ask about.
        bench->addressTable().setCell(1, rows::kAddr1, QStringLiteral("서울 종로구 세종대로 209"));
        notifier.messages.clear();
        // The recording notifier gives these answers, in order, to the questions it is asked.
        notifier.choices = {c.answer};
        guifx::click(bench, QStringLiteral("sbClose"));
        ASSERT_EQ(notifier.messages.size(), 1);  // asked at once, by 닫기
        EXPECT_EQ(notifier.messages[0].kind, RecordingNotifier::Kind::Question);
        EXPECT_EQ(attempts, c.saveAttempts);
        EXPECT_EQ(bench->isVisible(), !c.closes);
        // A close empties the list, so its last data row is 0.
        EXPECT_EQ(bench->addressTable().lastDataRow(), c.closes ? 0 : 1);
        if (!c.closes) {
            // A workbench that stayed open is closed with No, so the next case starts from a
            // closed one.
            notifier.choices = {Answer::No};
            guifx::click(bench, QStringLiteral("sbClose"));
        }
        ASSERT_FALSE(bench->isVisible());
    }

    // Closing the program: "취소" keeps it and the list; the next question's "아니요" ends it.
    TfrmAddr *bench = openBench();
    bench->addressTable().setCell(1, rows::kAddr1, QStringLiteral("서울 종로구 세종대로 209"));
    notifier.choices = {Answer::Cancel};
    // Cancel on the program's close question makes close() return false, and the window and the
    // list both stay.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(bench->addressTable().lastDataRow(), 1);
    notifier.choices = {Answer::No};
    EXPECT_TRUE(window->close());
}

TEST_F(ScreenAndKeysTest, ACopyShowsItsNoteAndALotSearchOffersTheLotAddress) {
    searchByEnter(QStringLiteral("역삼동 737"));
    ASSERT_GT(grid->rowCount(), 0);
    ASSERT_FALSE(grid->rows().isEmpty());
    StatusLine *status = window->statusLine();
    // No note is shown before the copy; after Ctrl+C the status line shows the copy note.
    EXPECT_FALSE(status->showsNote());
    grid->setFocus();
    grid->selectRow(0);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(u8(status->text()), "복사했습니다");
    EXPECT_TRUE(status->showsNote());

    QStringList shown;
    // The context menu runs its own loop, so this timer fires while the menu is open. It records
    // the entries, triggers the lot-address copy and closes the menu. With no active popup it
    // records nothing, and the contains check below fails.
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction *a : menu->actions()) shown << a->text();
        for (QAction *a : menu->actions())
            if (a->text() == kCopyLot) a->trigger();
        menu->close();
    });
    // Five pixels inside column 1 of row 0, in viewport coordinates. The event's global position
    // is mapped from the same point.
    const QPoint at(grid->columnViewportPosition(1) + 5, grid->rowViewportPosition(0) + 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &event);
    EXPECT_TRUE(shown.contains(kCopyLot));
    // Triggering the entry puts the lot address of the found row on the clipboard.
    EXPECT_EQ(u8(QApplication::clipboard()->text()), "서울특별시 강남구 역삼동 737");

    // A road search names no lot: no such entry.
    searchByEnter(QStringLiteral("테헤란로 152"));
    shown.clear();
    QTimer::singleShot(0, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *a : menu->actions()) shown << a->text();
            menu->close();
        }
    });
    QContextMenuEvent again(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &again);
    // An empty list would mean no menu appeared at all. Requiring entries makes the missing lot
    // entry meaningful.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_FALSE(shown.contains(kCopyLot));

    // The workbench's grid copy says so in the workbench's status line.
    TfrmAddr *bench = openBench();
    ASSERT_NE(bench, nullptr);
    bench->gridAddr()->setFocus();
    // A copy from the workbench's grid reports in the workbench's own status line, not the main
    // window's.
    QTest::keyClick(bench->gridAddr(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(u8(bench->statusLine()->text()), "복사했습니다");
}
