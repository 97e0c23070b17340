// Drawing details read back from the PDF: frames around the label bands when PAPER is not "1",
// and text longer than its element cut at the element's edges.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "LabelsTestSupport.h"

using namespace labelsfx;

namespace {

// Pages are rasterised at 5 pixels per millimetre, so a position of 13 mm becomes pixel 65.
constexpr int kPxPerMm = 5;

// The darkest grey of the pixels within one pixel of (x, y) millimetres.
int darkest(const QImage &page, double xMm, double yMm) {
    // Starts at white and keeps the minimum grey over a 3 by 3 pixel block. A thin line that falls
    // one pixel off the rounded point still registers.
    int dark = 255;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            dark = std::min(dark, qGray(page.pixel(qRound(xMm * kPxPerMm) + dx, qRound(yMm * kPxPerMm) + dy)));
    return dark;
}

// Share of the points along a line from (x0, y0) to (x1, y1) millimetres that are dark.
double darkShare(const QImage &page, double x0, double y0, double x1, double y1) {
    int dark = 0;
    // 200 steps give 201 samples, with both endpoints included, which is why the share divides by
    // steps + 1.
    const int steps = 200;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        // A sample counts as dark when its grey value is below the midpoint 128.
        if (darkest(page, x0 + t * (x1 - x0), y0 + t * (y1 - y0)) < 128) ++dark;
    }
    return static_cast<double>(dark) / (steps + 1);
}

}  // namespace

TEST(LabelRender, PaperOtherThanOneFramesEveryLabelBand) {
    QTemporaryDir dir;
    for (const bool framed : {true, false}) {
        SCOPED_TRACE(framed ? "framed" : "plain");
        labels::LabelRun run;
        run.job.layoutIndex = 1;  // 12 labels, no header: bands from the top margin, 44.98 mm high
        // PrintSettings is brace-initialised in the order framed, zip mode, honorific, top and
        // left.
        run.settings = labels::PrintSettings{framed, labels::ZipMode::Assigned, {}, 13, 5};
        const QString pdf = dir.filePath(framed ? QStringLiteral("framed.pdf") : QStringLiteral("plain.pdf"));
        ASSERT_TRUE(labels::writeLabelsPdf(pdf, numberedRows(12), run, nullptr, nullptr));
        const QImage page = rasterPage(pdf, 1, kPxPerMm);
        ASSERT_FALSE(page.isNull());
        // A framed page needs 95% of samples dark on each line. For the plain page the threshold
        // of 0 is met by any result, so the last check is what requires no dark samples at all.
        const double expected = framed ? 0.95 : 0.0;
        // Band 6 of layout 1 spans 13 + 5 × 44.98 = 237.9 mm down to 282.88 mm.
        const double lastBandTop = 13 + 5 * 44.98, lastBandBottom = 13 + 6 * 44.98;
        EXPECT_GE(darkShare(page, 6, 13, 204, 13), expected) << "top of the first band";
        EXPECT_GE(darkShare(page, 6, 13 + 44.98, 204, 13 + 44.98), expected) << "between bands";
        EXPECT_GE(darkShare(page, 5, lastBandTop + 1, 5, lastBandBottom - 1), expected) << "left side";
        EXPECT_GE(darkShare(page, 205, lastBandTop + 1, 205, lastBandBottom - 1), expected) << "right side";
        EXPECT_GE(darkShare(page, 6, lastBandBottom, 204, lastBandBottom), expected) << "bottom of the last band";
        if (!framed) {
            EXPECT_LE(darkShare(page, 6, 13, 204, 13), 0.0);
        }
    }
}

TEST(LabelRender, LongTextIsCutAtTheElementsEdges) {
    // QuickRep18 (2 x 9): the address box is 11.38 mm high and 92.08 mm wide.
    QStringList words;
    // Eighty zero-padded words, w01 to w80, are split between the two address cells. The phone is
    // 80 sevens, far more than one element can hold.
    for (int i = 1; i <= 80; ++i) words << QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0'));
    labels::ListRows list;
    rows::AddressRow row;
    row[rows::kAddr1] = words.mid(0, 40).join(QLatin1Char(' '));
    row[rows::kAddr2] = words.mid(40).join(QLatin1Char(' '));
    row[rows::kPhone1] = QStringLiteral("7").repeated(80);
    list.append(row);

    labels::LabelRun run;
    run.job.layoutIndex = 4;
    run.settings.topMm = 13;
    run.settings.leftMm = 5;
    QTemporaryDir dir;
    const PdfText pdf = renderToPdf(dir.path(), list, run);
    // From layout 4's sheet: left is 5 + 3.97 = 8.97 mm and right is 101.05 mm. The box runs from
    // 13 + 1.06 + 1.85 = 15.91 mm to 27.29 mm.
    const double left = 5 + 3.97, right = left + 92.08, boxTop = 13 + 1.06 + 1.85, boxBottom = boxTop + 11.38;

    QSet<int> lineTops;
    int shown = 0;
    for (const PdfWord &w : pdf.words) {
        if (!w.text.startsWith(QLatin1Char('w'))) continue;
        ++shown;
        // Tops are rounded to tenths of a millimetre so that the words of one printed line share a
        // key. At least two keys show that the text wrapped.
        lineTops.insert(qRound(w.top * 10));
        EXPECT_GE(w.left, left - 0.3) << u8(w.text);
        EXPECT_LE(w.right, right + 0.3) << u8(w.text);
        EXPECT_GE(w.top, boxTop - 0.3) << u8(w.text);
        EXPECT_LE(w.bottom, boxBottom + 0.3) << u8(w.text);
    }
    QList<PdfWord> addressWords;
    for (const PdfWord &w : pdf.words)
        if (w.text.startsWith(QLatin1Char('w'))) addressWords.append(w);
    // Sorting by line and then by left makes neighbours on the same line adjacent. The loop then
    // checks that no word starts more than 0.1 mm before the previous one ends.
    std::sort(addressWords.begin(), addressWords.end(), [](const PdfWord &a, const PdfWord &b) {
        return qRound(a.top * 10) != qRound(b.top * 10) ? a.top < b.top : a.left < b.left;
    });
    for (qsizetype i = 1; i < addressWords.size(); ++i) {
        if (qRound(addressWords[i].top * 10) != qRound(addressWords[i - 1].top * 10)) continue;
        EXPECT_GE(addressWords[i].left, addressWords[i - 1].right - 0.1)
            << u8(addressWords[i].text) << " overlaps " << u8(addressWords[i - 1].text);
    }
    EXPECT_TRUE(pdf.contains(QStringLiteral("w01")));
    // w01 is printed but w80 is not, which shows the address was cut rather than shrunk or spilled
    // past the box.
    EXPECT_FALSE(pdf.contains(QStringLiteral("w80")));
    EXPECT_GE(lineTops.size(), 2) << "the address wraps";
    EXPECT_LT(shown, 80);

    const PdfWord phone = pdf.startingWith(QStringLiteral("777"));
    EXPECT_LE(phone.right, right + 0.3);
    // The phone must end within 3 mm of the right edge. It is cut after the last character that
    // fits, not at an earlier break.
    EXPECT_GT(phone.right, right - 3.0) << "cut after the last character that fits";
    EXPECT_LT(phone.text.size(), 80);
}
