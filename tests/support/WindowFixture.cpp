/*
 * Gives each main-window test a fresh data module, area table and window on the bundled sample.
 * The engine is started only once for the whole suite, and its messages go to one recorder that
 * TearDown expects to stay empty.
 */
#include "WindowFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "logic/base/EngineMessages.h"
#include "logic/base/EngineStart.h"
#include "GuiTestSupport.h"
#include "logic/lookup/QueryAnalysis.h"
#include "logic/lookup/RunSearch.h"

namespace {
RecordingNotifier engineMessages;
}  // namespace

void MainWindowTest::SetUpTestSuite() {
    ASSERT_TRUE(StartEngine(guifx::sampleDir()));
    ASSERT_TRUE(WaitForEngine());
    InstallEngineMessages(&engineMessages);
}

void MainWindowTest::SetUp() {
    dm = std::make_unique<TdmMain>(guifx::sampleDir());
    // ProgramDir points at this test's own temporary folder, with a trailing slash.
    dm->state.ProgramDir = programDir.path() + QLatin1Char('/');
    ASSERT_TRUE(dm->openDatabase());
    ASSERT_TRUE(areas.load(*dm, notifier));
    window = std::make_unique<TfrmMain>(*dm, areas, notifier);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    grid = window->grid();
}

void MainWindowTest::TearDown() {
    // The window is built on *dm, so it is destroyed first.
    window.reset();
    dm.reset();
    EXPECT_TRUE(engineMessages.messages.isEmpty());
}

QLineEdit *MainWindowTest::box() const { return window->findChild<QLineEdit *>(QStringLiteral("editSearch")); }

QString MainWindowTest::count() const {
    return window->findChild<QLabel *>(QStringLiteral("lblResultCnt"))->text();
}

void MainWindowTest::searchByEnter(const QString &text) {
    box()->setFocus();
    // Selecting all and deleting clears the previous search before the new text is typed.
    box()->selectAll();
    QTest::keyClick(box(), Qt::Key_Delete);
    guifx::type(box(), text);
    QTest::keyClick(box(), Qt::Key_Return);
}

QList<ResultRow> MainWindowTest::expectedRows(const QString &text) {
    // A separate notifier keeps the reference search from adding messages to the fixture's
    // notifier.
    RecordingNotifier quiet;
    SearchQuery q;
    AnalyseQuery(q, text, QStringLiteral("F"), *dm, areas, quiet);
    SearchContext ctx{*dm, q, quiet};
    return RunSearch(ctx);
}
