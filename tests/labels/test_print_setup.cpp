// The set-up window driven by object name without a display: sheet counts and scope, "초기값",
// storing every choice and reading it back at the next opening, the honorific and font lists, and
// the 라벨인쇄 flow: the question after a test print, "PDF로 저장" through the real save dialog,
// the question about rows without a postcode, the printer-less "인쇄" and the preview window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "logic/base/IniFile.h"
#include "LabelsTestSupport.h"
#include "logic/base/Notifier.h"
#include "gui/labels/LabelPrint.h"
#include "gui/labels/uPrint.h"

using labelsfx::u8;

namespace {

// Each character goes through the widget's key handling as a typed key. Unlike setText, this lets
// the window react as it does to a user typing.
void type(QWidget *target, const QString &text) {
    for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

template <typename W = QWidget>
W *child(QWidget *window, const char *name) {
    // A missing object is recorded as a failure naming it, and null is returned, so the calling
    // test is not stopped here.
    W *w = window->findChild<W *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Radio buttons and check boxes take clicks on their indicator and caption only.
void click(QWidget *window, const char *name) {
    QWidget *w = child(window, name);
    if (!w) return;
    const bool indicator = qobject_cast<QRadioButton *>(w) || qobject_cast<QCheckBox *>(w);
    // Point (8, mid-height) lands on a radio or check indicator. Other widgets are clicked at
    // their centre.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, indicator ? QPoint(8, w->height() / 2) : w->rect().center());
}

QString text(QWidget *window, const char *name) { return child<QLineEdit>(window, name)->text(); }

// Gives empty bytes when the file can't be opened, so a settings file that was never written reads
// as empty.
QByteArray bytesOf(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PrintSetupTest : public ::testing::Test {
protected:
    // Reads a key from the PRINT section of this test's own settings file.
    QString stored(const char *key) const {
        return ini::read(ini, QStringLiteral("PRINT"), QString::fromLatin1(key));
    }
    QTemporaryDir dir;
    // dir is declared before ini, so the temporary folder exists before ini takes a path inside
    // it. Each test starts with no settings file.
    QString ini = dir.filePath(QStringLiteral("dorvanta.ini"));
};

// Records the jobs instead of printing them, and the row count of each job's list.
class RecordingOutput : public LabelOutput {
public:
    // printer decides whether a default printer is reported. Jobs are recorded as (true, run) for
    // print and (false, run) for preview, with print always reporting success.
    bool hasPrinter() const override { return printer; }
    bool print(const rows::RowSource &list, const labels::LabelRun &run) override {
        jobs.append({true, run});
        rowCounts.append(list.rowCount());
        return true;
    }
    void preview(const rows::RowSource &list, const labels::LabelRun &run) override {
        jobs.append({false, run});
        rowCounts.append(list.rowCount());
    }
    bool printer = true;
    QList<std::pair<bool, labels::LabelRun>> jobs;
    QList<int> rowCounts;
};

// Runs `step` on the next modal window of type W once it shows (polled by a timer, so the caller
// may go on into the modal loop that shows it). Gives up after about 30 s, closing what is shown.
template <typename W>
void whenModal(std::function<void(W *)> step) {
    // The timer has no parent and removes itself with deleteLater whether it succeeds or gives up.
    // A step that never runs therefore leaves no timer behind.
    auto *timer = new QTimer;
    timer->setInterval(10);
    // The lambda is not mutable, so the try count lives behind a shared pointer that every call of
    // the lambda shares.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, step, tries] {
        auto *shown = qobject_cast<W *>(QApplication::activeModalWidget());
        if (shown && shown->isVisible()) {
            timer->stop();
            timer->deleteLater();
            step(shown);
        } else if (++*tries > 3000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the expected window never showed";
            if (QWidget *modal = QApplication::activeModalWidget()) modal->close();
        }
    });
    timer->start();
}

// Answers the question about rows without a postcode with `button`, keeping its text.
void answerBlankRows(QMessageBox::StandardButton button, QString *text) {
    // Checks the box's object name and the Korean captions of its three buttons before clicking
    // the one asked for. The message is kept so the test can compare it after the modal loop ends.
    whenModal<QMessageBox>([button, text](QMessageBox *box) {
        EXPECT_EQ(box->objectName(), QStringLiteral("dlgBlankPostcodes"));
        *text = box->text();
        EXPECT_EQ(u8(box->button(QMessageBox::Yes)->text()), "예");
        EXPECT_EQ(u8(box->button(QMessageBox::No)->text()), "아니요");
        EXPECT_EQ(u8(box->button(QMessageBox::Cancel)->text()), "취소");
        box->button(button)->click();
    });
}

// Types `name` (no suffix) into the PDF save dialog and accepts it.
void savePdfAs(const QString &name) {
    whenModal<QFileDialog>([name](QFileDialog *dialog) {
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("pdf"));
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        // Typed into the name box: selectFile leaves the box alone while it has the focus.
        auto *nameBox = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nameBox, nullptr);
        nameBox->setText(name);
        static_cast<QDialog *>(dialog)->accept();  // QFileDialog::accept, as the save button
    });
}

// `count` numbered rows whose 우편번호 is blank in `blank`.
labels::ListRows rowsWithBlankPostcodes(int count, const QList<int> &blank) {
    // Column 0 is not copied, only columns 1 to kAddrColumnCount − 1. Rows named in blank then
    // have their 우편번호 cleared; for example, blank {5, 20} clears rows 5 and 20.
    const labels::ListRows numbered = labelsfx::numberedRows(count);
    labels::ListRows list;
    for (int row = 1; row <= count; ++row) {
        rows::AddressRow r;
        for (int column = 1; column < rows::kAddrColumnCount; ++column) r[column] = numbered.cell(row, column);
        if (blank.contains(row)) r[rows::kZip].clear();
        list.append(r);
    }
    return list;
}

// Runs `steps` on the set-up window once it is shown modally.
void onSetupWindow(std::function<void(QWidget *)> steps) {
    // A zero-time single shot runs once the event loop turns, which is inside the set-up window's
    // modal loop. It must therefore be queued before runLabelPrint is called. An ASSERT here
    // leaves only this lambda.
    QTimer::singleShot(0, [steps] {
        QWidget *setup = QApplication::activeModalWidget();
        ASSERT_NE(setup, nullptr);
        ASSERT_EQ(setup->objectName(), QStringLiteral("frmPrt"));
        steps(setup);
    });
}

}  // namespace

TEST_F(PrintSetupTest, SheetCountFollowsLayoutAndScope) {
    TfrmPrt setup(ini, 25);
    setup.show();
    // With 25 rows and nothing stored, the 6-label layout needs ceil(25 / 6) = 5 sheets.
    EXPECT_EQ(text(&setup, "EditLast"), QStringLiteral("5"));  // the 6-label layout when nothing is stored
    click(&setup, "rgTypeItem1");
    // Layout 1 holds 12 a sheet, so 25 rows need 3 sheets.
    EXPECT_EQ(setup.sheetCount(), 3);
    EXPECT_EQ(text(&setup, "EditFirst"), QStringLiteral("1"));
    EXPECT_EQ(text(&setup, "EditLast"), QStringLiteral("3"));
    // Layout 8 fits all 25 rows on one sheet.
    click(&setup, "rgTypeItem8");
    EXPECT_EQ(text(&setup, "EditFirst"), QStringLiteral("1"));
    EXPECT_EQ(text(&setup, "EditLast"), QStringLiteral("1"));

    click(&setup, "rgTypeItem1");
    auto *first = child<QLineEdit>(&setup, "EditFirst");
    first->setFocus();
    first->selectAll();
    // Typing into the first-sheet box is what switches the scope to a partial range; setText would
    // not show this.
    type(first, QStringLiteral("2"));
    EXPECT_TRUE(child<QRadioButton>(&setup, "rbScopePart")->isChecked());
    labels::LabelJob job = setup.job();
    EXPECT_FALSE(job.printAll);
    EXPECT_EQ(job.firstSheet, 2);
    EXPECT_EQ(job.lastSheet, 3);
    // Choosing the whole list resets the range to 1 through the sheet count.
    click(&setup, "rbScopeAll");
    EXPECT_EQ(text(&setup, "EditFirst"), QStringLiteral("1"));
    EXPECT_EQ(text(&setup, "EditLast"), QStringLiteral("3"));
    EXPECT_TRUE(setup.job().printAll);

    // With no rows there are no sheets, and both range boxes read 0.
    TfrmPrt empty(ini, 0);
    EXPECT_EQ(text(&empty, "EditFirst"), QStringLiteral("0"));
    EXPECT_EQ(text(&empty, "EditLast"), QStringLiteral("0"));
}

TEST_F(PrintSetupTest, StoresEveryChoiceAndReadsItBack) {
    // The stored honorific list uses "&&" after each entry. PAPER 0 is stored so that the later
    // value of 1 shows the window wrote it.
    ini::write(ini, QStringLiteral("PRINT"), QStringLiteral("ADDCHARLIST"), QStringLiteral("귀하&&님&&"));
    ini::write(ini, QStringLiteral("PRINT"), QStringLiteral("PAPER"), QStringLiteral("0"));
    {
        TfrmPrt setup(ini, 40);
        setup.show();
        click(&setup, "rgTypeItem6");
        click(&setup, "rbOrigZipCd");
        auto *honorific = child<QComboBox>(&setup, "cbAdd");
        honorific->lineEdit()->clear();
        honorific->lineEdit()->setFocus();
        type(honorific->lineEdit(), QStringLiteral("님"));
        // 초기값 resets the margins to top 13 and left 5 on screen.
        click(&setup, "btnInitial");
        EXPECT_EQ(text(&setup, "EditTop"), QStringLiteral("13"));
        EXPECT_EQ(text(&setup, "EditLeft"), QStringLiteral("5"));
        click(&setup, "chbTest");
        // The list shows installed families, but the setting keeps its own name: 나눔명조 comes back
        // as 바탕체.
        child<QComboBox>(&setup, "cbFontAddr")->setCurrentText(QStringLiteral("나눔명조"));
        child<QComboBox>(&setup, "cbSizeNm")->setCurrentText(QStringLiteral("12pt"));
        click(&setup, "BitBtnPrint");
        EXPECT_EQ(setup.result(), TfrmPrt::kPrint);
        EXPECT_EQ(setup.fonts().address.name, QStringLiteral("바탕체"));
        EXPECT_EQ(setup.fonts().other.pointSize, 12);
        EXPECT_TRUE(setup.job().testPrint);
        EXPECT_EQ(setup.job().layoutIndex, 6);
    }
    const std::pair<const char *, const char *> expected[] = {
        {"PAPER", "1"}, {"PAPERTYPE", "6"}, {"ADDCHARLIST", "님&&귀하&&"}, {"ADDCHAR", "님"},
        {"TOP", "13"},  {"LEFT", "5"},      {"TEST", "1"},                 {"ZIPMODE", "2"}};
    for (const auto &[key, value] : expected) EXPECT_EQ(u8(stored(key)), value) << key;

    TfrmPrt again(ini, 40);
    again.show();
    EXPECT_TRUE(child<QRadioButton>(&again, "rgTypeItem6")->isChecked());
    // Although ZIPMODE 2 was stored, reopening selects the plain postcode and writes ZIPMODE back
    // as 1.
    EXPECT_TRUE(child<QRadioButton>(&again, "rbZipCd")->isChecked());
    EXPECT_EQ(text(&again, "EditZipMode"), QStringLiteral("1"));
    EXPECT_EQ(stored("ZIPMODE"), QStringLiteral("1"));
    auto *honorific = child<QComboBox>(&again, "cbAdd");
    ASSERT_EQ(honorific->count(), 2);
    EXPECT_EQ(u8(honorific->itemText(0)), "님");
    EXPECT_EQ(u8(honorific->itemText(1)), "귀하");
    EXPECT_EQ(u8(honorific->currentText()), "님");
    EXPECT_EQ(text(&again, "EditTop"), QStringLiteral("13"));
    EXPECT_EQ(text(&again, "EditLeft"), QStringLiteral("5"));
    EXPECT_TRUE(child<QCheckBox>(&again, "chbTest")->isChecked());
    EXPECT_EQ(text(&again, "EditLast"), QStringLiteral("2"));  // 40 rows, 21 a sheet

    // The bytes are taken after opening, because opening itself rewrote ZIPMODE. 초기값 followed by
    // 취소 must leave the file exactly as it was.
    const QByteArray before = bytesOf(ini);
    click(&again, "btnInitial");
    click(&again, "BitBtnCancel");
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_EQ(bytesOf(ini), before) << "cancelling stores nothing";
}

TEST_F(PrintSetupTest, PreviewResultAndANegativeStoredLayout) {
    // A negative stored layout falls back to layout 0, and the preview button then stores 0 in its
    // place.
    ini::write(ini, QStringLiteral("PRINT"), QStringLiteral("PAPERTYPE"), QStringLiteral("-3"));
    TfrmPrt setup(ini, 13);
    setup.show();
    EXPECT_TRUE(child<QRadioButton>(&setup, "rgTypeItem0")->isChecked());
    // 13 rows need 3 sheets on that layout.
    EXPECT_EQ(text(&setup, "EditLast"), QStringLiteral("3"));
    click(&setup, "BitBtnPreview");
    EXPECT_EQ(setup.result(), TfrmPrt::kPreview);
    EXPECT_EQ(stored("PAPERTYPE"), QStringLiteral("0"));
}

TEST_F(PrintSetupTest, AnEmptyListIsRefused) {
    RecordingNotifier notifier;
    RecordingOutput output;
    const labels::ListRows empty;
    // With no rows, the window never opens. The result is 0, one warning is shown and no job is
    // run.
    EXPECT_EQ(runLabelPrint(nullptr, empty, notifier, ini, &output), 0);
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_EQ(notifier.messages[0], (RecordingNotifier::Message{RecordingNotifier::Kind::Warning,
                                                                QStringLiteral("알림"),
                                                                QStringLiteral("인쇄할 자료가 없습니다.")}));
    EXPECT_TRUE(output.jobs.isEmpty());
}

TEST_F(PrintSetupTest, ATestPrintAsksAndPrintsTheWholeRangeOnYes) {
    const labels::ListRows list = labelsfx::numberedRows(60);
    // Both passes share one settings file. The "no" pass therefore opens with the 12pt chosen
    // during the "yes" pass, which is what the check inside the window relies on.
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        RecordingNotifier notifier;
        // The only notifier answer replies to the question asked after the test print.
        notifier.answers = {yes};
        RecordingOutput output;
        onSetupWindow([yes](QWidget *setup) {
            // The font and size pairs chosen at the first opening show again at the second.
            auto *size = child<QComboBox>(setup, "cbSizeNm");
            if (!yes) {
                EXPECT_EQ(size->currentText(), QStringLiteral("12pt"));
            }
            size->setCurrentText(QStringLiteral("12pt"));
            click(setup, "rgTypeItem1");
            child<QCheckBox>(setup, "chbTest")->setChecked(true);
            auto *last = child<QLineEdit>(setup, "EditLast");
            last->setFocus();
            last->selectAll();
            // Layout 1 with 60 rows has 5 sheets. Typing 4 as the last sheet makes the job the
            // partial range 1 to 4.
            type(last, QStringLiteral("4"));
            click(setup, "BitBtnPrint");
        });
        EXPECT_EQ(runLabelPrint(nullptr, list, notifier, ini, &output), TfrmPrt::kPrint);
        // A "yes" adds a second, real print of the same range. A "no" leaves only the test print.
        ASSERT_EQ(output.jobs.size(), yes ? 2 : 1);
        ASSERT_EQ(notifier.messages.size(), 1);
        EXPECT_EQ(notifier.messages[0].kind, RecordingNotifier::Kind::Question);
        EXPECT_EQ(notifier.messages[0].text, QStringLiteral("테스트 인쇄가 끝났습니다. 인쇄를 실행하시겠습니까?"));
        EXPECT_EQ(output.jobs[0].second.fonts.other.pointSize, 12);
        const labels::LabelJob first = output.jobs[0].second.job;
        EXPECT_TRUE(output.jobs[0].first);
        EXPECT_TRUE(first.testPrint);
        EXPECT_FALSE(first.printAll);
        EXPECT_EQ(first.firstSheet, 1);
        EXPECT_EQ(first.lastSheet, 4);
        EXPECT_EQ(first.layoutIndex, 1);
        if (yes) {
            const labels::LabelJob again = output.jobs[1].second.job;
            EXPECT_FALSE(again.testPrint);
            EXPECT_EQ(again.printAll, first.printAll);
            EXPECT_EQ(again.firstSheet, first.firstSheet);
            EXPECT_EQ(again.lastSheet, first.lastSheet);
            EXPECT_EQ(again.layoutIndex, first.layoutIndex);
            EXPECT_TRUE(output.jobs[1].first);
        }
    }
}

TEST_F(PrintSetupTest, ThePreviewWindowShowsEveryPage) {
    RecordingNotifier notifier;
    // The real output is used here, so the preview dialog itself opens.
    PrinterOutput output(nullptr, notifier);
    labels::LabelRun run;
    run.job.layoutIndex = 1;
    int pages = -1;
    QString title;
    // This runs inside the preview's modal loop, reads its title and page count, and closes it so
    // that preview() can return.
    QTimer::singleShot(0, [&] {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        title = preview->windowTitle();
        if (auto *view = preview->findChild<QPrintPreviewWidget *>()) pages = view->pageCount();
        preview->reject();
    });
    output.preview(labelsfx::numberedRows(25), run);
    EXPECT_EQ(u8(title), "미리보기");
    // 25 rows on layout 1, at 12 a sheet, fill 3 pages: 12, 12 and 1.
    EXPECT_EQ(pages, 3);
    EXPECT_TRUE(notifier.messages.isEmpty());
}

// A margin out of the sheets' range keeps the window open and stores nothing; text that is not
// a number prints as 0. A row without a postcode is asked about once the margins are accepted.
TEST_F(PrintSetupTest, MarginsOutOfRangeAreRefusedAndMissingPostcodesNamed) {
    labels::ListRows list = labelsfx::numberedRows(3);
    rows::AddressRow noPostcode;
    noPostcode[rows::kAddr1] = QStringLiteral("R4");
    list.append(noPostcode);
    RecordingNotifier notifier;
    RecordingOutput output;
    onSetupWindow([&notifier](QWidget *setup) {
        // Each refused value must leave the window open and add one warning about the top margin.
        // That makes 6 warnings in all.
        for (const char *margin : {"nan", "inf", "-inf", "1e9", "-50", "50.1"}) {
            child<QLineEdit>(setup, "EditTop")->setText(QString::fromLatin1(margin));
            click(setup, "BitBtnPrint");
            EXPECT_TRUE(setup->isVisible()) << margin;
            ASSERT_FALSE(notifier.messages.isEmpty());
            EXPECT_EQ(notifier.messages.last().kind, RecordingNotifier::Kind::Warning);
            EXPECT_TRUE(notifier.messages.last().text.startsWith(QStringLiteral("용지여백 위쪽"))) << margin;
        }
        child<QLineEdit>(setup, "EditTop")->setText(QStringLiteral("-20"));
        // "-20" is the lowest accepted top margin. "abc" for the left margin is not refused and
        // becomes 0.
        child<QLineEdit>(setup, "EditLeft")->setText(QStringLiteral("abc"));
        click(setup, "BitBtnPrint");
    });
    QString question;
    // The postcode question is a message box, not a notifier message, so the notifier stays at the
    // 6 margin warnings.
    answerBlankRows(QMessageBox::No, &question);
    // The watcher is queued first, so its timer is already polling when runLabelPrint enters the
    // modal loops.
    EXPECT_EQ(runLabelPrint(nullptr, list, notifier, ini, &output), TfrmPrt::kPrint);
    EXPECT_EQ(notifier.messages.size(), 6);
    EXPECT_EQ(u8(question), "우편번호가 없는 행이 1개 있습니다. 빼고 인쇄할까요?");
    ASSERT_EQ(output.jobs.size(), 1);
    // With 아니요, all 4 rows reach the output, including row 4, which has only 주소1.
    EXPECT_EQ(output.rowCounts[0], 4) << "아니요 prints the row without a postcode";
    EXPECT_EQ(output.jobs[0].second.settings.topMm, -20);
    EXPECT_EQ(output.jobs[0].second.settings.leftMm, 0);
}

// "PDF로 저장" writes the job through the save dialog (".pdf" added to a typed name without it).
// Rows without a postcode are asked about first: 예 leaves them out, 아니요 keeps them as today,
// 취소 returns to the set-up window without writing.
TEST_F(PrintSetupTest, ThePdfButtonWritesTheLabelsAndBlankPostcodesMayBeLeftOut) {
    const QList<int> blank{5, 20};
    const labels::ListRows list = rowsWithBlankPostcodes(25, blank);
    struct Case {
        const char *what;
        QMessageBox::StandardButton answer;
        int result, labels, pages;
    };
    // 25 rows on layout 1 with rows 5 and 20 blank. 예 leaves 23 labels on 2 pages (12 + 11), 아니요
    // keeps 25 on 3 pages (12 + 12 + 1), and 취소 ends with 0 after 취소 in the set-up window.
    const Case cases[] = {
        {"leave out", QMessageBox::Yes, TfrmPrt::kPdf, 23, 2},
        {"keep", QMessageBox::No, TfrmPrt::kPdf, 25, 3},
        {"cancel", QMessageBox::Cancel, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The file names become "leave-out", "keep" and "cancel", with no suffix typed.
        const QString base = dir.filePath(QString::fromLatin1(c.what).replace(QLatin1Char(' '), QLatin1Char('-')));
        RecordingNotifier notifier;
        QString question;
        bool openAfterCancel = false;
        onSetupWindow([&](QWidget *setup) {
            click(setup, "rgTypeItem1");
            answerBlankRows(c.answer, &question);
            // Both watchers are queued before the click, because the click blocks in the message
            // box's modal loop. Each watcher casts to its own window type, so they can wait at the
            // same time.
            if (c.answer != QMessageBox::Cancel) savePdfAs(base);
            click(setup, "BitBtnPdf");
            if (c.answer == QMessageBox::Cancel) {
                openAfterCancel = setup->isVisible();
                click(setup, "BitBtnCancel");
            }
        });
        // No output is passed, so the PDF is really written to the name typed.
        EXPECT_EQ(runLabelPrint(nullptr, list, notifier, ini), c.result);
        EXPECT_EQ(u8(question), "우편번호가 없는 행이 2개 있습니다. 빼고 저장할까요?");
        const QString pdf = base + QStringLiteral(".pdf");
        if (c.answer == QMessageBox::Cancel) {
            EXPECT_TRUE(openAfterCancel);
            EXPECT_FALSE(QFile::exists(pdf));
            EXPECT_TRUE(notifier.messages.isEmpty());
            continue;
        }
        const labelsfx::PdfText text = labelsfx::readPdf(pdf);
        EXPECT_EQ(text.pages, c.pages);
        int printed = 0;
        for (int page = 1; page <= text.pages; ++page) printed += labelsfx::rowsOnPage(text, page).size();
        EXPECT_EQ(printed, c.labels);
        // R5 and R20 appear in the PDF only when the blank rows were kept.
        for (const int row : blank) EXPECT_EQ(text.contains(QStringLiteral("R%1").arg(row)), c.answer == QMessageBox::No);
        ASSERT_EQ(notifier.messages.size(), 1);
        EXPECT_EQ(notifier.messages[0].kind, RecordingNotifier::Kind::Information);
        EXPECT_EQ(notifier.messages[0].text,
                  QStringLiteral("PDF 파일로 저장했습니다: %1 (%2쪽, 라벨 %3개)").arg(pdf).arg(c.pages).arg(c.labels));
    }
}

// Without a default printer "인쇄" offers the PDF: 아니요 stays in the set-up window, 예 saves.
TEST_F(PrintSetupTest, WithoutAPrinterPrintOffersThePdf) {
    RecordingNotifier notifier;
    // The first 인쇄 is answered 아니요 and the second 예.
    notifier.answers = {false, true};
    RecordingOutput output;
    output.printer = false;
    const QString base = dir.filePath(QStringLiteral("no-printer"));
    bool openAfterNo = false;
    onSetupWindow([&](QWidget *setup) {
        click(setup, "BitBtnPrint");
        openAfterNo = setup->isVisible();
        // The save-dialog watcher is queued only after the refused first attempt and before the
        // second click opens the dialog.
        savePdfAs(base);
        click(setup, "BitBtnPrint");
    });
    EXPECT_EQ(runLabelPrint(nullptr, labelsfx::numberedRows(8), notifier, ini, &output), TfrmPrt::kPdf);
    EXPECT_TRUE(openAfterNo);
    // The PDF is written without going through the recording output, so no job is recorded. The
    // third message reports the saved file.
    EXPECT_TRUE(output.jobs.isEmpty());
    ASSERT_EQ(notifier.messages.size(), 3);
    for (int i : {0, 1}) {
        EXPECT_EQ(notifier.messages[i].kind, RecordingNotifier::Kind::Question);
        EXPECT_EQ(u8(notifier.messages[i].text), "기본 프린터가 없습니다. 라벨을 PDF 파일로 저장하시겠습니까?");
    }
    EXPECT_EQ(labelsfx::readPdf(base + QStringLiteral(".pdf")).pages, 2);  // 8 rows, 6 a sheet
}

// The preview opens over the set-up window and closing it returns there; the next preview
// opens at the zoom the last one was closed with.
TEST_F(PrintSetupTest, ClosingThePreviewReturnsToTheSetUpWindowAtTheSameZoom) {
    RecordingNotifier notifier;
    bool openAfterPreview = false;
    // The starting values differ from the expected ones, so a second preview that never opened
    // would fail the checks below.
    QPrintPreviewWidget::ZoomMode reopenedMode = QPrintPreviewWidget::FitInView;
    qreal reopenedFactor = 0;
    onSetupWindow([&](QWidget *setup) {
        // The watcher must be queued before the click, which returns only once the preview is
        // closed.
        whenModal<QPrintPreviewDialog>([](QPrintPreviewDialog *preview) {
            preview->findChild<QPrintPreviewWidget *>()->setZoomFactor(1.5);
            preview->reject();
        });
        click(setup, "BitBtnPreview");
        // The set-up window must be the active modal window again once the first preview is
        // closed.
        openAfterPreview = setup->isVisible() && QApplication::activeModalWidget() == setup;
        whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog *preview) {
            auto *view = preview->findChild<QPrintPreviewWidget *>();
            reopenedMode = view->zoomMode();
            reopenedFactor = view->zoomFactor();
            preview->reject();
        });
        click(setup, "BitBtnPreview");
        click(setup, "BitBtnCancel");
    });
    EXPECT_EQ(runLabelPrint(nullptr, labelsfx::numberedRows(8), notifier, ini), 0);
    EXPECT_TRUE(openAfterPreview);
    EXPECT_EQ(reopenedMode, QPrintPreviewWidget::CustomZoom);
    EXPECT_DOUBLE_EQ(reopenedFactor, 1.5);
    EXPECT_TRUE(notifier.messages.isEmpty());
}

// A first opening lists 귀하, 님, 앞, 고객님; the font lists show the installed fonts that draw the
// stored names, and the stored names stay in the settings file.
TEST_F(PrintSetupTest, HonorificDefaultsAndInstalledFontNames) {
    // The stored address-font name 명조체 must be shown as the installed 나눔명조 and must stay 명조체 in
    // the file.
    ini::write(ini, QStringLiteral("PRINT"), QStringLiteral("FONTADDR"), QStringLiteral("명조체"));
    TfrmPrt setup(ini, 10);
    setup.show();
    QStringList honorifics;
    auto *honorific = child<QComboBox>(&setup, "cbAdd");
    for (int i = 0; i < honorific->count(); ++i) honorifics << honorific->itemText(i);
    EXPECT_EQ(honorifics, QStringList({QStringLiteral("귀하"), QStringLiteral("님"), QStringLiteral("앞"),
                                       QStringLiteral("고객님")}));

    const std::pair<const char *, const char *> shown[] = {
        {"cbFontZip", "나눔고딕코딩"}, {"cbFontAddr", "나눔명조"}, {"cbFontNm", "나눔고딕코딩"}};
    for (const auto &[name, family] : shown) {
        auto *box = child<QComboBox>(&setup, name);
        EXPECT_EQ(u8(box->currentText()), family) << name;
        // None of the stored font names may appear among the listed families.
        for (int i = 0; i < box->count(); ++i) EXPECT_FALSE(labels::fontNames().contains(box->itemText(i))) << name;
    }
    child<QComboBox>(&setup, "cbFontNm")->setCurrentText(QStringLiteral("나눔고딕"));
    click(&setup, "BitBtnPreview");
    const std::pair<const char *, const char *> expected[] = {
        {"FONTZIP", "굴림체"}, {"FONTADDR", "명조체"}, {"FONTNM", "고딕체"}, {"SIZENM", "10"}};
    for (const auto &[key, value] : expected) EXPECT_EQ(u8(stored(key)), value) << key;
}
