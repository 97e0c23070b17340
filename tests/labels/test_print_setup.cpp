// The set-up window driven by object name without a display: sheet counts and scope, "초기값",
// storing every choice and reading it back at the next opening, and the 라벨인쇄 flow with the
// question after a test print.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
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

void type(QWidget *target, const QString &text) {
    for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

template <typename W = QWidget>
W *child(QWidget *window, const char *name) {
    W *w = window->findChild<W *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Radio buttons and check boxes take clicks on their indicator and caption only.
void click(QWidget *window, const char *name) {
    QWidget *w = child(window, name);
    if (!w) return;
    const bool indicator = qobject_cast<QRadioButton *>(w) || qobject_cast<QCheckBox *>(w);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, indicator ? QPoint(8, w->height() / 2) : w->rect().center());
}

QString text(QWidget *window, const char *name) { return child<QLineEdit>(window, name)->text(); }

QByteArray bytesOf(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PrintSetupTest : public ::testing::Test {
protected:
    QString stored(const char *key) const {
        return ini::read(ini, QStringLiteral("PRINT"), QString::fromLatin1(key));
    }
    QTemporaryDir dir;
    QString ini = dir.filePath(QStringLiteral("dorvanta.ini"));
};

// Records the jobs instead of printing them.
class RecordingOutput : public LabelOutput {
public:
    bool print(const rows::RowSource &, const labels::LabelRun &run) override {
        jobs.append({true, run});
        return true;
    }
    void preview(const rows::RowSource &, const labels::LabelRun &run) override { jobs.append({false, run}); }
    QList<std::pair<bool, labels::LabelRun>> jobs;
};

// Runs `steps` on the set-up window once it is shown modally.
void onSetupWindow(std::function<void(QWidget *)> steps) {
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
    EXPECT_EQ(text(&setup, "EditLast"), QStringLiteral("5"));  // the 6-label layout when nothing is stored
    click(&setup, "rgTypeItem1");
    EXPECT_EQ(setup.sheetCount(), 3);
    EXPECT_EQ(text(&setup, "EditFirst"), QStringLiteral("1"));
    EXPECT_EQ(text(&setup, "EditLast"), QStringLiteral("3"));
    click(&setup, "rgTypeItem8");
    EXPECT_EQ(text(&setup, "EditFirst"), QStringLiteral("1"));
    EXPECT_EQ(text(&setup, "EditLast"), QStringLiteral("1"));

    click(&setup, "rgTypeItem1");
    auto *first = child<QLineEdit>(&setup, "EditFirst");
    first->setFocus();
    first->selectAll();
    type(first, QStringLiteral("2"));
    EXPECT_TRUE(child<QRadioButton>(&setup, "rbScopePart")->isChecked());
    labels::LabelJob job = setup.job();
    EXPECT_FALSE(job.printAll);
    EXPECT_EQ(job.firstSheet, 2);
    EXPECT_EQ(job.lastSheet, 3);
    click(&setup, "rbScopeAll");
    EXPECT_EQ(text(&setup, "EditFirst"), QStringLiteral("1"));
    EXPECT_EQ(text(&setup, "EditLast"), QStringLiteral("3"));
    EXPECT_TRUE(setup.job().printAll);

    TfrmPrt empty(ini, 0);
    EXPECT_EQ(text(&empty, "EditFirst"), QStringLiteral("0"));
    EXPECT_EQ(text(&empty, "EditLast"), QStringLiteral("0"));
}

TEST_F(PrintSetupTest, StoresEveryChoiceAndReadsItBack) {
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
        click(&setup, "btnInitial");
        EXPECT_EQ(text(&setup, "EditTop"), QStringLiteral("13"));
        EXPECT_EQ(text(&setup, "EditLeft"), QStringLiteral("5"));
        click(&setup, "chbTest");
        child<QComboBox>(&setup, "cbFontAddr")->setCurrentText(QStringLiteral("명조체"));
        child<QComboBox>(&setup, "cbSizeNm")->setCurrentText(QStringLiteral("12pt"));
        click(&setup, "BitBtnPrint");
        EXPECT_EQ(setup.result(), TfrmPrt::kPrint);
        EXPECT_EQ(setup.fonts().address.name, QStringLiteral("명조체"));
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

    const QByteArray before = bytesOf(ini);
    click(&again, "btnInitial");
    click(&again, "BitBtnCancel");
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_EQ(bytesOf(ini), before) << "cancelling stores nothing";
}

TEST_F(PrintSetupTest, PreviewResultAndANegativeStoredLayout) {
    ini::write(ini, QStringLiteral("PRINT"), QStringLiteral("PAPERTYPE"), QStringLiteral("-3"));
    TfrmPrt setup(ini, 13);
    setup.show();
    EXPECT_TRUE(child<QRadioButton>(&setup, "rgTypeItem0")->isChecked());
    EXPECT_EQ(text(&setup, "EditLast"), QStringLiteral("3"));
    click(&setup, "BitBtnPreview");
    EXPECT_EQ(setup.result(), TfrmPrt::kPreview);
    EXPECT_EQ(stored("PAPERTYPE"), QStringLiteral("0"));
}

TEST_F(PrintSetupTest, AnEmptyListIsRefused) {
    RecordingNotifier notifier;
    RecordingOutput output;
    const labels::ListRows empty;
    EXPECT_EQ(runLabelPrint(nullptr, empty, notifier, ini, &output), 0);
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_EQ(notifier.messages[0], (RecordingNotifier::Message{RecordingNotifier::Kind::Warning,
                                                                QStringLiteral("알림"),
                                                                QStringLiteral("인쇄할 자료가 없습니다.")}));
    EXPECT_TRUE(output.jobs.isEmpty());
}

TEST_F(PrintSetupTest, ATestPrintAsksAndPrintsTheWholeRangeOnYes) {
    const labels::ListRows list = labelsfx::numberedRows(60);
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        RecordingNotifier notifier;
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
            type(last, QStringLiteral("4"));
            click(setup, "BitBtnPrint");
        });
        EXPECT_EQ(runLabelPrint(nullptr, list, notifier, ini, &output), TfrmPrt::kPrint);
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
    PrinterOutput output(nullptr, notifier);
    labels::LabelRun run;
    run.job.layoutIndex = 1;
    int pages = -1;
    QString title;
    QTimer::singleShot(0, [&] {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        title = preview->windowTitle();
        if (auto *view = preview->findChild<QPrintPreviewWidget *>()) pages = view->pageCount();
        preview->reject();
    });
    output.preview(labelsfx::numberedRows(25), run);
    EXPECT_EQ(u8(title), "미리보기");
    EXPECT_EQ(pages, 3);
    EXPECT_TRUE(notifier.messages.isEmpty());
}

// A margin out of the sheets' range keeps the window open and stores nothing; text that is not
// a number prints as 0. Rows without any postcode are named before the set-up window opens.
TEST_F(PrintSetupTest, MarginsOutOfRangeAreRefusedAndMissingPostcodesNamed) {
    labels::ListRows list = labelsfx::numberedRows(3);
    rows::AddressRow noPostcode;
    noPostcode[rows::kAddr1] = QStringLiteral("R4");
    list.append(noPostcode);
    RecordingNotifier notifier;
    RecordingOutput output;
    onSetupWindow([&notifier](QWidget *setup) {
        for (const char *margin : {"nan", "inf", "-inf", "1e9", "-50", "50.1"}) {
            child<QLineEdit>(setup, "EditTop")->setText(QString::fromLatin1(margin));
            click(setup, "BitBtnPrint");
            EXPECT_TRUE(setup->isVisible()) << margin;
            ASSERT_FALSE(notifier.messages.isEmpty());
            EXPECT_EQ(notifier.messages.last().kind, RecordingNotifier::Kind::Warning);
            EXPECT_TRUE(notifier.messages.last().text.startsWith(QStringLiteral("용지여백 위쪽"))) << margin;
        }
        child<QLineEdit>(setup, "EditTop")->setText(QStringLiteral("-20"));
        child<QLineEdit>(setup, "EditLeft")->setText(QStringLiteral("abc"));
        click(setup, "BitBtnPrint");
    });
    EXPECT_EQ(runLabelPrint(nullptr, list, notifier, ini, &output), TfrmPrt::kPrint);
    ASSERT_EQ(notifier.messages.size(), 7);
    EXPECT_EQ(notifier.messages[0], (RecordingNotifier::Message{RecordingNotifier::Kind::Information,
                                                                QStringLiteral("알림"),
                                                                QStringLiteral("우편번호가 없는 행 1개 (4번)는 우편번호 없이 인쇄됩니다.")}));
    ASSERT_EQ(output.jobs.size(), 1);
    EXPECT_EQ(output.jobs[0].second.settings.topMm, -20);
    EXPECT_EQ(output.jobs[0].second.settings.leftMm, 0);
}
