// The workbench in the main window's address panel: the tile, the paste picture, 닫기 and the
// large view.
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "gui/common/PictureLabel.h"
#include "WindowFixture.h"
#include "gui/workbench/GridView.h"
#include "gui/workbench/uAddr.h"

using guifx::u8;

namespace {

QWidget *named(QWidget *w, const char *name) { return guifx::child(w, QString::fromLatin1(name)); }

}  // namespace

TEST_F(MainWindowTest, TileOpensAFreshWorkbenchAndCloseGivesTheSpaceBack) {
    const int left = window->x();
    guifx::click(window.get(), QStringLiteral("imgMenuAddr"));
    TfrmAddr *bench = window->workbench();
    ASSERT_NE(bench, nullptr);
    EXPECT_TRUE(bench->isVisible());
    EXPECT_EQ(window->width(), 1270);
    EXPECT_EQ(window->x(), left - (1270 - 546) / 2);
    EXPECT_EQ(named(window.get(), "pnlAddr")->geometry(), QRect(542, 59, 720, 690));
    EXPECT_EQ(named(window.get(), "plMenu")->width(), 1270);
    EXPECT_TRUE(static_cast<PictureLabel *>(named(window.get(), "imgTop"))->resource().endsWith("header_wide.svg"));
    EXPECT_EQ(bench->addressTable().rowCount(), 1000);
    bench->addressTable().setCell(1, 3, QStringLiteral("서울 종로구 세종대로 209"));

    guifx::click(bench, QStringLiteral("sbClose"));
    EXPECT_FALSE(bench->isVisible());
    EXPECT_EQ(window->width(), 546);
    EXPECT_EQ(window->x(), left);
    EXPECT_TRUE(named(window.get(), "plKESTRION")->isVisible());
    EXPECT_FALSE(named(window.get(), "pnlGrid")->isVisible());
    EXPECT_FALSE(static_cast<PictureLabel *>(named(window.get(), "imgTop"))->resource().endsWith("_wide.svg"));

    // Reopening makes a fresh workbench; the old one asked about its list first.
    guifx::click(window.get(), QStringLiteral("imgMenuAddr"));
    ASSERT_NE(window->workbench(), nullptr);
    EXPECT_EQ(window->workbench()->addressTable().lastDataRow(), 0);
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_EQ(notifier.messages[0].kind, RecordingNotifier::Kind::Question);
    // A second click while it shows changes nothing.
    TfrmAddr *again = window->workbench();
    guifx::click(window.get(), QStringLiteral("imgMenuAddr"));
    EXPECT_EQ(window->workbench(), again);
}

TEST_F(MainWindowTest, PastePictureCopiesResultRowsWithAPostcode) {
    // The no-result row is no result: nothing is pasted.
    searchByEnter(QStringLiteral("없는길없음"));
    guifx::click(window.get(), QStringLiteral("imgAddrPaste"));
    TfrmAddr *bench = window->workbench();
    ASSERT_NE(bench, nullptr);
    const workbench::AddressTable &t = bench->addressTable();
    EXPECT_EQ(t.lastDataRow(), 0);
    EXPECT_EQ(window->width(), 1266);
    const QString query = QStringLiteral("역삼동");
    const QList<ResultRow> expected = expectedRows(query);
    ASSERT_GT(expected.size(), 1);
    searchByEnter(query);
    grid->setCurrentCell(0, 1);
    grid->toggleEnglishLine();  // an English line has no postcode and is skipped
    guifx::click(window.get(), QStringLiteral("imgAddrPaste"));
    EXPECT_EQ(window->workbench(), bench);
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(u8(t.cell(i + 1, rows::kZip)), u8(expected[i].postcode));
        EXPECT_EQ(u8(t.cell(i + 1, rows::kAddr1)), u8(expected[i].address));
        EXPECT_EQ(u8(t.cell(i + 1, rows::kOrigZip)), "");
    }
    EXPECT_EQ(t.lastDataRow(), expected.size());
    // After a search, closing the workbench brings the result list back.
    guifx::click(bench, QStringLiteral("sbClose"));
    EXPECT_TRUE(named(window.get(), "pnlGrid")->isVisible());
}

TEST_F(MainWindowTest, LargeViewTakesTheWholeWindow) {
    guifx::click(window.get(), QStringLiteral("imgMenuAddr"));
    TfrmAddr *bench = window->workbench();
    ASSERT_NE(bench, nullptr);
    guifx::click(bench, QStringLiteral("sbAdjustAddr"));
    EXPECT_TRUE(window->workbenchLarge());
    EXPECT_FALSE(named(window.get(), "pnlMain")->isVisible());
    EXPECT_EQ(named(window.get(), "pnlAddr")->geometry(), QRect(0, 59, 1265, 690));
    EXPECT_EQ(bench->width(), 1265);
    guifx::click(bench, QStringLiteral("sbAdjustAddr"));
    EXPECT_TRUE(named(window.get(), "pnlMain")->isVisible());
    EXPECT_EQ(named(window.get(), "pnlAddr")->geometry(), QRect(542, 59, 720, 690));
    // 닫기 from the large view leaves a compact workbench for the next opening.
    guifx::click(bench, QStringLiteral("sbAdjustAddr"));
    guifx::click(bench, QStringLiteral("sbClose"));
    EXPECT_EQ(bench->width(), 720);
    EXPECT_TRUE(named(window.get(), "pnlMain")->isVisible());
    EXPECT_EQ(window->width(), 546);
}
