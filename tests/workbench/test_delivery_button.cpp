// "집배코드 생성" in the main window's workbench on the bundled sample: the codes of the sample's
// delivery-code table land in 집배코드, and a list with an unassigned row is refused.
#include <gtest/gtest.h>

#include <QDialog>

#include "GuiTestSupport.h"
#include "WindowFixture.h"
#include "gui/shell/WorkbenchWiring.h"
#include "gui/workbench/uAddr.h"
#include "logic/assign/DeliveryCodes.h"
#include "logic/rows/AddressRow.h"

TEST_F(MainWindowTest, DeliveryButtonFillsCodesAndRefusesUnassignedRows) {
    // Wires the real actions over the fixture's dm and areas, so the button runs the real lookup.
    window->setWorkbenchActions(MakeWorkbenchActions(*dm, areas));
    guifx::click(window.get(), QStringLiteral("imgMenuAddr"));
    TfrmAddr *bench = window->workbench();
    ASSERT_NE(bench, nullptr);
    workbench::AddressTable &list = bench->addressTable();
    // The expected codes come from the same lookup on the sample data. They must not be empty, or
    // the checks below would pass without proving anything.
    const QString known = assign::lookUpDeliveryCode(*dm, QStringLiteral("01071"));
    const QString other = assign::lookUpDeliveryCode(*dm, QStringLiteral("01073"));
    ASSERT_FALSE(known.isEmpty());
    ASSERT_FALSE(other.isEmpty());
    list.setCell(1, rows::kZip, QStringLiteral("01071"));
    list.setCell(1, rows::kAddr1, QStringLiteral("서울특별시 도봉구"));
    // The hyphenated "010-73" must land on the same code as "01073".
    list.setCell(2, rows::kOrigZip, QStringLiteral("010-73"));  // no address, no postcode: the original one
    list.setCell(3, rows::kZip, QStringLiteral("99999"));
    list.setCell(3, rows::kAddr1, QStringLiteral("어딘가"));
    // Row 3's postcode has no code in the sample table. Its stale "old" code must end up empty,
    // not kept.
    list.setCell(3, rows::kDeliveryCode, QStringLiteral("old"));

    guifx::click(bench, QStringLiteral("sbGubun"));

    EXPECT_EQ(list.cell(1, rows::kDeliveryCode), known);
    EXPECT_EQ(list.cell(2, rows::kDeliveryCode), other);
    EXPECT_EQ(list.cell(3, rows::kDeliveryCode), QString());
    EXPECT_TRUE(notifier.messages.isEmpty());
    // Once the run ends, no dialog under the workbench may still be shown.
    for (QDialog *d : bench->findChildren<QDialog *>()) EXPECT_FALSE(d->isVisible()) << "the progress window stays";

    // Row 4 now has only 주소2, with no postcode and no 주소1. The second run is refused as a whole:
    // row 1's cleared code stays empty, and exactly one information message is shown.
    list.setCell(4, rows::kAddr2, QStringLiteral("아무개"));
    list.setCell(1, rows::kDeliveryCode, QString());
    guifx::click(bench, QStringLiteral("sbGubun"));
    EXPECT_EQ(list.cell(1, rows::kDeliveryCode), QString());
    EXPECT_EQ(notifier.messages, (QList<RecordingNotifier::Message>{
                                     {RecordingNotifier::Kind::Information, QStringLiteral("알림"),
                                      assign::kUnassignedRowsText}}));
}
