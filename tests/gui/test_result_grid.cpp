// The result grid after a real search: the English line, Ctrl+C and the shading of even rows.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QTest>

#include "GuiTestSupport.h"
#include "WindowFixture.h"

using guifx::u8;

namespace {

// The query behind every test here; SetUp demands at least four result rows for it, because the
// shading test samples rows 0 to 3 and the English-line tests use rows 0, 1 and 2.
const QString kQuery = QStringLiteral("역삼동");

}  // namespace

// Each test starts from a grid filled by a real search for kQuery. The grid must match
// expectedRows row for row, so any index into expected is also a grid row until an English line is
// opened.
class ResultGridTest : public MainWindowTest {
protected:
    // The base SetUp must run first so that grid and window exist. A failed ASSERT here ends the
    // test before its body runs.
    void SetUp() override {
        MainWindowTest::SetUp();
        expected = expectedRows(kQuery);
        ASSERT_GE(expected.size(), 4);
        searchByEnter(kQuery);
        ASSERT_EQ(grid->rowCount(), expected.size());
    }
    // The current cell picks the row that the imgEngView click acts on. The same click opens an
    // English line below a data row, or closes it when the current row is that data row or its
    // English line.
    void englishAt(int row) {
        grid->setCurrentCell(row, ResultGrid::Address);
        guifx::click(window.get(), QStringLiteral("imgEngView"));
    }
    // Rows expected from the search, in grid order. Once an English line is open, grid rows below
    // it sit one further down than their index here.
    QList<ResultRow> expected;
};

TEST_F(ResultGridTest, EnglishLineOpensBelowTheRowAndClosesFromEitherRow) {
    // The line is closed once from its data row (1) and once from the English line itself (2).
    // Each pass must leave the grid as SetUp left it, so that the second pass opens the line from
    // the same state.
    for (const int closeFrom : {1, 2}) {
        SCOPED_TRACE(closeFrom);
        englishAt(1);
        ASSERT_EQ(grid->rowCount(), expected.size() + 1);
        EXPECT_EQ(u8(grid->cellText(1, ResultGrid::EnglishMark)), "Y");
        EXPECT_EQ(u8(grid->cellText(2, ResultGrid::EnglishMark)), "X");
        // The inserted row 2 carries row 1's English address, with its X mark and an empty
        // postcode. The old row 2 moves down to row 3.
        EXPECT_EQ(u8(grid->cellText(2, ResultGrid::Address)), u8(expected[1].englishOrKind));
        EXPECT_TRUE(grid->cellText(2, ResultGrid::Postcode).isEmpty());
        EXPECT_EQ(u8(grid->cellText(3, ResultGrid::Address)), u8(expected[2].address));
        englishAt(closeFrom);
        ASSERT_EQ(grid->rowCount(), expected.size());
        EXPECT_TRUE(grid->cellText(1, ResultGrid::EnglishMark).isEmpty());
        EXPECT_EQ(u8(grid->cellText(2, ResultGrid::Address)), u8(expected[2].address));
    }
}

TEST_F(ResultGridTest, CtrlCCopiesOnlyTheAddressRowsOfTheSelection) {
    englishAt(0);
    grid->clearSelection();
    // Rows 0 to 2 and columns 0 to 1 cover data row 0, its English line at row 1 and data row
    // expected[1] at row 2. The expected copy is two lines of postcode, tab, address and CRLF, and
    // nothing from the English line.
    grid->setRangeSelected(QTableWidgetSelectionRange(0, 0, 2, 1), true);
    // Cleared so that text left by an earlier copy cannot satisfy the check.
    QApplication::clipboard()->clear();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    QString want;
    for (int r : {0, 1}) want += expected[r].postcode + u'\t' + expected[r].address + QStringLiteral("\r\n");
    EXPECT_EQ(u8(QApplication::clipboard()->text()), u8(want));
}

TEST_F(ResultGridTest, EvenRowsAreShadedAlsoAfterAnEnglishLine) {
    // Selection and current-cell highlights would cover the row colour that shaded samples.
    grid->clearSelection();
    grid->setCurrentIndex(QModelIndex());
    auto shaded = [&](int row) {
        const QImage image = grid->viewport()->grab().toImage();
        // The top left corner of the centred postcode carries no text.
        const QPoint p(grid->columnViewportPosition(0) + 3, grid->rowViewportPosition(row) + 2);
        // The grabbed image is in device pixels, so the logical point is scaled by its ratio
        // before the colour is read.
        return image.pixelColor(p * image.devicePixelRatio()) == grid->palette().color(QPalette::Button);
    };
    // Index r shaded when odd means the second and fourth rows counting from one, which is why the
    // message prints r + 1.
    for (int r = 0; r < 4; ++r) EXPECT_EQ(shaded(r), r % 2 == 1) << "row " << r + 1;
    englishAt(0);
    grid->clearSelection();
    grid->setCurrentIndex(QModelIndex());
    // The same pattern with the English line at row 1 shows that shading follows grid position,
    // the English line included, not the data row.
    for (int r = 0; r < 4; ++r) EXPECT_EQ(shaded(r), r % 2 == 1) << "row " << r + 1 << " with an English line";
    // The pixel test can tell shaded rows from plain ones only when these two colours differ.
    EXPECT_NE(grid->palette().color(QPalette::Button), grid->palette().color(QPalette::Base));
}

// The English line is shown whole in a readable colour, with the English address as its tool tip;
// Ctrl+C on it alone and the copy action take the English address.
TEST_F(ResultGridTest, EnglishLineIsWholeReadableAndCopied) {
    englishAt(0);
    const QString english = expected[0].englishOrKind;
    ASSERT_FALSE(english.isEmpty());
    const QTableWidgetItem *line = grid->item(1, ResultGrid::Address);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(u8(line->toolTip()), u8(english));
    EXPECT_EQ(line->foreground().color(), kEnglishLineColour);
    // The English text is wrapped to the Address column less 8 pixels. The 10000 height leaves the
    // wrap unbounded, so the row must be at least as tall as the whole text.
    const QRect needed = grid->fontMetrics().boundingRect(
        QRect(0, 0, grid->columnWidth(ResultGrid::Address) - 8, 10000), Qt::TextWordWrap, english);
    EXPECT_GE(grid->rowHeight(1), needed.height());

    grid->clearSelection();
    grid->setCurrentCell(1, ResultGrid::Address);
    QApplication::clipboard()->clear();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(u8(QApplication::clipboard()->text()), u8(english + QStringLiteral("\r\n")));

    // The copy action gives the English address without a line ending, both from the data row and
    // from its English line.
    for (const int row : {0, 1}) {
        grid->setCurrentCell(row, ResultGrid::Address);
        QApplication::clipboard()->clear();
        auto *copy = grid->findChild<QAction *>(QStringLiteral("actCopyEnglish"));
        ASSERT_NE(copy, nullptr);
        copy->trigger();
        EXPECT_EQ(u8(QApplication::clipboard()->text()), u8(english)) << "row " << row;
    }
}
