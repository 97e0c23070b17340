// Helpers of the label tests: address lists built in memory, PDFs written by the renderer and
// read back with poppler (pdftotext -bbox, pdftoppm).
#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <string>

#include "logic/labels/LabelRenderer.h"
#include "logic/labels/ListFile.h"

namespace labelsfx {

inline constexpr double kMmPerPoint = 25.4 / 72.0;

// One word of a PDF page as poppler reads it, in millimetres from the page's top-left corner.
struct PdfWord {
    int page = 0;  // from 1
    QString text;
    double left = 0, top = 0, right = 0, bottom = 0;
};

struct PdfText {
    int pages = 0;
    QList<PdfWord> words;

    // The first word equal to `text`; fails the test when it is missing.
    PdfWord word(const QString &text) const;
    // The first word that starts with `prefix`; fails the test when there is none.
    PdfWord startingWith(const QString &prefix) const;
    bool contains(const QString &text) const;
    QList<PdfWord> onPage(int page) const;
};

// Runs pdftotext -bbox on `pdf`.
PdfText readPdf(const QString &pdf);

// Page `page` of `pdf` as a grey image, `pxPerMm` pixels per millimetre (pdftoppm).
QImage rasterPage(const QString &pdf, int page, int pxPerMm);

// A list of `count` rows whose cells are one word each, numbered by row: 주소1 "R<row>",
// 수취인 "N<row>", 전화2 "P<row>", 집배코드 "C<row>" (when `withCode`), 우편번호 "Z<row>" padded
// to six characters (printed as it is in the assigned mode).
labels::ListRows numberedRows(int count, bool withCode = true);

// Writes the job to a PDF in `dir` and reads it back.
PdfText renderToPdf(const QString &dir, const rows::RowSource &rows, const labels::LabelRun &run,
                    labels::RenderResult *result = nullptr);

// The row numbers whose address word "R<row>" is printed on `page`.
QList<int> rowsOnPage(const PdfText &pdf, int page);

std::string u8(const QString &text);

}  // namespace labelsfx
