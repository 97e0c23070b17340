// The assignment run through its windows, offscreen: the progress window during the run, "중지",
// and the result panel with the counters after it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <memory>
#include <thread>

#include "AssignTestSupport.h"
#include "gui/assign/ResultPanel.h"
#include "gui/assign/RunAssignment.h"
#include "gui/common/uVerification.h"
#include "logic/assign/AssignmentRun.h"
#include "logic/base/StopToken.h"

using assignfx::qs;

namespace {

QWidget *topLevel(const QString &name) {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name) return w;
    return nullptr;
}

QString text(QWidget *parent, const char *name) {
    auto *l = parent->findChild<QLabel *>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<missing>");
}

}  // namespace

TEST(AssignWindow, ElapsedTime) {
    EXPECT_EQ(formatElapsed(0), qs("00:00:00"));
    EXPECT_EQ(formatElapsed(999), qs("00:00:00"));
    EXPECT_EQ(formatElapsed(3'661'000), qs("01:01:01"));
    EXPECT_EQ(formatElapsed(36'000'000 + 59'000), qs("10:00:59"));
}

TEST(AssignWindow, StoppedRunShowsItsResultPanel) {
    constexpr int kRows = 20001;
    assignfx::MemoryGrids grids(kRows);
    for (int row = 1; row < kRows; ++row)
        grids.setAddress(row, row % 4 ? qs("서울 강남구 테헤란로 152") : qs("서울 종로구 없는로 1"));
    QWidget host;
    host.resize(720, 500);
    auto *behind = new QLineEdit(&host);  // a control the panel covers
    behind->setObjectName(QStringLiteral("behind"));
    auto *panel = new ResultPanel(&host);
    host.show();
    RecordingNotifier notifier;

    struct Seen {
        bool shown = false, onTop = false, closeRefused = false;
        QString title, time, button;
    } seen;
    QTimer::singleShot(0, [&] {
        QWidget *w = topLevel(QStringLiteral("frmVerification"));
        if (!w) return;
        seen.shown = w->isVisible();
        seen.onTop = w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        seen.title = w->windowTitle();
        seen.time = text(w, "Label2");
        w->close();
        seen.closeRefused = w->isVisible();
        auto *stop = w->findChild<QPushButton *>(QStringLiteral("btnStop"));
        seen.button = stop ? stop->text() : QString();
        // Escape, which is "중지", the moment the first progress report reaches the window.
        auto *bar = w->findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
        if (!bar || !stop) return;
        auto clicked = std::make_shared<bool>(false);
        QObject::connect(bar, &QProgressBar::valueChanged, w, [w, clicked](int value) {
            if (value <= 0 || *clicked) return;
            *clicked = true;
            QTest::keyClick(w, Qt::Key_Escape);
        });
    });
    // Halfway through, the worker waits (at most 30 s) for the window's "중지", so the click always
    // lands in the middle of the run however busy the machine is.
    const auto waitForStopHalfway = [](assign::AssignmentRun &run) {
        StopToken &token = run.stopToken();
        run.setStopCheck([&token, rows = 0]() mutable {
            if (++rows == kRows / 2)
                for (int i = 0; i < 3000 && !token.stopRequested(); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return token.stopRequested();
        });
    };
    ASSERT_TRUE(runAssignment(&host, grids, assign::WorkMode::Address, assignfx::data().dm(), notifier, panel,
                              waitForStopHalfway));

    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(seen.onTop);
    EXPECT_TRUE(seen.closeRefused);
    EXPECT_EQ(seen.title, qs("우편번호 부여"));
    EXPECT_EQ(seen.time, qs("00:00:00"));
    EXPECT_EQ(seen.button, qs("중지"));
    QWidget *progress = topLevel(QStringLiteral("frmVerification"));
    EXPECT_TRUE(progress == nullptr || !progress->isVisible());

    // Stopped part-way: the panel counts the whole list, found rows are those done so far.
    int found = 0;
    for (int row = 1; row < kRows; ++row) found += !grids.addrCell(row, rows::kZip).isEmpty();
    EXPECT_GT(found, 0);
    EXPECT_LT(found + grids.errRowCount() - 1, kRows - 1) << "the run was not stopped";
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(text(panel, "lbTitle"), qs("[주소 우편번호 부여 결과]"));
    EXPECT_EQ(text(panel, "lbTotal"), qs("전체: 20000 건"));
    EXPECT_EQ(text(panel, "lbSuccess"), qs("변환: ") + QString::number(found) + qs(" 건"));
    EXPECT_EQ(text(panel, "lbFail"), qs("실패: ") + QString::number(kRows - 1 - found) + qs(" 건"));
    EXPECT_EQ(text(panel, "lbNote"), qs("* 오류내역은 부여실패 탭에서 확인해 주세요."));
    EXPECT_EQ(grids.shown.succeeded, found);
    EXPECT_EQ(grids.shown.types[1], grids.errRowCount() - 1);  // every failure so far is 유형2
    EXPECT_TRUE(notifier.messages.isEmpty());
    auto *ok = panel->findChild<QPushButton *>(QStringLiteral("btnResultOk"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(host.focusWidget(), ok);
    // Tab and Shift+Tab stay on the panel, never on what it covers.
    QTest::keyClick(ok, Qt::Key_Tab);
    EXPECT_EQ(host.focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Backtab);
    EXPECT_EQ(host.focusWidget(), ok);
    EXPECT_NE(host.focusWidget(), behind);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());

    // Nothing to re-run in failure mode: the message, and no progress window.
    grids.clearFailures();
    EXPECT_FALSE(runAssignment(&host, grids, assign::WorkMode::Failure, assignfx::data().dm(), notifier, panel));
    ASSERT_EQ(notifier.messages.size(), 1);
    EXPECT_EQ(notifier.messages[0].text, qs("변환할 자료가 없습니다."));
    EXPECT_FALSE(panel->isVisible());
}
