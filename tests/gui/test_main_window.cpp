// The main window: search by Enter and by the picture, warnings, the no-result row, the count,
// the search box's guide text, the menu pictures.
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "GuiTestSupport.h"
#include "gui/bulk/uBulkOpen.h"
#include "gui/common/PictureLabel.h"
#include "logic/lookup/QueryAnalysis.h"
#include "gui/lookup/ProposalList.h"
#include "gui/lookup/SearchBox.h"
#include "WindowFixture.h"

using guifx::u8;

namespace {

// A query that gives several rows in the sample data.
const QString kQuery = QStringLiteral("역삼동");

// Builds the expected count label with English digit grouping, so 1234 gives "1,234 건" whatever
// the machine's locale.
QString countOf(qsizetype n) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(qlonglong(n)) + QStringLiteral(" 건");
}

}  // namespace

TEST_F(MainWindowTest, WindowHasItsSizeAndNamedControls) {
    EXPECT_EQ(window->size(), QSize(546, 825));
    for (const char *name : {"imgTop", "imgBottom", "plMenu", "pnlMain", "pnSearch", "Shape1", "editSearch",
                             "btnSearch", "imgViewSearchHelp", "plKESTRION", "imgMenuAddr", "imgMenuBulkAddr",
                             "imgMenuHelp", "imgMenuMakerSite", "imgMenuRoadGuideSite", "pnlGrid", "lblResult",
                             "lblResultCnt", "imgEngView", "gridSearch", "imgOpenMenu", "pnlJusoGuide",
                             "imgJusoGuide"})
        EXPECT_NE(guifx::child(window.get(), QString::fromLatin1(name)), nullptr) << name;
    // At start the menu panel is shown and the results panel is hidden.
    EXPECT_TRUE(guifx::child(window.get(), QStringLiteral("plKESTRION"))->isVisible());
    EXPECT_FALSE(guifx::child(window.get(), QStringLiteral("pnlGrid"))->isVisible());
}

// At start the panel holds the focus, so the search box shows its guide text.
TEST_F(MainWindowTest, PanelHasTheFocusAtStart) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "pnlMain");
    EXPECT_FALSE(box()->hasFocus());
    // The guide is held as the box's real text, so text() equals the placeholder while the box
    // lacks focus.
    EXPECT_EQ(box()->text().toStdString(), kSearchPlaceholder.toStdString());
}

TEST_F(MainWindowTest, EnterAndThePictureBothFillTheGridAndTheCount) {
    const QList<ResultRow> expected = expectedRows(kQuery);
    ASSERT_GT(expected.size(), 2);
    for (const bool byPicture : {false, true}) {
        SCOPED_TRACE(byPicture ? "picture" : "Enter");
        // The grid is emptied between rounds so the picture round cannot pass on rows left by the
        // Enter round.
        grid->clearRows();
        if (byPicture) {
            // Focus first removes the guide text, and clear removes any text left, so only the
            // query is typed.
            box()->setFocus();
            box()->clear();
            guifx::type(box(), kQuery);
            guifx::click(window.get(), QStringLiteral("btnSearch"));
        } else {
            searchByEnter(kQuery);
        }
        ASSERT_EQ(grid->rowCount(), expected.size());
        for (int r = 0; r < grid->rowCount(); ++r) {
            EXPECT_EQ(u8(grid->cellText(r, ResultGrid::Postcode)), u8(expected[r].postcode));
            EXPECT_EQ(u8(grid->cellText(r, ResultGrid::Address)), u8(expected[r].address));
            // Only the address cell carries a tooltip, and it repeats the full address.
            EXPECT_EQ(u8(grid->item(r, ResultGrid::Address)->toolTip()), u8(expected[r].address));
            EXPECT_TRUE(grid->item(r, ResultGrid::Postcode)->toolTip().isEmpty());
        }
        EXPECT_EQ(u8(count()), u8(countOf(expected.size())));
        // A search swaps the panels: the results panel is shown and the menu panel hidden.
        EXPECT_TRUE(window->searchDone());
        EXPECT_TRUE(guifx::child(window.get(), QStringLiteral("pnlGrid"))->isVisible());
        EXPECT_FALSE(guifx::child(window.get(), QStringLiteral("plKESTRION"))->isVisible());
    }
    // No warning or notice appears in either round.
    EXPECT_TRUE(notifier.messages.isEmpty());
}

// One query that ends with the no-result row, and the messages it must show, in order.
struct NoResultCase {
    const char *name;
    QString query;
    QList<RecordingNotifier::Message> messages;
};

TEST_F(MainWindowTest, EmptyShortAndUnknownQueriesShowTheNoResultRow) {
    using K = RecordingNotifier::Kind;
    const NoResultCase cases[] = {
        {"empty", QString(), {{K::Warning, QStringLiteral("알림"), QStringLiteral("검색어를 입력해 주세요.")}}},
        {"one character", QStringLiteral("가"), {{K::Warning, kTooShortCaption, kTooShortText}}},
        {"nothing found", QStringLiteral("없는길없음"), {}},
    };
    for (const NoResultCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A good search first fills the grid, so each case shows the no-result row replacing real
        // rows; the count check below proves rows were there.
        searchByEnter(kQuery);
        ASSERT_NE(count(), countOf(0));
        // Earlier messages are dropped so only the case's own messages are compared.
        notifier.messages.clear();
        searchByEnter(c.query);
        EXPECT_EQ(notifier.messages, c.messages);
        ASSERT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(u8(grid->cellText(0, 0)), u8(QStringLiteral("- 검색 결과가 없습니다 -")));
        // The no-result text spans both columns of its single row.
        EXPECT_EQ(grid->columnSpan(0, 0), 2);
        EXPECT_EQ(u8(count()), u8(QStringLiteral("0 건")));
        EXPECT_TRUE(guifx::child(window.get(), QStringLiteral("pnlGrid"))->isVisible());
    }
}

TEST_F(MainWindowTest, ALargeResultShowsTheCountWithThousandsSeparators) {
    // Rows are put in directly with showRows, without a search; postcodes run from 10000 to 11233.
    QList<ResultRow> rows(1234);
    for (int i = 0; i < rows.size(); ++i) rows[i].postcode = QString::number(10000 + i);
    window->showRows(rows);
    EXPECT_EQ(grid->rowCount(), 1234);
    EXPECT_EQ(u8(count()), u8(QStringLiteral("1,234 건")));
}

TEST_F(MainWindowTest, GuideTextIsShownClearedOnFocusAndBackOnLeavingAnEmptyBox) {
    auto *search = qobject_cast<SearchBox *>(box());
    ASSERT_NE(search, nullptr);
    // The guide text is drawn in this gray, typed text in black.
    const QColor silver(0xC0, 0xC0, 0xC0);
    auto check = [&](bool guide) {
        EXPECT_EQ(search->showsPlaceholder(), guide);
        EXPECT_EQ(u8(search->text()), guide ? u8(kSearchPlaceholder) : std::string());
        EXPECT_EQ(search->palette().color(QPalette::Text), guide ? silver : QColor(Qt::black));
        // The guide uses 12-point type, typed text 20-point.
        EXPECT_EQ(search->font().pointSize(), guide ? 12 : 20);
    };
    search->clearFocus();
    check(true);
    search->setFocus();
    check(false);
    search->clearFocus();
    check(true);
    search->setFocus();
    guifx::type(search, kQuery);
    // Leaving a box that holds typed text keeps the text and does not bring the guide back.
    search->clearFocus();
    EXPECT_EQ(u8(search->text()), u8(kQuery));
}

TEST_F(MainWindowTest, OpenMenuPictureGoesBackToTheMenu) {
    searchByEnter(kQuery);
    guifx::click(window.get(), QStringLiteral("imgOpenMenu"));
    // Going back to the menu ends the search state and swaps the panels back.
    EXPECT_FALSE(window->searchDone());
    EXPECT_TRUE(guifx::child(window.get(), QStringLiteral("plKESTRION"))->isVisible());
    EXPECT_FALSE(guifx::child(window.get(), QStringLiteral("pnlGrid"))->isVisible());
}

TEST_F(MainWindowTest, RoadGuideOpensBelowTheSearchPanelAndCloses) {
    QWidget *guide = guifx::child(window.get(), QStringLiteral("pnlJusoGuide"));
    guifx::click(window.get(), QStringLiteral("imgViewSearchHelp"));
    ASSERT_TRUE(guide->isVisible());
    EXPECT_EQ(guide->pos(), QPoint(15, 65 + 153));
    guifx::click(window.get(), QStringLiteral("imgJusoGuide"));
    EXPECT_FALSE(guide->isVisible());
    // A search hides the guide even when it was just opened.
    guifx::click(window.get(), QStringLiteral("imgViewSearchHelp"));
    searchByEnter(kQuery);
    EXPECT_FALSE(guide->isVisible());
}

TEST_F(MainWindowTest, MenuPicturesHandTheirAddressesToThePlatform) {
    guifx::UrlCatcher catcher;
    for (const char *scheme : {"file", "https"}) QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
    // Before the help file exists, the help picture opens nothing and shows one failure notice
    // instead.
    guifx::click(window.get(), QStringLiteral("imgMenuHelp"));
    EXPECT_EQ(notifier.messages,
              (QList<RecordingNotifier::Message>{{RecordingNotifier::Kind::Information, QString(), kOpenFileFailed}}));
    const QString help = dm->state.ProgramDir + QStringLiteral("help/index.html");
    ASSERT_TRUE(QDir().mkpath(dm->state.ProgramDir + QStringLiteral("help")));
    QFile file(help);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const char *name : {"imgMenuHelp", "imgMenuMakerSite", "imgMenuRoadGuideSite"})
        guifx::click(window.get(), QString::fromLatin1(name));
    for (const char *scheme : {"file", "https"}) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    EXPECT_EQ(catcher.urls, (QList<QUrl>{QUrl::fromLocalFile(help), QUrl(QString::fromLatin1(kMakerSite)),
                                         QUrl(QString::fromLatin1(kRoadAddressSite))}));
    // Still only the first notice, so none of the three later clicks failed.
    EXPECT_EQ(notifier.messages.size(), 1);
}

// The bulk tile opens the bulk set-up window modally; the same window comes back next time.
TEST_F(MainWindowTest, BulkTileOpensTheBulkWindowModally) {
    struct Seen {
        QString title;
        bool modal = false;
    };
    QList<Seen> seen;
    // Two rounds, so the second opening must work after the first was closed.
    for (int i = 0; i < 2; ++i) {
        // The click below blocks while the modal window runs its own event loop; this timer fires
        // inside it, records the title and modality, and closes the window with its close button.
        QTimer::singleShot(0, [&] {
            auto *bulk = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!bulk) return;
            seen.append({bulk->windowTitle(), bulk->isModal()});
            guifx::click(bulk, QStringLiteral("sbClose"));
        });
        guifx::click(window.get(), QStringLiteral("imgMenuBulkAddr"));
    }
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(u8(seen[0].title), "대량파일 우편번호 부여하기");
    EXPECT_TRUE(seen[0].modal);
    ASSERT_NE(window->bulkWindow(), nullptr);
    // The main window keeps the bulk window after it closes, only hidden.
    EXPECT_FALSE(window->bulkWindow()->isVisible());
    EXPECT_TRUE(notifier.messages.isEmpty());
}


TEST_F(MainWindowTest, AProposalUnderAnEmptyResultSearchesWhenClicked) {
    // A query that finds no rows but lies close to a known address, so a proposal list appears
    // under the no-result row.
    searchByEnter(QStringLiteral("테헤란노 212"));
    EXPECT_EQ(u8(grid->cellText(0, ResultGrid::Postcode)), u8(kNoResultText));
    ProposalList *list = window->proposals();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(u8(list->findChild<QLabel *>(QStringLiteral("lblProposals"))->text()), "혹시 이 주소를 찾으셨나요?");
    QPushButton *first = list->buttons().front();
    ASSERT_TRUE(first->isVisible());
    EXPECT_EQ(u8(first->text()), "06220  서울특별시 강남구 테헤란로 212");
    // Only one proposal is found, so the second button stays hidden.
    EXPECT_FALSE(list->buttons()[1]->isVisible());

    QTest::mouseClick(first, Qt::LeftButton);
    // Clicking a proposal puts its address, without the postcode, into the box and searches it.
    EXPECT_EQ(u8(box()->text()), "서울특별시 강남구 테헤란로 212");
    const QList<ResultRow> expected = expectedRows(QStringLiteral("서울특별시 강남구 테헤란로 212"));
    ASSERT_FALSE(expected.isEmpty());
    ASSERT_EQ(grid->rowCount(), expected.size());
    EXPECT_EQ(u8(grid->cellText(0, ResultGrid::Postcode)), "06220");
    // A search with results hides the proposal list.
    EXPECT_FALSE(list->isVisible());

    // A search that finds nothing near shows no list.
    searchByEnter(QStringLiteral("테헤란노 99999"));
    // A query that is close to no address shows the no-result row without a list.
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(notifier.messages.isEmpty());
}
