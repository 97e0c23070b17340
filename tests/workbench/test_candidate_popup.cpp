// The in-sheet address search in the main window's workbench, on the bundled sample: Enter in an
// open 주소1 editor writes the one exact candidate at once or opens the candidate popup; a choice
// from the popup writes the base address with or without the typed numbers; Escape, a click in
// the sheet and a tab switch close it; a double-click on a failure row's 순번 shows that row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "GuiTestSupport.h"
#include "WindowFixture.h"
#include "gui/shell/WorkbenchWiring.h"
#include "gui/workbench/GridAddressSearch.h"
#include "gui/workbench/CandidatePopup.h"
#include "gui/workbench/GridView.h"
#include "gui/workbench/uAddr.h"
#include "logic/lookup/LookUp.h"
#include "logic/lookup/SearchQuery.h"
#include "logic/rows/AddressRow.h"
#include "logic/workbench/CandidateChoice.h"
#include "logic/workbench/FailureTable.h"
#include "logic/workbench/WorkbenchModel.h"

using guifx::u8;

namespace {

// Builds on the main-window fixture (window, dm, areas, notifier). SetUp installs the workbench
// actions, clicks "imgMenuAddr" to open the workbench and keeps its form. The ASSERT stops the
// test if no workbench opened.
class CandidatePopupTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window->setWorkbenchActions(MakeWorkbenchActions(*dm, areas));
        guifx::click(window.get(), QStringLiteral("imgMenuAddr"));
        bench = window->workbench();
        ASSERT_NE(bench, nullptr);
    }

    // What the workbench's candidate search finds for `text`, with the analysed numbers.
    QList<ResultRow> candidates(const QString &text, SearchQuery *analysed) {
        // A separate notifier keeps the lookup's own messages out of the fixture's notifier, which
        // tests check for emptiness.
        RecordingNotifier quiet;
        // The same Workbench-mode search the grid runs; it fills `analysed` with the typed numbers
        // the tests then check.
        return LookUp({*dm, areas, quiet}, text, SearchMode::Workbench, analysed);
    }

    // Opens the editor of (row, 주소1) in `sheet`, types `text` and presses Enter.
    void typeAndEnter(GridView *sheet, int row, const QString &text) {
        // The sheet needs focus for F2 to reach it. F2 opens the editor on the current cell, and
        // that editor then holds focus.
        sheet->setFocus();
        sheet->setCurrentCell({row, rows::kAddr1});
        QTest::keyClick(sheet, Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<QLineEdit *>(editor)) << "no cell editor";
        guifx::type(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets work queued by Enter run before the test checks its results.
        QCoreApplication::processEvents();
    }

    // Found by object name; null until the popup has been created, and then popupOpen is false.
    CandidatePopup *popup() const { return bench->findChild<CandidatePopup *>(QStringLiteral("Panel3")); }
    bool popupOpen() const { return popup() && popup()->isVisible(); }
    QTreeWidget *list() const { return bench->findChild<QTreeWidget *>(QStringLiteral("ListView1")); }

    // The open cell editor of `sheet`, its text and caret.
    void expectEditor(GridView *sheet, const QString &text) {
        // After a choice, the cell editor must be open again inside the sheet's viewport, with the
        // caret where caretPosition puts it.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "the cell editor is not open";
        EXPECT_EQ(editor->parentWidget(), sheet->viewport());
        EXPECT_EQ(editor->text(), text);
        EXPECT_EQ(editor->cursorPosition(), workbench::caretPosition(text));
    }

    // Set in SetUp; the workbench form all tests drive.
    TfrmAddr *bench = nullptr;
};

}  // namespace

// Precondition: the lookup yields exactly one exact candidate. Enter must then write the postcode
// and the trimmed base without a popup. The caret moves to kAddr2 unless the base holds "(", as
// chooseCandidate decides, and no message is shown.
TEST_F(CandidatePopupTest, OneExactCandidateIsWrittenWithoutThePopup) {
    const QString text = QStringLiteral("서울특별시 강남구 테헤란로 152");
    SearchQuery q;
    const QList<ResultRow> found = candidates(text, &q);
    ASSERT_EQ(found.size(), 1);
    ASSERT_EQ(found[0].setFlag, QStringLiteral("1"));
    GridView *sheet = bench->gridAddr();

    typeAndEnter(sheet, 2, text);

    EXPECT_FALSE(popupOpen());
    const QString base = workbench::trimTrailingBlanks(found[0].baseAddress);
    EXPECT_EQ(bench->addressTable().cell(2, rows::kZip), found[0].postcode);
    EXPECT_EQ(bench->addressTable().cell(2, rows::kAddr1), base);
    const int column = base.contains(u'(') ? rows::kAddr1 : rows::kAddr2;
    EXPECT_EQ(sheet->currentCell(), (workbench::CellPos{2, column}));
    expectEditor(sheet, bench->addressTable().cell(2, column));
    EXPECT_TRUE(notifier.messages.isEmpty());
}

// No candidate gives a warning and leaves the postcode of row 1 empty.
TEST_F(CandidatePopupTest, NoCandidateSaysSoAndOpensNothing) {
    typeAndEnter(bench->gridAddr(), 1, QStringLiteral("없는도 없는시 없는길 7"));
    EXPECT_FALSE(popupOpen());
    ASSERT_FALSE(notifier.messages.isEmpty());
    EXPECT_EQ(notifier.messages.back(), (RecordingNotifier::Message{RecordingNotifier::Kind::Warning,
                                                                     QStringLiteral("알림"),
                                                                     QStringLiteral("검색 결과가 없습니다.")}));
    EXPECT_EQ(bench->addressTable().cell(1, rows::kZip), QString());
}

// Several candidates and no typed main number. The popup lists every candidate, with the caption
// as three spaces plus the postcode and the address in column 1, and the list takes focus.
TEST_F(CandidatePopupTest, RangeCandidateChosenFromThePopupWithoutATypedNumberWaitsForIt) {
    const QString text = QStringLiteral("서울특별시 강남구 테헤란로");
    SearchQuery q;
    const QList<ResultRow> found = candidates(text, &q);
    ASSERT_GT(found.size(), 1);
    ASSERT_TRUE(q.MainNo.isEmpty());
    GridView *sheet = bench->gridAddr();

    typeAndEnter(sheet, 3, text);
    ASSERT_TRUE(popupOpen());
    ASSERT_EQ(list()->topLevelItemCount(), found.size());
    EXPECT_EQ(list()->topLevelItem(1)->text(0), QStringLiteral("   ") + found[1].postcode);
    EXPECT_EQ(list()->topLevelItem(1)->text(1), found[1].address);
    // The popup stands under the cell, as wide as the compact view makes it.
    const QRect cell = bench->cellRect(sheet, {3, rows::kAddr1});
    EXPECT_EQ(popup()->geometry(),
              workbench::popupLayout(workbench::View::Compact, workbench::PopupFor::Address1, cell, bench->height()).frame);
    EXPECT_EQ(QApplication::focusWidget(), list());

    // A real double click: a press and release, then the double-click press.
    QTreeWidgetItem *second = list()->topLevelItem(1);
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, list()->visualItemRect(second).center());
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, list()->visualItemRect(second).center());
    QCoreApplication::processEvents();

    // The choice closes the popup and empties the list. A range without a number writes the
    // trimmed base plus one space and stays in kAddr1, so the number can be typed next.
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    const QString written = workbench::trimTrailingBlanks(found[1].baseAddress) + u' ';
    EXPECT_EQ(bench->addressTable().cell(3, rows::kZip), found[1].postcode);
    EXPECT_EQ(bench->addressTable().cell(3, rows::kAddr1), written);
    EXPECT_EQ(sheet->currentCell(), (workbench::CellPos{3, rows::kAddr1}));
    expectEditor(sheet, written);
}

// The typed "121-3" is analysed into main and sub numbers, and the candidates are not taken at
// once. In the failure grid, Return on the first item writes trimmed base + " 121-3" to the
// failure row and to address row 5, together with the postcode.
TEST_F(CandidatePopupTest, RangeCandidateChosenInTheFailureGridTakesTheTypedNumbersAndFixesTheAddressRow) {
    const QString text = QStringLiteral("서울특별시 강남구 테헤란로 121-3");
    SearchQuery q;
    const QList<ResultRow> found = candidates(text, &q);
    ASSERT_FALSE(found.isEmpty());
    ASSERT_NE(workbench::immediateChoice(workbench::candidateItems(found)), 0);
    ASSERT_EQ(q.MainNo, QStringLiteral("121"));
    ASSERT_EQ(q.SubNo, QStringLiteral("3"));
    // The first field is the address row number, shown in column 0, and the second is the failure
    // type.
    workbench::FailureRow failed{5, 3, {}};
    failed.cells[rows::kErrAddr1] = QStringLiteral("테헤란로 121-3");
    bench->failureTable().appendRows({failed});
    bench->showFailureTab();
    GridView *sheet = bench->gridError();

    typeAndEnter(sheet, 1, text);
    ASSERT_TRUE(popupOpen());
    QTest::keyClick(list(), Qt::Key_Return);  // the first item

    EXPECT_FALSE(popupOpen());
    const QString written = workbench::trimTrailingBlanks(found[0].baseAddress + QStringLiteral(" 121-3"));
    EXPECT_EQ(bench->failureTable().cell(1, rows::kErrAddr1), written);
    // The address row takes the address and its postcode; the failure row shows it is fixed.
    EXPECT_EQ(bench->addressTable().cell(5, rows::kZip), found[0].postcode);
    EXPECT_EQ(bench->addressTable().cell(5, rows::kAddr1), written);
    EXPECT_EQ(bench->failureTable().cell(1, rows::kErrZip), found[0].postcode);
    EXPECT_EQ(u8(bench->failureTable().cell(1, rows::kErrType)), u8(workbench::kFixedTypeText));
    // The sheet's model is zero-based, so table row 1 is model row 0.
    const QModelIndex type = sheet->model()->index(0, rows::kErrType);
    EXPECT_TRUE(type.data(workbench::kSettledRole).toBool());
    EXPECT_EQ(bench->failureTable().type(1), 3);  // the type is kept for a later run
    // After the fix the caret moves on to the failure row's second address cell.
    EXPECT_EQ(sheet->currentCell(), (workbench::CellPos{1, rows::kErrAddr2}));
    expectEditor(sheet, bench->failureTable().cell(1, rows::kErrAddr2));
}

// Four ways to close the popup, reopening it before each. Escape also returns focus to the sheet
// and leaves the typed text and an empty postcode.
TEST_F(CandidatePopupTest, EscapeAClickInTheGridTheViewToggleAndATabSwitchCloseThePopup) {
    const QString text = QStringLiteral("서울특별시 강남구 테헤란로");
    GridView *sheet = bench->gridAddr();
    typeAndEnter(sheet, 1, text);
    ASSERT_TRUE(popupOpen());
    QTest::keyClick(list(), Qt::Key_Escape);
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(QApplication::focusWidget(), sheet);
    EXPECT_EQ(bench->addressTable().cell(1, rows::kAddr1), text);  // nothing chosen
    EXPECT_EQ(bench->addressTable().cell(1, rows::kZip), QString());

    typeAndEnter(sheet, 1, text);
    ASSERT_TRUE(popupOpen());
    // A click on another cell of the sheet.
    QTest::mouseClick(sheet->viewport(), Qt::LeftButton, Qt::NoModifier, sheet->visualRect(sheet->model()->index(5, 5)).center());
    EXPECT_FALSE(popupOpen());

    typeAndEnter(sheet, 1, text);
    ASSERT_TRUE(popupOpen());
    bench->toggleView();
    EXPECT_FALSE(popupOpen());

    typeAndEnter(sheet, 1, text);
    ASSERT_TRUE(popupOpen());
    bench->showFailureTab();
    EXPECT_FALSE(popupOpen());
}

// Two failure rows point at address rows 3 and 7. A double-click on the second row's header must
// switch to the 주소 grid and select address row 7.
TEST_F(CandidatePopupTest, DoubleClickOnAFailureRowNumberShowsThatAddressRow) {
    workbench::FailureRow first{3, 2, {}}, second{7, 2, {}};
    first.cells[rows::kErrAddr1] = QStringLiteral("주소 하나");
    second.cells[rows::kErrAddr1] = QStringLiteral("주소 둘");
    bench->failureTable().appendRows({first, second});
    bench->showFailureTab();
    QHeaderView *numbers = bench->gridError()->verticalHeader();
    // Header sections are zero-based, so section 1 is the second failure row.
    const QPoint at(numbers->width() / 2, numbers->sectionViewportPosition(1) + numbers->sectionSize(1) / 2);

    QTest::mouseDClick(numbers->viewport(), Qt::LeftButton, Qt::NoModifier, at);

    EXPECT_EQ(bench->gridModeText(), QStringLiteral("주소"));
    EXPECT_TRUE(bench->gridAddr()->isVisible());
    EXPECT_EQ(bench->gridAddr()->currentCell().row, 7);
}

// A standalone form with its own notifier and actions. The hook records the requested table row
// and opens a proposal list of two texts, and its callback records each chosen text.
TEST(ProposalList, ListMarkClickOpensTheTextsUnderTheProposalAndAChoiceReturnsTheText) {
    RecordingNotifier notifier;
    QList<int> requested;
    QStringList chosen;
    WorkbenchActions actions;
    actions.proposalListRequested = [&](TfrmAddr &form, int row) {
        requested << row;
        openProposalList(form, row, {QStringLiteral("서울특별시 강남구 테헤란로 152  "), QStringLiteral("서울특별시 강남구 테헤란로 134")},
                         [&](const QString &text) { chosen << text; });
    };
    TfrmAddr bench(notifier, actions);
    bench.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&bench));
    workbench::FailureRow marked{4, 3, {}};
    marked.cells = {QString(), QString(), QString(), QStringLiteral("테헤란로"), QString(),
                    QStringLiteral("서울특별시 강남구 테헤란로 152"), QStringLiteral("0")};
    // plain differs from marked only in the emptied kErrCandidates cell, so only marked shows the
    // list mark.
    workbench::FailureRow plain = marked;
    plain.cells[rows::kErrCandidates].clear();
    bench.failureTable().appendRows({plain, marked});
    bench.showFailureTab();
    GridView *sheet = bench.gridError();
    // Clicks `fromRight` pixels left of the right edge of the kErrProposal cell on table row
    // `row`, which is model row row - 1.
    auto pressAt = [&](int row, int fromRight) {
        const QRect cell = sheet->visualRect(sheet->model()->index(row - 1, rows::kErrProposal));
        QTest::mouseClick(sheet->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(cell.right() - fromRight, cell.center().y()));
    };

    pressAt(1, 3);   // no list mark on a row without 수정리스트
    pressAt(2, 30);  // left of the mark
    EXPECT_TRUE(requested.isEmpty());
    // A press near the right edge of a marked row asks for the list, with the one-based table row.
    pressAt(2, 3);
    ASSERT_EQ(requested, QList<int>{2});

    auto *panel = bench.findChild<CandidatePopup *>(QStringLiteral("Panel3"));
    ASSERT_TRUE(panel && panel->isVisible());
    QTreeWidget *list = panel->list();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // Proposal items have a blank caption. Columns 0 and 2 are hidden, and the panel's geometry,
    // its right edge and the address column width follow the compact Proposal layout.
    EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("   "));
    EXPECT_TRUE(list->isColumnHidden(0));
    EXPECT_TRUE(list->isColumnHidden(2));
    EXPECT_EQ(list->headerItem()->text(0), QString());
    const QRect cell = bench.cellRect(sheet, {2, rows::kErrProposal});
    const workbench::PopupLayout layout =
        workbench::popupLayout(workbench::View::Compact, workbench::PopupFor::Proposal, cell, bench.height());
    EXPECT_EQ(panel->geometry(), layout.frame);
    EXPECT_EQ(panel->geometry().right(), cell.right());
    EXPECT_EQ(list->columnWidth(1), layout.addressWidth);

    // Down then Return picks the second text. The panel closes, and the callback receives the text
    // unchanged.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(chosen, QStringList{QStringLiteral("서울특별시 강남구 테헤란로 134")});
}
