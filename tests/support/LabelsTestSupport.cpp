/*
 * Reads back the renderer's PDFs through poppler's command-line tools and builds numbered address
 * lists to render. readPdf turns pdftotext's bounding-box XML into PdfWord entries in millimetres,
 * each tagged with a running page counter, and PdfText's lookups and rowsOnPage search that list.
 * renderToPdf writes each job under a fresh file name and reads it back, and rasterPage renders
 * one page to a grey image for pixel checks.
 */
#include "LabelsTestSupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace labelsfx {

std::string u8(const QString &text) { return text.toStdString(); }

PdfWord PdfText::word(const QString &text) const {
    for (const PdfWord &w : words)
        if (w.text == text) return w;
    // A missing word records a non-fatal failure and returns an empty word on page 0, so the test
    // goes on and its later coordinate checks fail too.
    ADD_FAILURE() << "no word " << u8(text) << " in the PDF";
    return PdfWord{};
}

PdfWord PdfText::startingWith(const QString &prefix) const {
    for (const PdfWord &w : words)
        if (w.text.startsWith(prefix)) return w;
    ADD_FAILURE() << "no word starting with " << u8(prefix) << " in the PDF";
    return PdfWord{};
}

bool PdfText::contains(const QString &text) const {
    return std::any_of(words.begin(), words.end(), [&](const PdfWord &w) { return w.text == text; });
}

QList<PdfWord> PdfText::onPage(int page) const {
    QList<PdfWord> found;
    for (const PdfWord &w : words)
        if (w.page == page) found.append(w);
    return found;
}

PdfText readPdf(const QString &pdf) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(tool.waitForFinished(60000)) << "pdftotext did not finish";
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QString xml = QString::fromUtf8(tool.readAllStandardOutput());
    // One pattern matches both page starts and words, so matches arrive in document order; each
    // "<page " raises the counter, and every word after it takes that page number, counted from 1.
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    PdfText text;
    for (QRegularExpressionMatchIterator it = tag.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0) == QStringLiteral("<page ")) {
            ++text.pages;
            continue;
        }
        // pdftotext reports points, and multiplying by 25.4/72 gives millimetres, e.g. xMin 72
        // becomes 25.4 mm.
        text.words.append(PdfWord{text.pages, m.captured(5), m.captured(1).toDouble() * kMmPerPoint,
                                  m.captured(2).toDouble() * kMmPerPoint, m.captured(3).toDouble() * kMmPerPoint,
                                  m.captured(4).toDouble() * kMmPerPoint});
    }
    return text;
}

QImage rasterPage(const QString &pdf, int page, int pxPerMm) {
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    // pdftoppm takes dots per inch, e.g. 10 px/mm gives qRound(254.0) = 254.
    const QString dpi = QString::number(qRound(pxPerMm * 25.4));
    const int code = QProcess::execute(QStringLiteral("pdftoppm"),
                                       {QStringLiteral("-gray"), QStringLiteral("-singlefile"), QStringLiteral("-r"), dpi,
                                        QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                        QString::number(page), pdf, prefix});
    EXPECT_EQ(code, 0) << "pdftoppm failed";
    // With -singlefile the image is written exactly as prefix.pgm, with no page suffix; it is
    // loaded before the temporary folder is removed.
    return QImage(prefix + QStringLiteral(".pgm"));
}

labels::ListRows numberedRows(int count, bool withCode) {
    labels::ListRows list;
    for (int row = 1; row <= count; ++row) {
        rows::AddressRow r;
        // The row number is zero-padded to five digits after "Z", e.g. row 7 gives "Z00007".
        r[rows::kZip] = QStringLiteral("Z%1").arg(row, 5, 10, QLatin1Char('0'));
        r[rows::kAddr1] = QStringLiteral("R%1").arg(row);
        r[rows::kRecipient] = QStringLiteral("N%1").arg(row);
        r[rows::kPhone2] = QStringLiteral("P%1").arg(row);
        if (withCode) r[rows::kDeliveryCode] = QStringLiteral("C%1").arg(row);
        list.append(r);
    }
    return list;
}

PdfText renderToPdf(const QString &dir, const rows::RowSource &rows, const labels::LabelRun &run,
                    labels::RenderResult *result) {
    // The counter gives each call in the process its own file name, so PDFs rendered into one
    // folder do not overwrite each other.
    static int serial = 0;
    const QString file = dir + QStringLiteral("/labels-%1.pdf").arg(++serial);
    QString error;
    EXPECT_TRUE(labels::writeLabelsPdf(file, rows, run, result, &error)) << u8(error);
    return readPdf(file);
}

QList<int> rowsOnPage(const PdfText &pdf, int page) {
    // Only words that are exactly "R" and digits count; the numbers are sorted, so the list gives
    // which rows are on the page, not their print order.
    static const QRegularExpression address(QStringLiteral("^R(\\d+)$"));
    QList<int> found;
    for (const PdfWord &w : pdf.onPage(page)) {
        const QRegularExpressionMatch m = address.match(w.text);
        if (m.hasMatch()) found.append(m.captured(1).toInt());
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace labelsfx
