// The workbench's buttons joined to their features in the main window: a list loaded through the
// file import lands in the address table, and 우편번호 부여 fills postcodes and the failure list
// as the assignment routine decides.
#include <QFile>
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "WindowFixture.h"
#include "gui/shell/WorkbenchWiring.h"
#include "gui/workbench/uAddr.h"
#include "logic/assign/PostcodeAssigner.h"
#include "logic/assign/ProvinceLookup.h"
#include "logic/base/Cp949.h"
#include "logic/fileio/Import.h"

namespace {

// Writes `lines` as a CP949 text file in `dir` and returns its path.
QString writeList(const QTemporaryDir &dir, const QStringList &lines) {
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(cp949::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return path;
}

}  // namespace

TEST_F(MainWindowTest, ImportedListReplacesOrExtendsTheAddressTable) {
    guifx::click(window.get(), QStringLiteral("imgMenuAddr"));
    TfrmAddr *bench = window->workbench();
    ASSERT_NE(bench, nullptr);
    const QString path = writeList(programDir, {QStringLiteral("03154|서울 종로구 세종대로 209|3층|홍길동|02-1234|010-1"),
                                                QStringLiteral("06236|서울 강남구 테헤란로 152||김철수||")});
    fileio::ImportSettings settings;
    settings.path = path;
    settings.columns = {1, 2, 3, 4, 5, 6};
    ImportIntoWorkbench target(*bench);

    ASSERT_TRUE(fileio::loadList(settings, target, notifier).opened);
    ASSERT_EQ(bench->addressTable().rowCount(), 2);
    EXPECT_EQ(bench->addressTable().cell(1, rows::kOrigZip), QStringLiteral("03154"));
    EXPECT_EQ(bench->addressTable().cell(1, rows::kPhone2), QStringLiteral("010-1"));
    EXPECT_EQ(bench->addressTable().cell(2, rows::kRecipient), QStringLiteral("김철수"));
    EXPECT_EQ(bench->addressTable().cell(2, rows::kSeq), QStringLiteral("2"));

    settings.append = true;
    ASSERT_TRUE(fileio::loadList(settings, target, notifier).opened);
    ASSERT_EQ(bench->addressTable().rowCount(), 4);
    EXPECT_EQ(bench->addressTable().cell(3, rows::kAddr1), QStringLiteral("서울 종로구 세종대로 209"));
    EXPECT_EQ(bench->addressTable().cell(4, rows::kSeq), QStringLiteral("4"));
}

TEST_F(MainWindowTest, AssignButtonFillsPostcodesAndTheFailureList) {
    window->setWorkbenchActions(MakeWorkbenchActions(*dm));
    guifx::click(window.get(), QStringLiteral("imgMenuAddr"));
    TfrmAddr *bench = window->workbench();
    ASSERT_NE(bench, nullptr);
    const QStringList addresses{QStringLiteral("서울 종로구 세종대로 209"), QStringLiteral("없는동네 아무길 99999"),
                                QStringLiteral("서울 강남구 테헤란로 152")};
    for (int i = 0; i < addresses.size(); ++i) bench->addressTable().setCell(i + 1, rows::kAddr1, addresses[i]);

    guifx::click(bench, QStringLiteral("sbZipcode"));

    assign::ProvinceLookup provinces(*dm);
    int failures = 0;
    for (int i = 0; i < addresses.size(); ++i) {
        const assign::Assignment expected = assign::assignPostcode(addresses[i], provinces);
        EXPECT_EQ(bench->addressTable().cell(i + 1, rows::kZip), expected.found ? expected.postcode : QString())
            << addresses[i].toStdString();
        if (expected.found) continue;
        ++failures;
        EXPECT_EQ(bench->failureTable().cell(failures, rows::kErrSeq), QString::number(i + 1));
        EXPECT_EQ(bench->failureTable().cell(failures, rows::kErrType), assign::failureTypeText(expected.failureType));
    }
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(bench->failureTable().failureCount(), failures);
}
