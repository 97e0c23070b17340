// The lookup window with the keyboard and the mouse: whole rows, copying by double click, Enter
// and the right-click menu, Down into the results, Esc, F1 from any window, the opener's result,
// Korean buttons, a 1366x768 screen and the guide's example address.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "GuiTestSupport.h"
#include "WindowFixture.h"
#include "gui/common/DocumentOpener.h"
#include "gui/common/KoreanTranslation.h"
#include "gui/lookup/SearchBox.h"

using guifx::u8;
using Kind = RecordingNotifier::Kind;

namespace {

// The query every test here starts from; SetUp requires it to give at least three rows because the
// tests read rows 1 and 2.
const QString kQuery = QStringLiteral("역삼동");

}  // namespace

// Each test begins with the results of kQuery in the grid and an empty clipboard, so any clipboard
// text a test reads was put there by the step under test.
class LookupKeysTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The rows the search should show, in grid order; rowText and the menu cases take their
        // expected texts from them.
        expected = expectedRows(kQuery);
        ASSERT_GE(expected.size(), 3);
        searchByEnter(kQuery);
        QApplication::clipboard()->clear();
    }
    // The text one row's copy puts on the clipboard: the postcode, a tab, then the address.
    QString rowText(int r) const { return expected[r].postcode + u'\t' + expected[r].address; }
    QList<ResultRow> expected;
};

TEST_F(LookupKeysTest, DoubleClickAndEnterCopyPostcodeTabAddressOfTheWholeRow) {
    // Column 1 of row 2, 5 pixels inside the cell's top-left corner, so the point falls inside the
    // cell and not on a grid line.
    const QPoint cell(grid->columnViewportPosition(1) + 5, grid->rowViewportPosition(2) + 5);
    // A real double click: a press and release, then the double-click press.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    // The click lands on the address column, yet the postcode is copied too, because the whole row
    // is copied.
    EXPECT_EQ(u8(QApplication::clipboard()->text()), u8(rowText(2)));
    // selectedIndexes holds one index per selected cell, so a fully selected row gives exactly
    // columnCount indexes.
    EXPECT_EQ(grid->selectionModel()->selectedIndexes().size(), grid->columnCount()) << "the whole row is selected";

    // Down from the search box moves into the results; Down again and Enter copy the next row.
    QApplication::clipboard()->clear();
    box()->setFocus();
    // With no current cell, Down from the box must land on row 0 and not carry on from row 2
    // selected above.
    grid->setCurrentCell(-1, -1);
    QTest::keyClick(box(), Qt::Key_Down);
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->currentRow(), 0);
    // Down moves from row 0 to row 1, so Return copies rowText(1).
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(u8(QApplication::clipboard()->text()), u8(rowText(1)));

    // An English line and the no-result row copy nothing.
    grid->setCurrentCell(0, 1);
    guifx::click(window.get(), QStringLiteral("imgEngView"));
    // A known text is put on the clipboard so that "copies nothing" shows as this text left
    // unchanged, not as an empty clipboard.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    grid->setCurrentCell(1, 1);
    // Key_Enter is the keypad key, while the earlier copy used Key_Return, so both keys are
    // covered.
    QTest::keyClick(grid, Qt::Key_Enter);
    EXPECT_EQ(u8(QApplication::clipboard()->text()), "kept");
}

TEST_F(LookupKeysTest, TheRightClickMenuCopiesEachField) {
    // Each case pairs a menu title with the clipboard text it should give for row 1; the copy-all
    // text joins postcode, address and English with tabs.
    const std::pair<QString, QString> cases[] = {
        {kCopyPostcode, expected[1].postcode},
        {kCopyAddress, expected[1].address},
        {kCopyEnglish, expected[1].englishOrKind},
        {kCopyAll, rowText(1) + u'\t' + expected[1].englishOrKind},
    };
    for (const auto &[title, want] : cases) {
        SCOPED_TRACE(u8(title));
        QStringList shown;
        // The timer fires from the event loop that runs while the menu is open, so the lambda
        // finds the menu as the active popup, records every title, triggers the wanted one and
        // closes the menu.
        QTimer::singleShot(0, [&, title = title] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            // Without a popup, shown stays empty and the check on the titles below fails instead
            // of crashing.
            if (!menu) return;
            for (QAction *a : menu->actions()) shown << a->text();
            for (QAction *a : menu->actions())
                if (a->text() == title) a->trigger();
            menu->close();
        });
        const QPoint at(grid->columnViewportPosition(1) + 5, grid->rowViewportPosition(1) + 5);
        // A mouse context-menu event at the cell's viewport point, with its global position, as a
        // real right click would send.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &event);
        EXPECT_EQ(shown, (QStringList{kCopyPostcode, kCopyAddress, kCopyEnglish, kCopyAll}));
        EXPECT_EQ(u8(QApplication::clipboard()->text()), u8(want));
        // The right-clicked row becomes the current row.
        EXPECT_EQ(grid->currentRow(), 1);
    }
    // Guards against the English case passing on an empty text.
    EXPECT_FALSE(expected[1].englishOrKind.isEmpty());
}

TEST_F(LookupKeysTest, EscClearsTheBoxAndF1OpensTheHelpFromAnyWindow) {
    box()->setFocus();
    // Text typed into the box, so that Esc has something to clear.
    guifx::type(box(), QStringLiteral("테헤란로"));
    QTest::keyClick(box(), Qt::Key_Escape);
    EXPECT_TRUE(box()->text().isEmpty());

    // An empty help file is made under the program folder so that F1 has a file to open.
    ASSERT_TRUE(QDir().mkpath(dm->state.ProgramDir + QStringLiteral("help")));
    QFile help(dm->state.ProgramDir + QStringLiteral("help/index.html"));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    guifx::UrlCatcher catcher;
    // File URLs go to the catcher's open slot instead of the desktop, so nothing is really opened.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    QTest::keyClick(grid, Qt::Key_F1);
    QWidget other;  // another window of the program, focused
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // F1 pressed in a second focused top-level window must open the same help file as F1 in the
    // grid, giving two equal URLs.
    QTest::keyClick(&other, Qt::Key_F1);
    // The handler is removed so later tests get the platform's own handling again.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(catcher.urls, (QList<QUrl>(2, QUrl::fromLocalFile(help.fileName()))));
}

TEST(DocumentOpener, AnOpenerThatFailsShowsTheMessageAndOneThatSucceedsDoesNot) {
    // The program the opener runs and whether it should report success: true exits with 0, false
    // with a non-zero code, and the third path cannot be started.
    const std::pair<const char *, bool> cases[] = {
        {"/bin/true", true}, {"/bin/false", false}, {"/nonexistent/xdg-open", false}};
    for (const auto &[program, ok] : cases) {
        SCOPED_TRACE(program);
        RecordingNotifier notifier;
        DocumentOpener opener(notifier, QString::fromLatin1(program));
        opener.install();
        QSignalSpy finished(&opener, &DocumentOpener::finished);
        // openUrl returns true at once for all three programs; success or failure arrives later
        // through the finished signal.
        EXPECT_TRUE(QDesktopServices::openUrl(QUrl(QStringLiteral("https://www.juso.go.kr"))));
        ASSERT_TRUE(finished.wait(10000));
        // The second argument of finished carries the success flag.
        EXPECT_EQ(finished.first().at(1).toBool(), ok);
        const QList<RecordingNotifier::Message> failed = {{Kind::Information, QString(), kOpenFileFailed}};
        // Only a failing opener shows the message, and it shows it exactly once.
        EXPECT_EQ(notifier.messages, ok ? QList<RecordingNotifier::Message>() : failed);
        // No started process is left running after finished.
        EXPECT_EQ(opener.running(), 0);
    }
}

TEST(KoreanButtons, MessageBoxesShowKoreanButtonTexts) {
    ASSERT_TRUE(InstallKoreanTranslation(*qApp)) << "Qt's Korean translation (qt6-translations-l10n) is missing";
    QMessageBox box(QMessageBox::Question, QStringLiteral("알림"), QStringLiteral("?"),
                    QMessageBox::Ok | QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.show();
    EXPECT_EQ(u8(box.button(QMessageBox::Ok)->text()), "확인");
    EXPECT_EQ(u8(box.button(QMessageBox::Cancel)->text()), "취소");
    // Only the start of the text is compared, so anything that follows the word does not matter.
    EXPECT_EQ(u8(box.button(QMessageBox::Yes)->text()).find("예"), 0u);
    EXPECT_EQ(u8(box.button(QMessageBox::No)->text()).find("아니"), 0u);
}

TEST_F(MainWindowTest, FitsA1366x768ScreenAndKeeps825WhereItFits) {
    // A screen with room for the full size keeps 546 by 825.
    window->fitToScreen(QSize(1920, 1040));
    EXPECT_EQ(window->size(), QSize(546, 825));
    window->fitToScreen(QSize(1366, 728));  // 768 less a task bar
    // The window must end at least 30 pixels above the available height, while its width stays
    // 546.
    EXPECT_LE(window->height(), 728 - 30);
    EXPECT_EQ(window->width(), 546);
    searchByEnter(QStringLiteral("역삼동"));
    QWidget *results = guifx::child(window.get(), QStringLiteral("pnlGrid"));
    // The grid and the menu picture must lie inside the window and inside the results panel; the
    // panel's geometry is in its parent's coordinates, so each child is mapped there.
    for (const char *name : {"gridSearch", "imgOpenMenu"}) {
        QWidget *w = guifx::child(window.get(), QString::fromLatin1(name));
        const QRect inWindow(w->mapTo(window.get(), QPoint()), w->size());
        EXPECT_TRUE(window->rect().contains(inWindow)) << name;
        EXPECT_TRUE(results->geometry().contains(QRect(w->mapTo(results->parentWidget(), QPoint()), w->size()))) << name;
    }
    guifx::click(window.get(), QStringLiteral("imgOpenMenu"));
    QWidget *road = guifx::child(window.get(), QStringLiteral("imgMenuRoadGuideSite"));
    EXPECT_TRUE(window->rect().contains(QRect(road->mapTo(window.get(), QPoint()), road->size())));
    QWidget *footer = guifx::child(window.get(), QStringLiteral("plBottom"));
    // The footer is checked only when shown; it must then sit below the road-guide picture.
    if (footer->isVisible()) {
        EXPECT_GE(footer->y(), road->mapTo(window.get(), QPoint()).y() + road->height());
    }
}

TEST_F(MainWindowTest, TheGuidesExampleAddressIsFoundOnTheSample) {
    // The example at the end of the guide text must really find rows in the sample data.
    EXPECT_TRUE(kSearchPlaceholder.endsWith(kSearchExample));
    const QList<ResultRow> rows = expectedRows(kSearchExample);
    ASSERT_FALSE(rows.isEmpty());
    searchByEnter(kSearchExample);
    EXPECT_EQ(u8(grid->cellText(0, ResultGrid::Postcode)), u8(rows[0].postcode));
}

