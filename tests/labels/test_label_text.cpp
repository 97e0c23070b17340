// The texts of one label: postcode formatting in both modes, the phone choice, the name line with
// its honorific and the cut by layout, font size and delivery code.
#include <gtest/gtest.h>

#include "LabelsTestSupport.h"
#include "logic/labels/LabelText.h"

using labels::ZipMode;
using labelsfx::u8;

TEST(LabelText, PostcodesAreSpacedOutByMode) {
    struct Case {
        const char *cell;
        ZipMode mode;
        const char *printed;
    };
    // Assigned mode spaces out five digits and drops the hyphen, but leaves six digits unspaced.
    // Original mode prints six digits as three, a hyphen and three, so 1234567 loses its seventh
    // digit. Fewer digits are just spaced, and a cell of only hyphens and blanks prints nothing.
    const Case cases[] = {
        {"12-345", ZipMode::Assigned, "1 2 3 4 5"},
        {" 06236 ", ZipMode::Assigned, "0 6 2 3 6"},
        {"123-456", ZipMode::Original, "1 2 3 - 4 5 6"},
        {"1234567", ZipMode::Original, "1 2 3 - 4 5 6"},
        {"123456", ZipMode::Assigned, "123456"},
        {"12", ZipMode::Original, "1 2"},
        {"7", ZipMode::Assigned, "7"},
        {"- -", ZipMode::Original, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(u8(labels::formatPostcode(QString::fromUtf8(c.cell), c.mode)), c.printed) << c.cell;
    // Only the text 2 selects Original. Empty, 1, 9 and x all give Assigned.
    EXPECT_EQ(labels::zipModeFrom(QStringLiteral("2")), ZipMode::Original);
    for (const char *other : {"", "1", "9", "x"})
        EXPECT_EQ(labels::zipModeFrom(QString::fromLatin1(other)), ZipMode::Assigned) << other;
}

TEST(LabelText, NameLineTakesTheHonorificAndItsCut) {
    const QString twenty = QStringLiteral("가나다라마바사아자차카타파하거너더러머버");
    struct Case {
        const char *what;
        int layout;
        QString recipient, honorific, code;
        int pointSize;
        QString name;
    };
    // The cut applies to the whole name line, honorific included, and depends on layout, point
    // size and whether a delivery code is present. Layout 1 at 10 pt keeps 15 characters with a
    // code and all 20 without one. Layout 5 at 11 pt with a code keeps 7, so 고객님 ends as 고객.
    // Layout 0 at 8 pt with a code keeps 21, and layout 7 at 12 pt without one keeps 14.
    const Case cases[] = {
        {"name and honorific", 1, QStringLiteral("홍길동"), QStringLiteral("귀하"), {}, 10, QStringLiteral("홍길동 귀하")},
        {"no honorific: no trailing blank", 1, QStringLiteral("홍길동"), {}, {}, 10, QStringLiteral("홍길동")},
        {"blank recipient", 1, QStringLiteral("  "), QStringLiteral("귀하"), {}, 10, QString()},
        {"20 characters with a code at 10 pt", 1, twenty, {}, QStringLiteral("1101-12"), 10, twenty.left(15)},
        {"20 characters without a code", 1, twenty, {}, {}, 10, twenty},
        {"the honorific goes first", 5, QStringLiteral("남궁민수"), QStringLiteral("고객님"), QStringLiteral("C"), 11,
         QStringLiteral("남궁민수 고객")},
        {"8 pt in the 6 layout with a code", 0, twenty + twenty, {}, QStringLiteral("C"), 8, (twenty + twenty).left(21)},
        {"12 pt in the 24 layout without a code", 7, twenty, {}, {}, 12, twenty.left(14)},
    };
    for (const Case &c : cases) {
        rows::AddressRow row;
        row[rows::kRecipient] = c.recipient;
        row[rows::kDeliveryCode] = c.code;
        const labels::LabelTexts t =
            labels::labelTexts(row, labels::layoutAt(c.layout), c.honorific, ZipMode::Assigned, c.pointSize);
        EXPECT_EQ(u8(t.name), u8(c.name)) << c.what;
    }
}

TEST(LabelText, PhoneTwoWinsOverPhoneOne) {
    rows::AddressRow row;
    row[rows::kAddr1] = QStringLiteral("서울 종로구 세종대로 209");
    row[rows::kAddr2] = QStringLiteral("3층");
    row[rows::kPhone1] = QStringLiteral("02-730-0202");
    row[rows::kPhone2] = QStringLiteral("010-1234-5678");
    row[rows::kZip] = QStringLiteral("03154");
    row[rows::kOrigZip] = QStringLiteral("110-050");
    // In Original mode the postcode comes from the as-imported cell, 110-050, and not from the
    // assigned 03154. The two address cells are joined with one space.
    const labels::LabelTexts both = labels::labelTexts(row, labels::layoutAt(1), {}, ZipMode::Original, 10);
    EXPECT_EQ(u8(both.phone), "010-1234-5678");
    EXPECT_EQ(u8(both.address), "서울 종로구 세종대로 209 3층");
    EXPECT_EQ(u8(both.postcode), "1 1 0 - 0 5 0");
    // A phone 2 of only a blank counts as empty, so phone 1 is printed.
    row[rows::kPhone2] = QStringLiteral(" ");
    EXPECT_EQ(u8(labels::labelTexts(row, labels::layoutAt(1), {}, ZipMode::Assigned, 10).phone), "02-730-0202");
}
