// The main window on the bundled sample with the engine loaded once per test program; every
// message is recorded.
#pragma once

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "logic/lookup/AreaTables.h"
#include "logic/base/DataModule.h"
#include "logic/base/Notifier.h"
#include "gui/lookup/ResultGrid.h"
#include "logic/lookup/ResultRow.h"
#include "gui/shell/uMain.h"

class MainWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Types `text` into the search box (focused first) and runs the search with Enter.
    void searchByEnter(const QString &text);
    // What the logic finds for `text`, for comparison with the window.
    QList<ResultRow> expectedRows(const QString &text);

    QLineEdit *box() const;
    QString count() const;

    QTemporaryDir programDir;
    std::unique_ptr<TdmMain> dm;
    AreaNameTable areas;
    RecordingNotifier notifier;
    std::unique_ptr<TfrmMain> window;
    ResultGrid *grid = nullptr;
};
