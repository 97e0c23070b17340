// The workbench window driven by object name without a display: keys and mouse reach the
// table, the toolbar hooks, tabs and mode, the view toggle, find and replace, the close question.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "GuiTestSupport.h"
#include "logic/base/Notifier.h"
#include "gui/workbench/GridView.h"
#include "gui/workbench/uAddr.h"
#include "gui/workbench/uFind.h"
#include "gui/workbench/uJuso.h"
#include "gui/workbench/uReplace.h"

using namespace workbench;
using guifx::u8;

namespace {

// Keys go where the application sends them: the open editor, else the grid.
void key(QWidget *grid, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
    QTest::keyClick(target, k, mods);
    QCoreApplication::processEvents();  // the editor commits through the event loop
}

// Types Hangul as the user does: the first character opens the cell editor, the rest go to it.
void typeIntoCell(QWidget *grid, const QString &text) {
    for (const QChar ch : text) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
        // The event carries only the character as text, with no key code. Focus is read again for
        // each character because the first one moves focus into the editor.
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

}  // namespace

// Each test builds its own window around a RecordingNotifier, so message boxes are recorded
// instead of shown. notifier is declared before window, so it is destroyed after the window.
class WorkbenchWindow : public ::testing::Test {
protected:
    void SetUp() override { open(WorkbenchActions{}); }
    // open() may be called again inside a test; assigning the new window destroys the previous one
    // first.
    void open(WorkbenchActions actions) {
        window = std::make_unique<TfrmAddr>(notifier, std::move(actions));
        window->show();
        window->activateWindow();
        // An ASSERT inside this helper only leaves open() and not the calling test, so a window
        // that never becomes active lets the test go on with grid unset.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        grid = window->gridAddr();
        grid->setFocus();
        // Cell positions are one-based row and column.
        grid->setCurrentCell({1, 1});
    }
    // Messages are joined with '|', so a single message compares equal to its own text.
    QString infoTexts() const {
        QStringList out;
        for (const auto &m : notifier.messages) out << m.text;
        return out.join(QLatin1Char('|'));
    }

    RecordingNotifier notifier;
    std::unique_ptr<TfrmAddr> window;
    GridView *grid = nullptr;
};

TEST_F(WorkbenchWindow, OpensEmptyWithItsControls) {
    EXPECT_EQ(window->size(), QSize(720, 690));
    for (const char *name : {"sbOpen", "sbSaveFile", "sbZipcode", "sbGubun", "sbPrint", "sbModify", "sbAdjustAddr",
                             "sbClose", "btnJusoAttention", "btnPasteModifyJuso", "gridAddr", "gridError",
                             "pagGridAddr", "pagErrorAddr", "stTotalCnt", "stSuccCnt", "stFailCnt", "stFailCnt1",
                             "stFailCnt8", "lbGridMode"})
        EXPECT_NE(guifx::child(window.get(), QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(grid->model()->rowCount(), 1000);
    // An empty failure list still shows one row.
    EXPECT_EQ(window->gridError()->model()->rowCount(), 1);
    EXPECT_EQ(u8(window->gridModeText()), u8(QStringLiteral("주소")));
    EXPECT_FALSE(guifx::child(window.get(), QStringLiteral("sbModify"))->isVisible());
    // Column 3 is 172 pixels wide in the compact view and 392 in the large view.
    EXPECT_EQ(grid->columnWidth(3), 172);
    // Ctrl+Down goes to row 1,000.
    key(grid, Qt::Key_Down, Qt::ControlModifier);
    // Ctrl+Down jumps to the last of the 1,000 rows and keeps the column.
    EXPECT_EQ(grid->currentCell(), (CellPos{1000, 1}));
}

TEST_F(WorkbenchWindow, KeysEditCopyPasteDeleteAndUndo) {
    AddressTable &t = window->addressTable();
    grid->setCurrentCell({2, 3});
    typeIntoCell(grid, QStringLiteral("세종대로"));
    key(grid, Qt::Key_Return);
    EXPECT_EQ(u8(t.cell(2, 3)), u8(QStringLiteral("세종대로")));
    // From column 3, Enter commits the editor and moves straight down one row.
    EXPECT_EQ(grid->currentCell(), (CellPos{3, 3}));
    // From 주소2, Enter goes to 주소1 of the next row.
    key(grid, Qt::Key_Escape);
    grid->setCurrentCell({3, 4});
    key(grid, Qt::Key_Return);
    EXPECT_EQ(grid->currentCell(), (CellPos{4, 3}));
    key(grid, Qt::Key_Escape);
    // Ctrl+Z restores the cell, a second Ctrl+Z brings the typed text back.
    key(grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(u8(t.cell(2, 3)), "");
    key(grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(u8(t.cell(2, 3)), u8(QStringLiteral("세종대로")));
    // Copy a block, paste it elsewhere, delete it.
    t.setCell(2, 4, QStringLiteral("209"));
    grid->selectRange({2, 3, 2, 4});
    key(grid, Qt::Key_C, Qt::ControlModifier);
    // Cells in one row are joined with a tab.
    EXPECT_EQ(u8(QApplication::clipboard()->text()), u8(QStringLiteral("세종대로\t209")));
    grid->setCurrentCell({10, 3});
    // Pasting at a single cell spreads the two copied cells from column 3 to column 4.
    key(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(u8(t.cell(10, 4)), "209");
    grid->selectRange({10, 3, 10, 4});
    key(grid, Qt::Key_Delete);
    // Delete empties both cells, so copying them gives only the tab between them.
    EXPECT_EQ(u8(t.copyText({10, 3, 10, 4})), "\t");
    // Ctrl+A selects every data cell.
    key(grid, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A covers rows 1 to 1000 and columns 1 to 8. No step in this test raised a message.
    EXPECT_EQ(grid->selectionRange(), (CellRange{1, 1, 1000, 8}));
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST_F(WorkbenchWindow, PasteBeyondTheRowLimitShowsTheLimitMessage) {
    // The table holds kMaxDataRows - 1 rows, and the three pasted lines would fill rows
    // kMaxDataRows - 1 to kMaxDataRows + 1. Only rows up to kMaxDataRows are kept, and the limit
    // message appears once.
    window->addressTable().setRowCount(kMaxDataRows - 1);
    QApplication::clipboard()->setText(QStringLiteral("a\r\nb\r\nc\r\n"));
    grid->setCurrentCell({kMaxDataRows - 1, 3});
    key(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->model()->rowCount(), kMaxDataRows);
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_EQ(u8(notifier.messages[0].text), u8(kRowLimitText));
}

TEST_F(WorkbenchWindow, FillHandleDragAndDoubleClick) {
    AddressTable &t = window->addressTable();
    for (int r = 1; r <= 6; ++r) t.setCell(r, 3, QStringLiteral("주소%1").arg(r));
    t.setCell(2, 5, QStringLiteral("홍길동"));
    QWidget *vp = grid->viewport();
    // Model index (1, 5) is table row 2, column 5, which holds "홍길동".
    const QRect cell = grid->visualRect(grid->model()->index(1, 5));
    QTest::mouseClick(vp, Qt::LeftButton, {}, cell.center());
    const QRect box = grid->fillBox();
    ASSERT_FALSE(box.isEmpty());
    QTest::mousePress(vp, Qt::LeftButton, {}, box.center());
    const QPoint target = grid->visualRect(grid->model()->index(3, 5)).center();
    // The event's buttons field carries the held left button, so the grid sees a drag rather than
    // a plain move.
    QMouseEvent move(QEvent::MouseMove, target, vp->mapToGlobal(target), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, target);
    // Dragging the fill box to model row 3 (table row 4) copies the value into rows 3 and 4. Rows
    // 1 and 5 stay empty, which gives four CRLF separators around three names.
    EXPECT_EQ(u8(t.copyText({1, 5, 5, 5})), u8(QStringLiteral("\r\n홍길동\r\n홍길동\r\n홍길동\r\n")));
    // Double-click in the box copies down to the last row with an address.
    t.setCell(5, 3, QString());
    QTest::mouseClick(vp, Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(vp, Qt::LeftButton, {}, grid->fillBox().center());
    EXPECT_EQ(u8(t.cell(4, 5)), u8(QStringLiteral("홍길동")));
    EXPECT_EQ(u8(t.cell(6, 5)), "");
}

TEST_F(WorkbenchWindow, RowMenuActions) {
    AddressTable &t = window->addressTable();
    for (int r = 1; r <= 10; ++r) t.setCell(r, 3, QString::number(r));
    grid->selectRange({3, 1, 5, 8});
    // Deleting rows 3 to 5 of 1,000 leaves 997, and the old row 6 moves up to row 3.
    grid->deleteSelectedRows();
    EXPECT_EQ(t.rowCount(), 997);
    EXPECT_EQ(u8(t.cell(3, 3)), "6");
    grid->selectRange({2, 1, 3, 8});
    // Two selected rows insert two empty rows before row 2, which pushes "2" down to row 4.
    grid->insertRowsAtSelection();
    EXPECT_EQ(u8(t.copyText({1, 3, 4, 3})), "1\r\n\r\n\r\n2");
}

TEST_F(WorkbenchWindow, TabsModeAndHooks) {
    // The failure tab shows the 수정 button and the 수정주소 일괄적용 button, which the address tab hides.
    window->showFailureTab();
    EXPECT_EQ(u8(window->gridModeText()), u8(QStringLiteral("오류")));
    EXPECT_TRUE(guifx::child(window.get(), QStringLiteral("sbModify"))->isVisible());
    EXPECT_TRUE(guifx::child(window.get(), QStringLiteral("btnPasteModifyJuso"))->isVisible());
    for (const char *name : {"sbOpen", "sbSaveFile", "sbZipcode", "sbGubun", "sbModify", "btnPasteModifyJuso"})
        guifx::click(window.get(), QString::fromLatin1(name));
    // Without hooks, each of the six buttons posts the not-ready text exactly once.
    EXPECT_EQ(notifier.messages.size(), 6);
    for (const auto &m : notifier.messages) EXPECT_EQ(u8(m.text), u8(kNotReadyText));
    window->showAddressTab();
    EXPECT_EQ(u8(window->gridModeText()), u8(QStringLiteral("주소")));
    EXPECT_FALSE(guifx::child(window.get(), QStringLiteral("sbModify"))->isVisible());

    // With hooks set the buttons hand over to them; label printing gets LastDataRow.
    QStringList calls;
    WorkbenchActions actions;
    actions.assignPostcodes = [&](TfrmAddr &w) { calls << w.gridModeText(); };
    // printLabels gets the last row holding any data. Only row 7 column 6 is filled, so it
    // receives 7.
    actions.printLabels = [&](TfrmAddr &, int last) { calls << QString::number(last); };
    notifier.messages.clear();
    open(actions);
    window->addressTable().setCell(7, 6, QStringLiteral("010"));
    guifx::click(window.get(), QStringLiteral("sbZipcode"));
    guifx::click(window.get(), QStringLiteral("sbPrint"));
    EXPECT_EQ(u8(calls.join(QLatin1Char(','))), u8(QStringLiteral("주소,7")));
    // With the hooks set, the buttons call them instead of posting the not-ready text.
    EXPECT_TRUE(notifier.messages.isEmpty());
}

TEST_F(WorkbenchWindow, ViewToggleResizesAndRenames) {
    auto *toggle = qobject_cast<QPushButton *>(guifx::child(window.get(), QStringLiteral("sbAdjustAddr")));
    auto *close = guifx::child(window.get(), QStringLiteral("sbClose"));
    EXPECT_EQ(u8(toggle->text()), u8(QStringLiteral("크게보기")));
    // The close button keeps its right edge 2 pixels from the window's right edge in both views.
    EXPECT_EQ(close->geometry().right(), 720 - 2);
    guifx::click(window.get(), QStringLiteral("sbAdjustAddr"));
    EXPECT_EQ(window->width(), 1265);
    EXPECT_EQ(u8(toggle->text()), u8(QStringLiteral("작게보기")));
    EXPECT_EQ(grid->columnWidth(3), 392);
    // In the large view the failure grid's column 5 is 385 pixels wide; the compact width is 198.
    EXPECT_EQ(window->gridError()->columnWidth(5), 385);
    EXPECT_EQ(close->geometry().right(), 1265 - 2);
    guifx::click(window.get(), QStringLiteral("sbAdjustAddr"));
    EXPECT_EQ(window->width(), 720);
    EXPECT_EQ(grid->columnWidth(3), 172);
}

TEST_F(WorkbenchWindow, FindAndReplaceWindows) {
    AddressTable &t = window->addressTable();
    t.setCell(3, 3, QStringLiteral("서울 종로"));
    t.setCell(8, 4, QStringLiteral("서울역 서울"));
    key(grid, Qt::Key_F, Qt::ControlModifier);
    TfrmFind *find = window->findWindow();
    ASSERT_TRUE(find && find->isVisible());
    // The find window opens at the centre of the 720 x 690 workbench: 360 = 720 / 2 and 345 = 690
    // / 2.
    EXPECT_EQ(find->pos(), window->mapToGlobal(QPoint(360, 345)));
    auto *text = find->findChild<QLineEdit *>(QStringLiteral("editFind"));
    text->setText(QStringLiteral("서울"));
    QTest::keyClick(text, Qt::Key_Return);
    // The search starts from the current cell (1, 1). The first hit is row 3 column 3, and the
    // next is row 8 column 4.
    EXPECT_EQ(grid->currentCell(), (CellPos{3, 3}));
    guifx::click(find, QStringLiteral("btnFind"));
    EXPECT_EQ(grid->currentCell(), (CellPos{8, 4}));
    guifx::click(find, QStringLiteral("btnFind"));
    // A third search finds nothing further and posts the not-found text as the only message.
    EXPECT_EQ(u8(infoTexts()), u8(kNotFoundText));
    // Reopened in failure mode it searches the failure grid, with an empty box.
    window->showFailureTab();
    QTest::keyClick(window->gridError(), Qt::Key_F, Qt::ControlModifier);
    // The same find window is reused: it is now bound to the failure grid, and its box is cleared.
    EXPECT_EQ(find->grid(), window->gridError());
    EXPECT_TRUE(text->text().isEmpty());
    find->close();

    // Replace always works on the address grid.
    notifier.messages.clear();
    QTest::keyClick(window->gridError(), Qt::Key_H, Qt::ControlModifier);
    TfrmReplace *replace = window->replaceWindow();
    ASSERT_TRUE(replace && replace->isVisible());
    replace->findChild<QLineEdit *>(QStringLiteral("editFind"))->setText(QStringLiteral("서울"));
    replace->findChild<QLineEdit *>(QStringLiteral("editReplace"))->setText(QStringLiteral("부산"));
    guifx::click(replace, QStringLiteral("btnReplaceAll"));
    EXPECT_EQ(u8(t.cell(8, 4)), u8(QStringLiteral("부산역 부산")));
    // The search text occurs three times, spread over two cells, and the message reports 2.
    EXPECT_EQ(u8(infoTexts()), u8(replacedCountText(2)));
}

TEST_F(WorkbenchWindow, CloseAsksOnlyWithDataAndEmptiesTheLists) {
    int saved = 0;
    WorkbenchActions actions;
    actions.saveFile = [&](TfrmAddr &) { ++saved; };
    open(actions);
    window->close();
    // Closing an empty workbench asks nothing.
    EXPECT_TRUE(notifier.messages.isEmpty());
    open(actions);
    window->addressTable().paste({1, 3}, QStringLiteral("a\r\nb\r\n"));
    window->addressTable().setRowCount(1200);
    window->failureTable().appendRows({FailureRow{1, 1, {"", "", "", "a", "", "", ""}}});
    // The queued answer true replies yes to the save question, so the saveFile hook runs once.
    notifier.answers = {true};
    window->close();
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_EQ(notifier.messages[0].kind, RecordingNotifier::Kind::Question);
    EXPECT_EQ(u8(notifier.messages[0].caption), u8(QStringLiteral("알림")));
    EXPECT_EQ(u8(notifier.messages[0].text), u8(QStringLiteral("주소록 화면의 정보가 삭제됩니다.\r\r저장하시겠습니까?")));
    EXPECT_EQ(saved, 1);
    // After closing, the address table is back to 1,000 empty rows, even though it held 1,200
    // before.
    EXPECT_EQ(window->addressTable().rowCount(), 1000);
    EXPECT_EQ(window->addressTable().lastDataRow(), 0);
    EXPECT_TRUE(window->failureTable().isEmptyState());
}

TEST_F(WorkbenchWindow, AddressComponentsWindowScrollsAndPrintsTwoPages) {
    guifx::click(window.get(), QStringLiteral("btnJusoAttention"));
    TfrmJuso *juso = window->jusoWindow();
    ASSERT_TRUE(juso && juso->isVisible());
    EXPECT_EQ(u8(juso->windowTitle()), u8(QStringLiteral("주소구성요소")));
    auto *scroll = juso->findChild<QScrollArea *>(QStringLiteral("sbJuso"));
    QWheelEvent wheel(QPointF(10, 10), scroll->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // A wheel step of -120, one notch down, moves the scroll bar from 0 to 10.
    QApplication::sendEvent(scroll->viewport(), &wheel);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 10);
    // Answering no to the print question leaves the single question as the only message.
    notifier.answers = {false};
    guifx::click(juso, QStringLiteral("btnPrint"));
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_EQ(u8(notifier.messages[0].text), u8(kJusoPrintQuestion));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("juso.pdf"));
    {
        // The writer lives in its own block, so it is gone before the external tools read the
        // file.
        QPdfWriter pdf(file);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        ASSERT_TRUE(TfrmJuso::printPages(pdf));
    }
    QProcess info;
    // pdfinfo and pdftoppm are external programs that must be on the PATH; each gets 30 seconds.
    info.start(QStringLiteral("pdfinfo"), {file});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+2\\n")));
    // Page 1 at 24 dpi: white margins, the guide's blue title band just inside the top margin.
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("24"), QStringLiteral("-f"),
                                              QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                              QStringLiteral("-png"), file, dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(render.waitForFinished(30000));
    QImage page(dir.filePath(QStringLiteral("page-1.png")));
    ASSERT_FALSE(page.isNull());
    // A margin of 200 units at 1200 dpi is 200 * 24 / 1200 = 4 pixels at 24 dpi. The test samples
    // (2, 2), a point 4 pixels in from the bottom-right corner, and the page centre at y = 12.
    const int margin = 200 * 24 / 1200;
    EXPECT_EQ(page.pixelColor(margin / 2, margin / 2), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(page.width() - margin, page.height() - margin), QColor(Qt::white));
    const QColor band = page.pixelColor(page.width() / 2, margin + 8);
    EXPECT_LT(band.red(), 80);
    EXPECT_GT(band.blue(), 100);
}
