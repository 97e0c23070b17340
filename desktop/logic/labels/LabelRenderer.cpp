/*
 * Paints a label job with a QPainter. renderLabels picks the layout and page geometry, then walks
 * a BandSequence band by band. For each label it builds the texts from its row and draws them
 * through LabelPainter, asking the caller's callback for a new page once a page's bands are used.
 * LabelPainter converts millimetre boxes to device pixels using the device's logical DPI, and
 * draws text as glyph runs with the blank glyphs removed. The paged-device overload and
 * writeLabelsPdf wrap this with A4 portrait setup and a 1200 dpi QPdfWriter on an opened file.
 */
#include "logic/labels/LabelRenderer.h"

#include <QFile>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include "logic/labels/LabelPage.h"
#include "logic/labels/LabelText.h"

namespace labels {
namespace {

// Draws in millimetres on one device; the fonts are resolved for the device once per job.
class LabelPainter {
public:
    // The fonts are rebuilt for the device so their metrics match its resolution. pxX_ and pxY_
    // are pixels per millimetre: at 1200 dpi, 1200 / 25.4 ≈ 47.24.
    LabelPainter(QPainter &painter, const LabelRun &run)
        : p_(painter),
          device_(painter.device()),
          pxX_(device_->logicalDpiX() / 25.4),
          pxY_(device_->logicalDpiY() / 25.4),
          address_(run.fonts.address.font(), device_),
          postcode_(run.fonts.postcode.font(), device_),
          other_(run.fonts.other.font(), device_),
          footer_(footerFont(), device_) {}

    QRectF toDevice(const QRectF &mm) const {
        return QRectF(mm.x() * pxX_, mm.y() * pxY_, mm.width() * pxX_, mm.height() * pxY_);
    }

    // One line from the box's top, cut after the last character that fits the box's width.
    void line(const QRectF &boxMm, const QFont &font, const QString &text, Qt::Alignment align) {
        // Text made only of blanks draws nothing. A zero-width box, such as the code box of a
        // label without a delivery code, is skipped.
        if (!text.trimmed().isEmpty() && boxMm.width() > 0) draw(toDevice(boxMm), font, text, align, false);
    }

    // A paragraph wrapped at word boundaries (inside a word when it is longer than a line); lines
    // that would cross the box's bottom are left out.
    void paragraph(const QRectF &boxMm, const QString &text) {
        if (!text.trimmed().isEmpty()) draw(toDevice(boxMm), address_, text, Qt::AlignLeft, true);
    }

    // Lays the text out once and draws its glyphs without the blanks' glyphs: the page holds
    // real gaps between words, which PDF readers turn back into blanks (some fonts' blank glyph
    // would read back as a control character).
    void draw(const QRectF &box, const QFont &font, const QString &text, Qt::Alignment align, bool wrap) {
        QTextLayout layout(text, font, device_);
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);  // the glyph runs below reuse the shaping of the layout
        layout.beginLayout();
        double y = 0;
        int fitted = 0;  // lines inside the box; the line that would cross its bottom is not drawn
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(box.width());
            // The 0.5 pixel slack keeps a line that ends exactly on the box's bottom. With
            // wrapping off, only the first line is laid out, so line() draws one line even when it
            // is taller than its box.
            if (wrap && y + l.height() > box.height() + 0.5) break;
            l.setPosition(QPointF(0, y));
            y += l.height();
            ++fitted;
            if (!wrap) break;
        }
        layout.endLayout();
        for (int i = 0; i < fitted; ++i) {
            const QTextLine l = layout.lineAt(i);
            int end = l.textStart() + l.textLength();
            double width = l.naturalTextWidth();
            // An unwrapped line wider than its box loses characters from its end, one at a time,
            // until the cursor position fits. The width then becomes the cut text's width, so
            // right-aligned text still ends at the box's right edge.
            if (!wrap && width > box.width() + 0.5) {
                while (end > l.textStart() && l.cursorToX(end) > box.width() + 0.5) --end;
                width = l.cursorToX(end);
            }
            // Only right alignment is measured from the box's right edge; every other alignment
            // starts at the box's left.
            const double x = align & Qt::AlignRight ? box.right() - width : box.left();
            for (QGlyphRun run : l.glyphRuns(l.textStart(), end - l.textStart())) {
                dropBlanks(run);
                if (!run.glyphIndexes().isEmpty()) p_.drawGlyphRun(QPointF(x, box.top()), run);
            }
        }
    }

    static void dropBlanks(QGlyphRun &run) {
        // The blank's glyph index is looked up in each run's own raw font, because runs of one
        // line can use different fonts. A font with no blank glyph leaves its run unchanged.
        const QList<quint32> blank = run.rawFont().glyphIndexesForString(QStringLiteral(" "));
        if (blank.isEmpty()) return;
        const QList<quint32> glyphs = run.glyphIndexes();
        if (!glyphs.contains(blank.first())) return;
        const QList<QPointF> positions = run.positions();
        QList<quint32> keptGlyphs;
        QList<QPointF> keptPositions;
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            // Each position is dropped together with its glyph, so the kept glyphs stay where they
            // were and the gaps remain as real space.
            if (glyphs[i] == blank.first()) continue;
            keptGlyphs.append(glyphs[i]);
            keptPositions.append(positions[i]);
        }
        run.setGlyphIndexes(keptGlyphs);
        run.setPositions(keptPositions);
    }

    void frame(const QRectF &mm) {
        // The frame pen is 0.2 mm wide, converted with the horizontal pixel scale.
        p_.setPen(QPen(Qt::black, 0.2 * pxX_));
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(toDevice(mm));
    }

    void footerText(const QRectF &mm, const QString &text) { line(mm, footer_, text, Qt::AlignLeft); }

    QPainter &p_;
    QPaintDevice *device_;
    double pxX_, pxY_;
    QFont address_, postcode_, other_, footer_;  // 주소, 우편번호, 기타, the footer
};

// A row past the list's end gives an empty AddressRow, so the band's trailing positions draw blank
// labels. Cells 1..kAddrColumnCount-1 are copied; column 0 is not read.
rows::AddressRow rowAt(const rows::RowSource &list, int row) {
    rows::AddressRow r;
    if (row > list.rowCount()) return r;
    for (int column = 1; column < rows::kAddrColumnCount; ++column) r[column] = list.cell(row, column);
    return r;
}

// The name and the delivery code share the nameTop line: the name starts from the left, and the
// code is right-aligned in its box at the label's right edge. The postcode uses its own font and
// is right-aligned.
void drawLabel(LabelPainter &lp, const LabelBoxes &boxes, const LabelTexts &t) {
    lp.paragraph(boxes.address, t.address);
    lp.line(boxes.phone, lp.other_, t.phone, Qt::AlignLeft);
    lp.line(boxes.name, lp.other_, t.name, Qt::AlignLeft);
    lp.line(boxes.code, lp.other_, t.deliveryCode, Qt::AlignRight);
    lp.line(boxes.postcode, lp.postcode_, t.postcode, Qt::AlignRight);
}

}  // namespace

RenderResult renderLabels(QPainter &painter, const std::function<bool()> &newPage, const rows::RowSource &list,
                          const LabelRun &run) {
    const LabelLayout &layout = layoutAt(run.job.layoutIndex);
    const PageGeometry page = pageGeometry(layout, run.settings.topMm, run.settings.leftMm);
    LabelPainter lp(painter, run);
    painter.setPen(Qt::black);
    // The first page's footer is drawn before any band, so a job without bands still gives one
    // page with its footer.
    lp.footerText(page.footerTextRect(layout), layout.footer());

    BandSequence bands(list, layout, run.job);
    // The first page exists before the loop, so pages starts at 1 and only successful newPage
    // calls add to it.
    RenderResult result{1, 0};
    int bandOnPage = 0;
    while (const std::optional<int> first = bands.nextBand()) {
        // A new page starts only when another band exists, so a job that exactly fills its last
        // page leaves no empty trailing page. A failed newPage stops the job with the pages drawn
        // so far.
        if (bandOnPage == page.bandsPerPage) {
            if (!newPage()) break;
            ++result.pages;
            bandOnPage = 0;
            painter.setPen(Qt::black);
            lp.footerText(page.footerTextRect(layout), layout.footer());
        }
        const double bandTop = page.bandTop(bandOnPage, layout);
        for (int position = 0; position < layout.perBand; ++position) {
            // Positions past the last data row still draw from empty rows but are not counted in
            // drawn. For example, a band starting at row 5 with last data row 5 on a two-label
            // layout draws row 6 blank, and drawn counts only row 5.
            if (*first + position <= bands.lastDataRow()) ++result.drawn;
            const rows::AddressRow row = rowAt(list, *first + position);
            const LabelTexts texts = labelTexts(row, layout, run.settings.honorific, run.settings.zipMode,
                                                run.fonts.other.pointSize);
            // Whether the code box is used depends on each label's own delivery code, so the
            // labels of one band can be laid out differently.
            drawLabel(lp, labelBoxes(layout, page, bandTop, position, !texts.deliveryCode.trimmed().isEmpty()), texts);
        }
        if (run.settings.framed) {
            // The frame surrounds the whole band between the page margins, not each label. Drawing
            // it sets a thin pen, so black is restored for the next text.
            lp.frame(page.bandRect(bandOnPage, layout));
            painter.setPen(Qt::black);
        }
        ++bandOnPage;
    }
    // labels comes from BandSequence's own count, which includes blank labels at the end of the
    // data, unlike drawn.
    result.labels = bands.labelsFilled();
    return result;
}

RenderResult renderLabels(QPagedPaintDevice &device, const rows::RowSource &list, const LabelRun &run) {
    // With zero page margins, device coordinates start at the paper's corner, which is where the
    // millimetre geometry is measured from.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&device);
    const RenderResult result = renderLabels(painter, [&device] { return device.newPage(); }, list, run);
    // The painter is ended here so the last page is finished before the caller inspects the device
    // or the file.
    painter.end();
    return result;
}

bool writeLabelsPdf(const QString &file, const rows::RowSource &list, const LabelRun &run, RenderResult *result,
                    QString *error) {
    // The file is opened separately so that open and write failures can both be reported through
    // QFile's error text.
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error) *error = out.errorString();
        return false;
    }
    QPdfWriter writer(&out);
    // 1200 dpi gives about 47 device pixels per millimetre, fine enough for the converted boxes'
    // fractional millimetre positions.
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("dorvanta"));
    const RenderResult r = renderLabels(writer, list, run);
    if (result) *result = r;
    // Write errors show up on the file only after rendering. `result` has already been filled by
    // then, even when false is returned.
    if (out.error() != QFileDevice::NoError) {
        if (error) *error = out.errorString();
        return false;
    }
    return true;
}

}  // namespace labels
