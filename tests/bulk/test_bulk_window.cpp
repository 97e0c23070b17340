// The bulk set-up window offscreen on data built with the real builder: a file opened through
// the dialog hooks, the preview, delimiter and column choices, the folder, a whole run behind the
// progress window, its result panel, "확인", a stopped run and a wide worksheet.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include "SearchTestSupport.h"
#include "gui/bulk/uBulkOpen.h"
#include "gui/common/DocumentOpener.h"
#include "gui/common/uVerification.h"
#include "logic/base/Cp949.h"
#include "logic/bulk/BulkPreview.h"
#include "logic/bulk/BulkRun.h"
#include "logic/bulk/ResultFolder.h"

namespace {

std::string u8(const QString &text) { return text.toStdString(); }

searchfx::SearchData &data() {
    static searchfx::SearchData d(searchfx::smallSources(), true);
    return d;
}

QStringList fileLines(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("<missing>")};
    QStringList lines = cp949::decode(file.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

class BulkWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        out = dir.filePath(QStringLiteral("out"));
        ASSERT_TRUE(QDir().mkpath(out));
        window = std::make_unique<TfrmBulkOpen>(data().dm(), notifier);
        window->dialogs.openFile = [this](QWidget *) { return chosenFile; };
        window->dialogs.chooseFolder = [this](QWidget *, const QString &title) {
            folderTitle = title;
            return out;
        };
        window->show();
    }

    template <typename W = QWidget>
    W *get(const char *name) {
        auto *w = window->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(const char *name) { return get<QLabel>(name)->text(); }
    void click(const char *name) { QTest::mouseClick(get<QAbstractButton>(name), Qt::LeftButton); }
    void choose(int list, int column) { get<QComboBox>(qPrintable(QStringLiteral("ComboBox%1").arg(list)))->setCurrentIndex(column); }
    int chosen(int list) { return get<QComboBox>(qPrintable(QStringLiteral("ComboBox%1").arg(list)))->currentIndex(); }
    QString lastMessage() const { return notifier.messages.isEmpty() ? QString() : notifier.messages.last().text; }
    void writeFile(const QString &name, const QStringList &lines) {
        chosenFile = dir.filePath(name);
        QFile file(chosenFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(cp949::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }
    // Starts the run and waits for its result panel.
    void runToPanel() {
        click("sbZipcode");
        EXPECT_FALSE(get("sbZipcode")->isEnabled());
        EXPECT_FALSE(get("BitBtnOpen")->isEnabled());
        EXPECT_FALSE(get("sbClose")->isEnabled());
        QWidget *progress = window->findChild<QWidget *>(QStringLiteral("frmVerification"));
        ASSERT_NE(progress, nullptr);
        EXPECT_TRUE(progress->isVisible());
        EXPECT_EQ(u8(progress->windowTitle()), "우편번호 대용량 부여");
        QTRY_VERIFY_WITH_TIMEOUT(get("pnlResult")->isVisible(), 60000);
        EXPECT_FALSE(progress->isVisible());
        EXPECT_TRUE(get("sbZipcode")->isEnabled());
        EXPECT_FALSE(window->running());
    }

    QTemporaryDir dir;
    QString out, chosenFile, folderTitle;
    RecordingNotifier notifier;
    std::unique_ptr<TfrmBulkOpen> window;
};

}  // namespace

TEST_F(BulkWindowTest, SetUpRunResultPanelAndConfirm) {
    EXPECT_EQ(u8(window->windowTitle()), "대량파일 우편번호 부여하기");
    EXPECT_EQ(window->size(), QSize(638, 460));
    EXPECT_FALSE(get("pnlResult")->isVisible());
    click("sbZipcode");
    EXPECT_EQ(u8(lastMessage()), "입력할 파일을 선택하십시요");

    writeFile(QStringLiteral("list.txt"), {QStringLiteral("우편번호|주소|이름"), QStringLiteral("06236|서울 강남구 테헤란로 152|가"),
                                           QStringLiteral("| 서울 종로구 없는로 1 |나"), QStringLiteral("|서울 강남구 테헤란로 152|다")});
    click("BitBtnOpen");
    EXPECT_EQ(get<QLineEdit>("EditFileName")->text(), chosenFile);
    EXPECT_EQ(u8(text("stFileCnt")), "4 건");
    auto *grid = get<QTableWidget>("addrGrid");
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(u8(grid->item(2, 2)->text()), "서울 종로구 없는로 1");
    EXPECT_EQ(get<QComboBox>("ComboBox2")->count(), 4);

    click("rbDelimiter3");  // "," splits nothing: one column
    EXPECT_EQ(get<QComboBox>("ComboBox2")->count(), 2);
    EXPECT_EQ(u8(grid->item(1, 1)->text()), "06236|서울 강남구 테헤란로 152|가");
    click("sbZipcode");
    EXPECT_EQ(u8(lastMessage()), "열의 항목을 선택하십시요.");
    click("rbDelimiter0");
    EXPECT_EQ(get<QComboBox>("ComboBox2")->count(), 4);
    choose(2, 2);
    choose(3, 2);  // the same column for 주소2 takes it from 주소1
    EXPECT_EQ(chosen(2), 0);
    choose(2, 2);
    EXPECT_EQ(chosen(3), 0);
    choose(1, 1);
    choose(4, 3);
    click("chbFirst");
    click("sbZipcode");
    EXPECT_EQ(u8(lastMessage()), "저장위치를 선택해 주세요.");
    click("BitBtnSave");
    EXPECT_EQ(u8(folderTitle), "저장위치선택");
    EXPECT_EQ(get<QLineEdit>("EditSaveFileName")->text(), out);
    const qsizetype messagesBefore = notifier.messages.size();

    runToPanel();
    EXPECT_EQ(notifier.messages.size(), messagesBefore);
    EXPECT_EQ(get("pnlResult")->pos(), QPoint(10, 70));
    // "확인" has the focus; Tab goes round the panel's buttons, never into the set-up behind it.
    EXPECT_EQ(window->focusWidget(), get("btnOK"));
    QStringList reached;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        reached << window->focusWidget()->objectName();
    }
    EXPECT_EQ(reached, (QStringList{QStringLiteral("btnOpenFolder"), QStringLiteral("btnOK"),
                                    QStringLiteral("btnOpenFolder"), QStringLiteral("btnOK")}));
    EXPECT_EQ(u8(text("lbTotalCnt")), "전체: 3 건");
    EXPECT_EQ(u8(text("lbSuccCnt")), "변환: 2 건");
    EXPECT_EQ(u8(text("lbFailCnt")), "실패: 1 건");
    EXPECT_TRUE(text("lbProcTime").startsWith(QStringLiteral("처리시간 : 00:00:")));
    const QStringList failures = fileLines(out + QStringLiteral("/list_실패.txt"));
    ASSERT_EQ(failures.size(), 2);
    const QString type = failures[1].section(u'|', 8);  // "유형k"
    ASSERT_TRUE(type.startsWith(QStringLiteral("유형")));
    for (int k = 1; k <= 8; ++k) {
        const bool failed = type == QStringLiteral("유형%1").arg(k);
        EXPECT_EQ(text(qPrintable(QStringLiteral("lbErr%1").arg(k))), QStringLiteral("유형%1: %2 건").arg(k).arg(failed ? 1 : 0));
    }
    EXPECT_EQ(fileLines(out + QStringLiteral("/list_성공.txt")).size(), 3);
    EXPECT_EQ(get("lbSuccFile")->toolTip(), QStringLiteral("성공 파일: ") + out + QStringLiteral("/list_성공.txt"));
    EXPECT_EQ(get("lbFailFile")->toolTip(), QStringLiteral("실패 파일: ") + out + QStringLiteral("/list_실패.txt"));
    EXPECT_TRUE(text("lbSuccFile").startsWith(QStringLiteral("성공 파일: ")));
    EXPECT_TRUE(text("lbFailFile").endsWith(QStringLiteral("list_실패.txt")));
    {
        DocumentOpener opener(notifier, QStringLiteral("true"));
        opener.install();
        QSignalSpy opened(&opener, &DocumentOpener::finished);
        EXPECT_EQ(u8(get<QAbstractButton>("btnOpenFolder")->text()), "결과 폴더 열기");
        click("btnOpenFolder");
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, 10000);
        EXPECT_EQ(opened[0][0].toUrl(), QUrl::fromLocalFile(out));
    }

    click("btnOK");
    EXPECT_FALSE(get("pnlResult")->isVisible());
    EXPECT_TRUE(text("lbTotalCnt").isEmpty());
    EXPECT_TRUE(text("lbFailCnt").isEmpty());
    EXPECT_FALSE(text("lbErr1").isEmpty());  // the type counts stay until the next run

    click("chbFirst");  // the heading line is now a record too, and fails
    runToPanel();
    EXPECT_EQ(u8(text("lbTotalCnt")), "전체: 4 건");
    EXPECT_EQ(u8(text("lbFailCnt")), "실패: 2 건");
}

// The DRM help line shows only where MakerNetwork is "Y", checked each time the window shows.
TEST_F(BulkWindowTest, DrmHelpLineFollowsMakerNetwork) {
    const QString before = data().dm().state.MakerNetwork;
    for (const auto &[flag, shown] : {std::pair{"Y", true}, std::pair{"N", false}, std::pair{"Y", true}}) {
        data().dm().state.MakerNetwork = QString::fromLatin1(flag);
        window->hide();
        window->show();
        EXPECT_EQ(get("lbDrm")->isVisible(), shown) << flag;
    }
    data().dm().state.MakerNetwork = before;
}

// "중지" on the progress window ends the run between records; the panel counts what was written.
TEST_F(BulkWindowTest, StopLeavesTheRecordsWrittenSoFar) {
    QStringList lines;
    for (int i = 0; i < 300000; ++i) lines.append(QStringLiteral("서울 강남구 테헤란로 152|%1").arg(i));
    writeFile(QStringLiteral("big.csv"), lines);
    click("BitBtnOpen");
    EXPECT_EQ(u8(text("stFileCnt")), "300,000 건");
    choose(2, 1);
    click("BitBtnSave");
    QWidget *progress = window->findChild<QWidget *>(QStringLiteral("frmVerification"));
    auto *run = window->findChild<bulk::BulkRun *>();
    ASSERT_TRUE(progress && run);
    bool stopped = false;
    // "중지" as soon as the first progress report reaches the window.
    QObject::connect(run, &bulk::BulkRun::progress, window.get(), [&] {
        if (stopped) return;
        stopped = true;
        QTest::mouseClick(progress->findChild<QAbstractButton *>(QStringLiteral("btnStop")), Qt::LeftButton);
    });
    click("sbZipcode");
    QTRY_VERIFY_WITH_TIMEOUT(get("pnlResult")->isVisible(), 60000);
    const qsizetype written = fileLines(out + QStringLiteral("/big_성공.csv")).size() - 1 +
                              fileLines(out + QStringLiteral("/big_실패.csv")).size() - 1;
    EXPECT_TRUE(stopped);
    EXPECT_GT(written, 0);
    EXPECT_LT(written, 300000);
    EXPECT_EQ(text("lbTotalCnt"), QStringLiteral("전체: %1 건").arg(written));
}

// A worksheet wider than a record: no delimiter, 20 column entries, and the preview says that the
// further columns are not read.
TEST_F(BulkWindowTest, WideWorksheetPreview) {
    chosenFile = dir.filePath(QStringLiteral("wide.xlsx"));
    lxw_workbook *book = workbook_new(QFile::encodeName(chosenFile).constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 25; ++c) worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), qPrintable(QStringLiteral("r%1c%2").arg(r).arg(c + 1)), nullptr);
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
    EXPECT_FALSE(get("stColumnsIgnored")->isVisible());
    click("BitBtnOpen");
    EXPECT_EQ(u8(text("stFileCnt")), "3 건");
    EXPECT_FALSE(get("rgDelimiter")->isEnabled());
    EXPECT_EQ(get<QComboBox>("ComboBox1")->count(), 21);
    EXPECT_TRUE(get("stColumnsIgnored")->isVisible());
    auto *grid = get<QTableWidget>("addrGrid");
    EXPECT_EQ(grid->columnCount(), 21);
    EXPECT_EQ(u8(grid->item(2, 20)->text()), "r2c20");
    EXPECT_EQ(u8(grid->horizontalHeaderItem(20)->text()), "20열");
    EXPECT_FALSE(grid->isColumnHidden(20));
    EXPECT_EQ(u8(grid->item(0, 0)->text()), "*");
    EXPECT_TRUE(notifier.messages.isEmpty());
}

// A result folder that cannot be written is refused before the run; a result file that cannot be
// made (a folder of its name in the way) is named, and the older success file stays whole.
TEST_F(BulkWindowTest, ResultFilesThatCannotBeWrittenAreNamed) {
    const QString usable = out;
    out = dir.filePath(QStringLiteral("없는폴더/하위"));
    writeFile(QStringLiteral("list.txt"), {QStringLiteral("서울 강남구 테헤란로 152")});
    click("BitBtnOpen");
    choose(2, 1);
    click("BitBtnSave");
    click("sbZipcode");
    EXPECT_FALSE(window->running());
    EXPECT_FALSE(window->findChild<QWidget *>(QStringLiteral("frmVerification"))->isVisible());
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_EQ(notifier.messages[0].text, bulk::resultFolderFailedText(out, QStringLiteral("폴더가 없습니다.")));
    EXPECT_FALSE(get("pnlResult")->isVisible());

    out = usable;
    click("BitBtnSave");
    const QString success = out + QStringLiteral("/list_성공.txt");
    const QString failure = out + QStringLiteral("/list_실패.txt");
    QFile older(success);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("older result\r\n");
    older.close();
    ASSERT_TRUE(QDir().mkdir(failure));
    runToPanel();
    ASSERT_EQ(notifier.messages.size(), 2);
    EXPECT_EQ(u8(notifier.messages[1].caption), "주소록");
    EXPECT_EQ(notifier.messages[1].text, bulk::resultFileFailedText(failure, QStringLiteral("같은 이름의 폴더가 있습니다.")));
    EXPECT_EQ(fileLines(success), QStringList{QStringLiteral("older result")});
    EXPECT_EQ(u8(text("lbTotalCnt")), "전체: 0 건");
    EXPECT_TRUE(text("lbSuccFile").isEmpty());  // nothing was published
    EXPECT_FALSE(get("btnOpenFolder")->isVisible());
}

// Input bytes written as "&#N;" are counted on the panel as dorvanta-cli counts them; a CP949
// file writes its unmapped pair back as read, and the panel says nothing of the run before.
TEST_F(BulkWindowTest, ResultPanelCountsBytesWrittenAsNumbers) {
    struct Case {
        const char *file;
        QByteArray bytes;
        const char *total, *note;
    };
    const QByteArray address = QStringLiteral("서울 강남구 테헤란로 152|").toUtf8();
    const Case cases[] = {
        {"utf8.txt", address + "\xEA\xB0\x80\xFF\r\n" + address + QStringLiteral("나\r\n").toUtf8(), "전체: 2 건",
         "입력의 잘못된 UTF-8 바이트가 있는 1건은 그 바이트를 &#번호; 로 썼습니다."},
        {"cp949.txt", cp949::encode(QStringLiteral("서울 강남구 테헤란로 152|")) + "\xC9\xA1\r\n", "전체: 1 건", ""},
    };
    for (const Case &c : cases) {
        chosenFile = dir.filePath(QString::fromLatin1(c.file));
        QFile file(chosenFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        click("BitBtnOpen");
        choose(2, 1);
        choose(4, 2);
        click("BitBtnSave");
        runToPanel();
        EXPECT_EQ(u8(text("lbTotalCnt")), c.total) << c.file;
        EXPECT_EQ(u8(text("lbKeptBytes")), c.note) << c.file;
        click("btnOK");
    }
    EXPECT_TRUE(notifier.messages.isEmpty());
}

// The rate and time left of the progress window, shown only once a run has gone on for 10 s.
TEST(ProgressRate, ShownForRunsOver10Seconds) {
    struct Case {
        qint64 done, total, elapsed;
        const char *text;
    };
    const Case cases[] = {
        {0, 1000, 0, ""},
        {900, 1000, 9000, ""},
        {100, 1000, 10000, "초당 10건, 남은 시간 00:01:30"},
        {0, 1000, 10000, "초당 0건"},  // nothing done yet: no time left to tell
        {1000, 1000, 12000, "초당 83건, 남은 시간 00:00:00"},
        {3600000, 10000000, 3600000, "초당 1000건, 남은 시간 01:46:40"},
    };
    for (const Case &c : cases) EXPECT_EQ(u8(rateText(c.done, c.total, c.elapsed)), c.text) << c.elapsed;
}

// A blank line with lines after it: "예" passes blank lines over for the count and the run.
TEST_F(BulkWindowTest, BlankLinesPassedOverWhenAsked) {
    writeFile(QStringLiteral("gap.txt"), {QStringLiteral("서울 강남구 테헤란로 152"), QString(), QString(),
                                          QStringLiteral("서울 강남구 테헤란로 152")});
    notifier.answers = {true};
    click("BitBtnOpen");
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_EQ(u8(notifier.messages[0].text), "빈 줄 뒤에 1줄이 더 있습니다. 빈 줄을 건너뛰고 모두 불러올까요?");
    EXPECT_EQ(u8(text("stFileCnt")), "2 건");
    EXPECT_EQ(get<QTableWidget>("addrGrid")->rowCount(), 2);
    choose(2, 1);
    click("BitBtnSave");
    runToPanel();
    EXPECT_EQ(u8(text("lbTotalCnt")), "전체: 2 건");
}
