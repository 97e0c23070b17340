// Which rows a job prints on which page: rounding to whole bands, sheet ranges, the one-sheet
// test print, the last data row's columns and the job without a band, read back from the PDF.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "LabelsTestSupport.h"
#include "logic/labels/LabelJob.h"
#include "logic/labels/LabelRows.h"

using namespace labelsfx;

namespace {

// Returns rows first to last, both included. It is empty when first is greater than last, which
// the page lists below rely on.
QList<int> range(int first, int last) {
    QList<int> rows;
    for (int row = first; row <= last; ++row) rows.append(row);
    return rows;
}

// LabelJob is brace-initialised, so the arguments fill its fields in declaration order: layout,
// test, printAll, first, last. The 13 and 5 mm margins match those used by the other PDF tests.
labels::LabelRun runOf(int layout, bool printAll = true, int first = 0, int last = 0, bool test = false) {
    labels::LabelRun run;
    run.job = labels::LabelJob{layout, test, printAll, first, last};
    run.settings.topMm = 13;
    run.settings.leftMm = 5;
    return run;
}

}  // namespace

TEST(LabelJobs, RowsGoToTheirSheetsByRangeAndTestPrint) {
    struct Case {
        const char *what;
        int dataRows;
        labels::LabelRun run;
        // The outer list is indexed by page minus one. A single empty inner list means one page is
        // printed with no rows on it.
        QList<QList<int>> pages;  // rows printed per page
        int labelsFilled;         // blank labels rounding out the last band included
        int drawn;                // labels of data rows
    };
    // Examples: layout 1 holds 12 labels a sheet in bands of two. 25 rows therefore give pages of
    // 12, 12 and 1, and 26 filled labels because row 25 opens a band whose right label stays
    // blank. A test print uses only the first sheet of its range: 27 of 100 rows in layout 8, and
    // only sheet 2 (rows 13 to 24) for sheets 2 to 3. Sheet 0 as the first sheet behaves like
    // sheet 1.
    const Case cases[] = {
        {"25 rows on 12 a sheet", 25, runOf(1), {range(1, 12), range(13, 24), {25}}, 26, 25},
        {"7 rows on 21 a sheet", 7, runOf(6), {range(1, 7)}, 9, 7},
        {"sheet 2 to 2 of 14", 40, runOf(2, false, 2, 2), {range(15, 28)}, 14, 14},
        {"test print of 27 with 100 rows", 100, runOf(8, true, 0, 0, true), {range(1, 27)}, 27, 27},
        {"test print of sheet 2 to 3", 100, runOf(1, false, 2, 3, true), {range(13, 24)}, 12, 12},
        {"first sheet 0 counts as sheet 1", 40, runOf(2, false, 0, 1), {range(1, 14)}, 14, 14},
        {"range past the data: the empty page", 25, runOf(1, false, 5, 6), {{}}, 0, 0},
        {"one row in the 6 layout fills two labels", 1, runOf(0), {{1}}, 2, 1},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        labels::RenderResult result;
        const PdfText pdf = renderToPdf(dir.path(), numberedRows(c.dataRows), c.run, &result);
        // The page count is checked twice, once from the PDF and once from the renderer's own
        // result, so the two cannot disagree.
        ASSERT_EQ(pdf.pages, c.pages.size());
        EXPECT_EQ(result.pages, c.pages.size());
        EXPECT_EQ(result.labels, c.labelsFilled);
        EXPECT_EQ(result.drawn, c.drawn);
        // Every page must carry the A4 footer, including the empty page of a range that lies past
        // the data.
        for (int page = 1; page <= pdf.pages; ++page) {
            EXPECT_EQ(rowsOnPage(pdf, page), c.pages[page - 1]) << "page " << page;
            const QList<PdfWord> words = pdf.onPage(page);
            EXPECT_TRUE(std::any_of(words.begin(), words.end(), [](const PdfWord &w) { return w.text == QStringLiteral("A4"); }))
                << "footer on page " << page;
        }
    }
}

TEST(LabelJobs, TheLastBandOfTwentyFiveRowsHasABlankRightLabel) {
    QTemporaryDir dir;
    const PdfText pdf = renderToPdf(dir.path(), numberedRows(25), runOf(1));
    ASSERT_EQ(pdf.pages, 3);
    // In layout 1 the right label starts 103.98 mm past the left margin. Page 3 holds only row 25,
    // so any word other than the footer must lie left of that point.
    for (const PdfWord &w : pdf.onPage(3))
        EXPECT_TRUE(w.left < 5 + 103.98 || w.text.startsWith(QStringLiteral("A4"))) << u8(w.text) << " at " << w.left;
}

// A 13th row with only a delivery code counts as data in layout 1 but not in layout 3, because the
// two layouts use different dataColumns. With 12 labels a sheet that row forces a second page.
// Layout 3 holds 16 a sheet and stops at row 12, so C13 never prints there.
TEST(LabelJobs, ARowWithOnlyADeliveryCodeCountsInTheFirstThreeLayoutsOnly) {
    labels::ListRows list = numberedRows(12);
    rows::AddressRow codeOnly;
    codeOnly[rows::kDeliveryCode] = QStringLiteral("C13");
    list.append(codeOnly);
    EXPECT_EQ(labels::lastDataRow(list, labels::layoutAt(1).dataColumns), 13);
    EXPECT_EQ(labels::lastDataRow(list, labels::layoutAt(3).dataColumns), 12);

    QTemporaryDir dir;
    const PdfText twelve = renderToPdf(dir.path(), list, runOf(1));
    EXPECT_EQ(twelve.pages, 2);
    EXPECT_TRUE(twelve.contains(QStringLiteral("C13")));
    const PdfText sixteen = renderToPdf(dir.path(), list, runOf(3));
    EXPECT_EQ(sixteen.pages, 1);
    EXPECT_FALSE(sixteen.contains(QStringLiteral("C13")));
}

TEST(LabelJobs, AnEmptyListGivesOnePageWithTheFooterOnly) {
    QTemporaryDir dir;
    labels::ListRows blank;
    blank.append(rows::AddressRow{});
    // An empty list and a list of one blank row must both give the same single page. Its only text
    // is the footer of layout 7, a 24-label sheet.
    for (const labels::ListRows &list : {labels::ListRows{}, blank}) {
        labels::RenderResult result;
        const PdfText pdf = renderToPdf(dir.path(), list, runOf(7), &result);
        EXPECT_EQ(pdf.pages, 1);
        EXPECT_EQ(result.labels, 0);
        QString text;
        for (const PdfWord &w : pdf.words) text += w.text;
        EXPECT_EQ(u8(text), "A424매");
    }
}

// Only the assigned postcode decides whether a row is counted. Row 3 keeps an as-imported postcode
// but an empty assigned one, and it is still counted. Rows whose postcode is a single blank count
// as missing.
TEST(LabelJobs, RowsWithoutAnyPostcodeAreCountedAndNamed) {
    const labels::ListRows list = numberedRows(14);
    labels::ListRows mixed;
    for (int row = 1; row <= 14; ++row) {
        rows::AddressRow r;
        for (int column = 1; column < rows::kAddrColumnCount; ++column) r[column] = list.cell(row, column);
        if (row == 3) {  // the as-imported postcode is still there
            r[rows::kZip].clear();
            r[rows::kOrigZip] = QStringLiteral("123-456");
        }
        // Row 3 is left out here, so the blank set above stays in place for it. Row 1 keeps its
        // numbered postcode.
        if (row == 2 || row >= 4) r[rows::kZip] = QStringLiteral(" ");
        mixed.append(r);
    }
    const QList<int> missing = labels::rowsWithoutPostcode(mixed, 14);
    EXPECT_EQ(missing, QList<int>({2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    // The message names at most ten row numbers and sums up the rest: 12 missing rows show 2
    // through 12 and then 외 2개.
    EXPECT_EQ(u8(labels::missingPostcodeText(missing)),
              "우편번호가 없는 행 12개 (2, 4, 5, 6, 7, 8, 9, 10, 11, 12번 외 2개)는 우편번호 없이 인쇄됩니다.");
    EXPECT_EQ(u8(labels::missingPostcodeText({7})), "우편번호가 없는 행 1개 (7번)는 우편번호 없이 인쇄됩니다.");
    EXPECT_EQ(labels::missingPostcodeText({}), QString());
}

// The rows a job prints and those of them whose printed postcode is blank, by zip mode and sheet
// range; leaving them out packs the rest onto fewer labels.
TEST(LabelJobs, RowsWithoutThePrintedPostcodeCanBeLeftOut) {
    // Rows 2 and 17 have a blank assigned postcode and row 29 has no original one. The zip mode
    // therefore decides which rows count as blank.
    labels::ListRows list;
    const labels::ListRows numbered = numberedRows(30);
    for (int row = 1; row <= 30; ++row) {
        rows::AddressRow r;
        for (int column = 1; column < rows::kAddrColumnCount; ++column) r[column] = numbered.cell(row, column);
        r[rows::kOrigZip] = QStringLiteral("O%1").arg(row);
        if (row == 2 || row == 17) r[rows::kZip] = QStringLiteral(" ");
        if (row == 29) r[rows::kOrigZip].clear();
        list.append(r);
    }
    struct Case {
        const char *what;
        labels::LabelRun run;
        QList<int> blank;
        int keptRows;
    };
    labels::LabelRun original = runOf(1);
    original.settings.zipMode = labels::ZipMode::Original;
    // Sheet 2 of layout 1 covers rows 13 to 24. Only row 17 is blank there, so 11 of those 12 rows
    // are kept. A test print checks the whole range for blanks, but it still draws only one sheet
    // of 12.
    const Case cases[] = {
        {"all sheets, assigned postcode", runOf(1), {2, 17}, 28},
        {"all sheets, as imported", original, {29}, 29},
        {"sheet 2 only: rows 13 to 24", runOf(1, false, 2, 2), {17}, 11},
        {"a test print counts the whole range", runOf(1, true, 0, 0, true), {2, 17}, 28},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(labels::rowsWithoutPrintedPostcode(list, c.run), c.blank);
        // leaveOutRows returns a new list and run. The test-print flag must come through
        // unchanged, and every kept row must have a non-blank postcode in the column of the active
        // mode.
        const labels::PickedRows picked = labels::leaveOutRows(list, c.run, c.blank);
        ASSERT_EQ(picked.list.rowCount(), c.keptRows);
        EXPECT_EQ(picked.run.job.testPrint, c.run.job.testPrint);
        for (int row = 1; row <= picked.list.rowCount(); ++row)
            EXPECT_FALSE(picked.list.cell(row, labels::postcodeColumn(c.run.settings.zipMode)).trimmed().isEmpty());

        QTemporaryDir dir;
        labels::RenderResult result;
        const PdfText pdf = renderToPdf(dir.path(), picked.list, picked.run, &result);
        // Removing rows packs the rest closer together, so no number of a left-out row should
        // appear anywhere in the PDF.
        EXPECT_EQ(result.drawn, c.run.job.testPrint ? 12 : c.keptRows);
        for (const int row : c.blank) EXPECT_FALSE(pdf.contains(QStringLiteral("R%1").arg(row))) << row;
    }
    // Sheets 3 to 9 at 12 a sheet start at row 25. The data ends at row 30, so the range is cut to
    // 25 to 30 rather than padded.
    EXPECT_EQ(labels::jobRows(list, runOf(1, false, 3, 9)), range(25, 30)) << "the last sheet is part full";
}
