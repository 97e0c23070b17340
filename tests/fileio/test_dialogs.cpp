// TfrmOpen, TfrmSheet and the file actions driven offscreen by object name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "FileioTestSupport.h"
#include "gui/fileio/FileDialogs.h"
#include "gui/fileio/uOpen.h"
#include "gui/fileio/uSheet.h"
#include "logic/base/Remembered.h"

using namespace fileio;

namespace {

// Looks a child up by object name and records a test failure naming it when it is missing; a null
// window yields null the same way.
template <typename T>
T *child(QWidget *window, const char *name) {
    T *found = window ? window->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    EXPECT_TRUE(found) << name;
    return found;
}

// A missing button has already been reported by child, so the click is simply skipped.
void click(QWidget *window, const char *name) {
    auto *button = child<QAbstractButton>(window, name);
    if (!button) return;
    // A check box reacts on its box and text only, at its left edge.
    const bool box = qobject_cast<QCheckBox *>(button) != nullptr;
    // For other buttons the empty point makes QTest click the centre.
    QTest::mouseClick(button, Qt::LeftButton, {}, box ? QPoint(8, button->height() / 2) : QPoint());
}

// Runs `steps` on the modal dialog once it is shown.
void onModal(std::function<void(QWidget *)> steps) {
    // A zero timer fires only once the event loop runs again, which is inside the dialog's own
    // loop; until a modal widget is active the steps re-queue themselves, so onModal must be
    // called before the call that opens the dialog and blocks.
    QTimer::singleShot(0, [steps] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog) {
            onModal(steps);
            return;
        }
        steps(dialog);
    });
}

}  // namespace

TEST(ImportDialog, PreviewMappingRuleApplyMessagesAndLoad) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    // Two data lines, a blank line, then one more line, so the blank-line question is asked with 1
    // line left.
    fxt::writeBytes(path, fxt::textBytes({QStringLiteral("03172|서울 종로구 세종대로 209|홍길동"),
                                          QStringLiteral("04524|서울 중구 세종대로 110|김철수"), QString(),
                                          QStringLiteral("x|y|z")},
                                         false));
    fxt::MemoryList list;
    // A thousand empty rows: the list is not empty but no row has 주소1, and the import later
    // replaces them all, leaving two.
    list.rows.resize(1000);
    RecordingNotifier notifier;
    FileDialogHooks hooks;
    // The hook replaces the file dialog, so every open goes straight to this path.
    hooks.openFile = [&](QWidget *) { return path; };
    QStringList counts, apply;
    onModal([&](QWidget *dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("frmOpen"));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("주소록 파일 불러오기"));
        EXPECT_FALSE(child<QPushButton>(dialog, "btnFileAdd")->isEnabled());  // no 주소1 in the list
        // Insert before any file is opened only produces the first message, asking for a file.
        click(dialog, "BitBtnInsert2");
        click(dialog, "btnFileOpen");
        // The count shows just the two lines before the blank line, because the blank-line
        // question was declined.
        counts.append(child<QLabel>(dialog, "stFileCnt")->text());
        auto *grid = child<QTableWidget>(dialog, "addrGrid");
        EXPECT_EQ(grid->rowCount(), 2);
        // One grid column comes before the file's three fields, so the address, the file's second
        // field, sits in grid column 2.
        EXPECT_EQ(grid->columnCount(), 4);
        EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("서울 중구 세종대로 110"));
        auto *addr1 = child<QComboBox>(dialog, "ComboBox2");
        auto *addr2 = child<QComboBox>(dialog, "ComboBox3");
        // Four entries for three file columns; index 0 is the unset choice that the clash below
        // falls back to.
        EXPECT_EQ(addr1->count(), 4);
        addr1->setCurrentIndex(2);
        addr2->setCurrentIndex(2);  // takes column 2 away from 주소1
        // Choosing column 2 for 주소2 clears it from 주소1, which drops back to index 0: a file column
        // feeds one field at most.
        EXPECT_EQ(addr1->currentIndex(), 0);
        // Insert with 주소1 unset is refused with the third message and the dialog stays open.
        click(dialog, "BitBtnInsert2");
        addr2->setCurrentIndex(0);
        addr1->setCurrentIndex(2);
        // ComboBox1 takes file column 1, which lands in kOrigZip, and ComboBox4 takes column 3,
        // which lands in kRecipient.
        child<QComboBox>(dialog, "ComboBox1")->setCurrentIndex(1);
        child<QComboBox>(dialog, "ComboBox4")->setCurrentIndex(3);
        click(dialog, "BitBtnInsert2");
    });
    EXPECT_TRUE(runImport(nullptr, list, notifier, QStringLiteral("N"), hooks));
    EXPECT_EQ(counts, QStringList{QStringLiteral("2 건")});
    // The line after the blank line is offered; "아니요" keeps the blank line as the end.
    ASSERT_EQ(notifier.messages.size(), 3);
    EXPECT_EQ(notifier.messages[0].text, QStringLiteral("입력할 파일을 선택하십시요"));
    EXPECT_EQ(notifier.messages[1],
              (RecordingNotifier::Message{RecordingNotifier::Kind::Question, QString(),
                                          QStringLiteral("빈 줄 뒤에 1줄이 더 있습니다. 빈 줄을 건너뛰고 모두 불러올까요?")}));
    EXPECT_EQ(notifier.messages[2].text, QStringLiteral("주소1은 필수 항목입니다. 반드시 선택하십시요."));
    // Loading into the list, rather than adding, clears the recorded failures.
    EXPECT_TRUE(list.failuresCleared);
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.rows[1][rows::kOrigZip], QStringLiteral("04524"));
    EXPECT_EQ(list.rows[1][rows::kAddr1], QStringLiteral("서울 중구 세종대로 110"));
    EXPECT_EQ(list.rows[1][rows::kRecipient], QStringLiteral("김철수"));

    // With 주소1 in the list "파일추가" is offered and appends.
    onModal([&](QWidget *dialog) {
        EXPECT_TRUE(child<QPushButton>(dialog, "btnFileAdd")->isEnabled());
        // 파일추가 appends instead of replacing; with the first line skipped only the 04524 line is
        // added, as the third row.
        click(dialog, "btnFileAdd");
        child<QComboBox>(dialog, "ComboBox2")->setCurrentIndex(2);
        child<QCheckBox>(dialog, "chbFirst")->setChecked(true);
        click(dialog, "BitBtnInsert2");
    });
    EXPECT_TRUE(runImport(nullptr, list, notifier, QStringLiteral("N"), hooks));
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.rows[0][rows::kAddr1], QStringLiteral("서울 종로구 세종대로 209"));
    EXPECT_EQ(list.rows[2][rows::kAddr1], QStringLiteral("서울 중구 세종대로 110"));

    // Closing the dialog makes runImport return false and leaves the three rows.
    onModal([&](QWidget *dialog) { click(dialog, "BitBtnClose2"); });
    EXPECT_FALSE(runImport(nullptr, list, notifier, QStringLiteral("N"), hooks));
    EXPECT_EQ(list.rowCount(), 3);
}

// A UTF-16 file of the program's own list with a blank line: the encoding is shown, "예" passes
// the blank line over, the heading sets every list and is skipped, and "총 건수" follows
// "첫번째 줄 제외".
TEST(ImportDialog, EncodingBlankLinesOwnHeadingAndTheCount) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("own.txt"));
    const QString text = rows::addrColumnTitles().join(QLatin1Char('|')) + QStringLiteral("|\r\n") +
                         QStringLiteral("1|06236|06236|서울 강남구 테헤란로 152||홍길동|||A1|\r\n\r\n") +
                         QStringLiteral("2||04524|서울 중구 세종대로 110||김철수|||B2|\r\n");
    // UTF-16 LE with its byte-order mark, each code unit written low byte first; every character
    // here fits in one unit.
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    fxt::writeBytes(path, bytes);
    fxt::MemoryList list;
    RecordingNotifier notifier;
    // The one queued answer says yes to the blank-line question, so both data lines are read.
    notifier.answers = {true};
    FileDialogHooks hooks;
    hooks.openFile = [&](QWidget *) { return path; };
    QStringList seen;
    onModal([&](QWidget *dialog) {
        click(dialog, "btnFileOpen");
        seen << child<QLabel>(dialog, "stEncoding")->text() << child<QLabel>(dialog, "stFileCnt")->text();
        // The heading matches the program's own titles, so the first-line box is ticked and combos
        // 1 to 6 are set to columns 3 to 8.
        EXPECT_TRUE(child<QCheckBox>(dialog, "chbFirst")->isChecked());
        for (int i = 1; i <= 6; ++i)
            seen << child<QComboBox>(dialog, QStringLiteral("ComboBox%1").arg(i).toLatin1().constData())->currentText();
        child<QCheckBox>(dialog, "chbFirst")->setChecked(false);
        // Unticking counts the heading as a row: 2 건 becomes 3 건.
        seen << child<QLabel>(dialog, "stFileCnt")->text();
        child<QCheckBox>(dialog, "chbFirst")->setChecked(true);
        click(dialog, "BitBtnInsert2");
    });
    EXPECT_TRUE(runImport(nullptr, list, notifier, QStringLiteral("N"), hooks));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("인코딩: UTF-16 LE"), QStringLiteral("2 건"), QStringLiteral("3열"),
                                 QStringLiteral("4열"), QStringLiteral("5열"), QStringLiteral("6열"), QStringLiteral("7열"),
                                 QStringLiteral("8열"), QStringLiteral("3 건")}));
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_EQ(notifier.messages[0].text, QStringLiteral("빈 줄 뒤에 1줄이 더 있습니다. 빈 줄을 건너뛰고 모두 불러올까요?"));
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.rows[0][rows::kZip], QStringLiteral("06236"));
    EXPECT_EQ(list.rows[0][rows::kAddr1], QStringLiteral("서울 강남구 테헤란로 152"));
    EXPECT_EQ(list.rows[0][rows::kDeliveryCode], QStringLiteral("A1"));
    EXPECT_EQ(list.rows[1][rows::kOrigZip], QStringLiteral("04524"));
    EXPECT_EQ(list.rows[1][rows::kRecipient], QStringLiteral("김철수"));
    EXPECT_EQ(list.rows[1][rows::kDeliveryCode], QStringLiteral("B2"));
}

TEST(ImportDialog, SpreadsheetPreviewDisablesTheDelimiter) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("one.xlsx"));
    fxt::writeXlsxLibxlsxwriter(path, {{QStringLiteral("s"), {{QStringLiteral("우편"), QStringLiteral("주소"), QStringLiteral("이름")},
                                                            {QStringLiteral("01234"), QStringLiteral("서울"), QStringLiteral("홍")}}}});
    RecordingNotifier notifier;
    fxt::FixedSheetChooser sheets;
    // Built directly rather than through runImport; chooseFile replaces its file dialog.
    TfrmOpen dialog(nullptr, notifier, sheets, false, QStringLiteral("N"));
    dialog.chooseFile = [&](QWidget *) { return path; };
    click(&dialog, "btnFileOpen");
    // A spreadsheet has its own cells, so the delimiter choice is disabled; its two sheet rows are
    // counted, heading included.
    EXPECT_FALSE(child<QWidget>(&dialog, "rgDelimiter")->isEnabled());
    EXPECT_EQ(child<QLabel>(&dialog, "stFileCnt")->text(), QStringLiteral("2 건"));
    auto *grid = child<QTableWidget>(&dialog, "addrGrid");
    EXPECT_EQ(grid->columnCount(), 4);
    // Grid column 1 holds the first cell, since one column comes before the data.
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("01234"));
    EXPECT_EQ(child<QComboBox>(&dialog, "ComboBox6")->count(), 4);
}

TEST(SheetDialog, NothingTickedAndSelectAll) {
    RecordingNotifier notifier;
    SheetDialogChooser chooser(nullptr, notifier);
    QList<int> chosen;
    onModal([&](QWidget *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("시트선택"));
        EXPECT_EQ(child<QListWidget>(dialog, "clbSheet")->count(), 3);
        // Select with nothing ticked gives a message and keeps the dialog open.
        click(dialog, "btnSelect");
        EXPECT_TRUE(dialog->isVisible());
        // Two clicks tick every sheet and untick them again, leaving none, before the third sheet
        // alone is ticked.
        click(dialog, "chbAll");
        click(dialog, "chbAll");
        child<QListWidget>(dialog, "clbSheet")->item(2)->setCheckState(Qt::Checked);
        click(dialog, "btnSelect");
    });
    EXPECT_TRUE(chooser.choose({QStringLiteral("A동"), QStringLiteral("B동"), QStringLiteral("C동")}, chosen));
    EXPECT_EQ(chosen, QList<int>{2});
    EXPECT_EQ(notifier.messages.value(0).text, QStringLiteral("시트를 선택해 주세요"));
    onModal([&](QWidget *dialog) {
        // The select-all box starts unticked in a new choice; ticking it selects every sheet.
        EXPECT_FALSE(child<QCheckBox>(dialog, "chbAll")->isChecked());
        click(dialog, "chbAll");
        click(dialog, "btnSelect");
    });
    EXPECT_TRUE(chooser.choose({QStringLiteral("A동"), QStringLiteral("B동")}, chosen));
    EXPECT_EQ(chosen, (QList<int>{0, 1}));
}

TEST(ExportAction, SavesThroughTheHookedDialog) {
    QTemporaryDir dir;
    fxt::MemoryList list;
    list.rows.resize(2);
    list.rows[0][rows::kAddr1] = QStringLiteral("서울");
    fxt::MemoryFailures failures;
    RecordingNotifier notifier;
    FileDialogHooks hooks;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    // The hook replaces the save dialog, so the export writes to this path without any dialog
    // shown.
    hooks.saveFile = [&](QWidget *) { return path; };
    EXPECT_TRUE(runExport(nullptr, QStringLiteral("주소"), list, failures, QStringLiteral("172.20.0.1"), notifier, hooks));
    // No heading line; each row starts with its number and row 1's address is the fourth field.
    // The replace turns the second line's ten bars into nine, so both lines hold nine bars.
    EXPECT_EQ(fxt::readBytes(path), QByteArray("1|||\xBC\xAD\xBF\xEF||||||\r\n2||||||||||\r\n").replace("||||||||||", "|||||||||"));
    EXPECT_EQ(notifier.messages.value(0).text, QStringLiteral("저장이 완료되었습니다."));
}

namespace {

// The visible top-level windows but the tests' own.
QList<QWidget *> visibleWindows() {
    QList<QWidget *> shown;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible()) shown.append(w);
    return shown;
}

// Picks `filter` in the save dialog's type list as a user would, with the arrow keys.
void pickFilter(QWidget *dialog, const QString &filter) {
    // Moving one step per key press changes the selection as a user would, so the dialog reacts to
    // each filter on the way; the loop ends because the target index exists.
    auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    ASSERT_TRUE(types);
    const int target = types->findText(filter);
    ASSERT_GE(target, 0) << filter.toStdString();
    while (types->currentIndex() != target)
        QTest::keyClick(types, types->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
}

// Puts `name` into the file dialog's name box (no completion list) and presses Enter there.
void typeNameAndSave(QWidget *dialog, const QString &name) {
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(edit);
    // Enter in the name box accepts the dialog as its Save or Open button would; a full path works
    // too, as the open test below shows.
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
}

// These must equal the dialog's filter entries exactly, because findText matches whole,
// case-sensitive text by default.
const QString kTextFilter = QStringLiteral("텍스트 파일(*.txt)");
const QString kXlsxFilter = QStringLiteral("엑셀(2007) 파일(*.xlsx)");

struct SaveCase {
    QStringList filters;  // picked in this order
    QString typed;
    QString written;      // the file that appears
    QByteArray starts;    // its first bytes
};

}  // namespace

TEST(SaveDialog, StandsAloneAndTheNameTakesTheChosenFiltersExtension) {
    // A bare name takes the extension of the last filter picked; a typed extension wins over the
    // filter, and the content follows the name: PK for a workbook, a numbered line for text.
    const SaveCase cases[] = {
        {{kXlsxFilter}, QStringLiteral("목록"), QStringLiteral("목록.xlsx"), "PK"},
        {{kTextFilter}, QStringLiteral("목록"), QStringLiteral("목록.txt"), "1|"},
        {{kXlsxFilter, kTextFilter}, QStringLiteral("바뀐목록"), QStringLiteral("바뀐목록.txt"), "1|"},
        {{kTextFilter, kXlsxFilter}, QStringLiteral("다시"), QStringLiteral("다시.xlsx"), "PK"},
        {{kXlsxFilter}, QStringLiteral("이름.txt"), QStringLiteral("이름.txt"), "1|"},
    };
    fxt::MemoryList list;
    list.rows.resize(1);
    list.rows[0][rows::kAddr1] = QStringLiteral("서울 종로구 세종대로 209");
    fxt::MemoryFailures failures;
    QWidget owner;
    // The owner is shown so that the visible windows are exactly it and the dialog.
    owner.show();
    for (const SaveCase &c : cases) {
        SCOPED_TRACE(c.written.toStdString());
        QTemporaryDir dir;
        // A fresh folder per case is set as the remembered save folder, so the dialog opens there
        // and the listing sees only this case's file.
        remembered::setValue(remembered::kDialogSection, QStringLiteral("LIST_SAVE_DIR"), dir.path());
        RecordingNotifier notifier;
        bool seen = false;
        onModal([&](QWidget *dialog) {
            seen = true;
            EXPECT_EQ(dialog->objectName(), QStringLiteral("dlgSaveFile"));
            // Only the owner and the dialog: no progress window before a file is chosen.
            EXPECT_EQ(visibleWindows().size(), 2);
            EXPECT_EQ(owner.findChild<QWidget *>(QStringLiteral("frmProgress")), nullptr);
            for (const QString &f : c.filters) pickFilter(dialog, f);
            typeNameAndSave(dialog, c.typed);
        });
        EXPECT_TRUE(runExport(&owner, QStringLiteral("주소"), list, failures, QStringLiteral("172.20.0.1"), notifier));
        EXPECT_TRUE(seen);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{c.written});
        EXPECT_TRUE(fxt::readBytes(dir.filePath(c.written)).startsWith(c.starts));
        // Only the completion message is given, and the last filter picked is remembered.
        EXPECT_EQ(notifier.messages.size(), 1);
        EXPECT_EQ(remembered::value(remembered::kDialogSection, QStringLiteral("LIST_SAVE_FILTER")), c.filters.last());
    }
}

TEST(SaveDialog, OneOverwriteQuestionTheFolderAndFilterRememberedAndEscCancels) {
    QTemporaryDir dir;
    fxt::MemoryList list;
    list.rows.resize(1);
    list.rows[0][rows::kAddr1] = QStringLiteral("서울");
    fxt::MemoryFailures failures;
    remembered::setValue(remembered::kDialogSection, QStringLiteral("LIST_SAVE_DIR"), dir.path());
    RecordingNotifier first;
    onModal([&](QWidget *dialog) {
        pickFilter(dialog, kXlsxFilter);
        typeNameAndSave(dialog, QStringLiteral("목록"));
    });
    // The first save creates 목록.xlsx and leaves folder and filter remembered for the next dialog.
    ASSERT_TRUE(runExport(nullptr, QStringLiteral("주소"), list, failures, QString(), first));
    const QString path = dir.filePath(QStringLiteral("목록.xlsx"));
    ASSERT_TRUE(QFileInfo::exists(path));

    // Again into the same name: the dialog opens where the last one ended, asks nothing itself,
    // and the export asks once; declined, the dialog comes back for another name (left by Esc).
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        RecordingNotifier notifier;
        // The single answer is to the export's overwrite question.
        notifier.answers = {replace};
        bool again = false;
        onModal([&](QWidget *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            ASSERT_TRUE(files);
            EXPECT_EQ(QDir(files->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
            EXPECT_EQ(files->selectedNameFilter(), kXlsxFilter);
            // Queued before Enter, so it is waiting when the dialog comes back after the declined
            // question; Esc there makes runExport return false.
            if (!replace)
                onModal([&](QWidget *next) {
                    again = true;
                    QTest::keyClick(next, Qt::Key_Escape);
                });
            typeNameAndSave(dialog, QStringLiteral("목록"));
        });
        EXPECT_EQ(runExport(nullptr, QStringLiteral("주소"), list, failures, QString(), notifier), replace);
        EXPECT_EQ(again, !replace);
        int questions = 0;
        // One question in both cases: the file dialog asks nothing about the existing file.
        for (const auto &m : notifier.messages) questions += m.kind == RecordingNotifier::Kind::Question;
        EXPECT_EQ(questions, 1);
    }

    // Esc closes the dialog and nothing is written or said; so does the close of the workbench.
    for (const bool onClose : {false, true}) {
        RecordingNotifier notifier;
        onModal([](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        // Both paths are cancelled by Esc and return false without messages; only the earlier
        // workbook is in the folder.
        const bool saved = onClose ? runSaveOnClose(nullptr, list, QString(), notifier)
                                   : runExport(nullptr, QStringLiteral("주소"), list, failures, QString(), notifier);
        EXPECT_FALSE(saved);
        EXPECT_TRUE(notifier.messages.isEmpty());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("목록.xlsx")});
    }
}

TEST(OpenDialog, EachPurposeKeepsItsOwnFolderAndFilter) {
    QTemporaryDir saves, lists;
    const QString list = lists.filePath(QStringLiteral("목록.txt"));
    fxt::writeBytes(list, QByteArray("x\r\n"));
    remembered::setValue(remembered::kDialogSection, QStringLiteral("LIST_SAVE_DIR"), saves.path());
    // The same filter list is passed in both rounds, so only the remembered choice differs.
    const QString filters = TfrmOpen::openFilter();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        onModal([&](QWidget *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            ASSERT_TRUE(files);
            EXPECT_EQ(files->objectName(), QStringLiteral("dlgOpenFile"));
            // Not the save dialog's folder; the second time the folder and filter chosen the first.
            EXPECT_NE(QDir(files->directory()).canonicalPath(), QDir(saves.path()).canonicalPath());
            if (round == 1) {
                EXPECT_EQ(QDir(files->directory()).canonicalPath(), QDir(lists.path()).canonicalPath());
                EXPECT_EQ(files->selectedNameFilter(), kTextFilter);
            }
            pickFilter(dialog, kTextFilter);
            // The full path is typed, so the chosen folder is the one holding 목록.txt.
            typeNameAndSave(dialog, list);
        });
        // Canonical paths keep links in the temporary folder's path from failing the comparison.
        EXPECT_EQ(QFileInfo(chooseOpenFile(nullptr, kListOpenPurpose, filters)).canonicalFilePath(),
                  QFileInfo(list).canonicalFilePath());
    }
    // Using the open dialog leaves the remembered save folder unchanged.
    EXPECT_EQ(remembered::value(remembered::kDialogSection, QStringLiteral("LIST_SAVE_DIR")), saves.path());
}
