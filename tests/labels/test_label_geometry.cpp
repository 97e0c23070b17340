// Where every element of a label lands on the page, for all nine layouts, measured on the PDF the
// renderer writes: the first label of the first band, the lefts of the other labels of that band,
// the first label of the last band of the sheet, and the footer text.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "LabelsTestSupport.h"

using namespace labelsfx;

namespace {

constexpr double kTolerance = 0.3;
constexpr double kTop = 13.0, kLeft = 5.0;  // the set-up's "초기값"

// The sheet geometry in millimetres as the sheets are made: label lefts from the left margin,
// element tops from the band's top.
struct Sheet {
    int layout, perBand, rows;
    double band, header, footer;
    double lefts[3];
    double width, addressTop, phoneTop, nameTop, postcodeTop, footerLeft;
};

const Sheet kSheets[] = {
    {0, 1, 6, 42.86, 6.61, 5.03, {44.19, 0, 0}, 111.12, 1.85, 24.61, 30.69, 36.51, 3.97},
    {1, 2, 6, 44.98, 0, 5.03, {3.97, 103.98, 0}, 91.81, 1.06, 24.08, 30.16, 35.72, 3.97},
    {2, 2, 7, 38.10, 2.91, 5.03, {4.23, 104.25, 0}, 90.75, 2.65, 19.31, 25.40, 31.22, 3.97},
    {3, 2, 8, 33.87, 1.59, 5.03, {4.23, 104.25, 0}, 91.02, 2.65, 15.35, 20.90, 26.46, 3.97},
    {4, 2, 9, 29.90, 1.06, 5.03, {3.97, 103.98, 0}, 92.08, 1.85, 13.76, 18.79, 24.08, 3.97},
    {5, 3, 6, 44.98, 0, 5.03, {5.56, 70.11, 134.94}, 59.27, 1.32, 24.87, 30.43, 35.98, 6.35},
    {6, 3, 7, 38.10, 3.97, 5.03, {5.82, 70.64, 136.26}, 59.27, 1.85, 19.84, 25.40, 30.96, 6.35},
    {7, 3, 8, 34.13, 0, 5.29, {3.70, 69.59, 135.73}, 60.06, 2.65, 17.20, 22.23, 27.25, 6.35},
    {8, 3, 9, 29.90, 0, 5.03, {5.03, 70.38, 135.20}, 58.47, 1.85, 13.76, 18.79, 23.81, 10.58},
};

// Checks the five elements of the label of `row` in the band whose top is `bandTop`.
void expectLabel(const PdfText &pdf, const Sheet &s, int row, int position, double bandTop) {
    const double left = kLeft + s.lefts[position];
    const double right = left + s.width;
    const PdfWord address = pdf.word(QStringLiteral("R%1").arg(row));
    const PdfWord phone = pdf.word(QStringLiteral("P%1").arg(row));
    const PdfWord name = pdf.word(QStringLiteral("N%1").arg(row));
    const PdfWord code = pdf.word(QStringLiteral("C%1").arg(row));
    const PdfWord postcode = pdf.word(QStringLiteral("Z%1").arg(row, 5, 10, QLatin1Char('0')));
    EXPECT_NEAR(address.left, left, kTolerance) << "address left";
    EXPECT_NEAR(address.top, bandTop + s.addressTop, kTolerance) << "address top";
    EXPECT_NEAR(phone.left, left, kTolerance) << "phone left";
    EXPECT_NEAR(phone.top, bandTop + s.phoneTop, kTolerance) << "phone top";
    EXPECT_NEAR(name.left, left, kTolerance) << "name left";
    EXPECT_NEAR(name.top, bandTop + s.nameTop, kTolerance) << "name top";
    EXPECT_NEAR(code.right, right, kTolerance) << "delivery code right";
    EXPECT_NEAR(code.top, bandTop + s.nameTop, kTolerance) << "delivery code top";
    EXPECT_NEAR(postcode.right, right, kTolerance) << "postcode right";
    EXPECT_NEAR(postcode.top, bandTop + s.postcodeTop, kTolerance) << "postcode top";
}

}  // namespace

TEST(LabelGeometry, EveryElementOfEveryLayoutSitsWhereTheSheetHasIt) {
    QTemporaryDir dir;
    for (const Sheet &s : kSheets) {
        SCOPED_TRACE("layout " + std::to_string(s.layout));
        labels::LabelRun run;
        run.job.layoutIndex = s.layout;
        run.settings.topMm = kTop;
        run.settings.leftMm = kLeft;
        const int perSheet = s.perBand * s.rows;
        const PdfText pdf = renderToPdf(dir.path(), numberedRows(perSheet), run);
        ASSERT_EQ(pdf.pages, 1);

        const double firstBand = kTop + s.header;
        expectLabel(pdf, s, 1, 0, firstBand);
        for (int position = 1; position < s.perBand; ++position)
            EXPECT_NEAR(pdf.word(QStringLiteral("R%1").arg(1 + position)).left, kLeft + s.lefts[position], kTolerance)
                << "label " << position;
        const int lastBandRow = perSheet - s.perBand + 1;
        expectLabel(pdf, s, lastBandRow, 0, firstBand + (s.rows - 1) * s.band);

        const PdfWord footer = pdf.startingWith(QStringLiteral("A4"));
        EXPECT_NEAR(footer.left, kLeft + s.footerLeft, kTolerance) << "footer left";
        EXPECT_NEAR(footer.top, 297.0 - 5.0 - s.footer + 1.32, kTolerance) << "footer top";
    }
}
