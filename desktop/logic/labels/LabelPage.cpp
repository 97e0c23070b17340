/*
 * Computes one page's geometry per job from a layout and the user's top and left margins, then
 * hands out millimetre rectangles from it: band strips, the footer text box and each label's five
 * element boxes. pageGeometry fixes the margins, the first band's top, the footer's top and how
 * many bands fit. bandRect, footerTextRect and labelBoxes only offset from those values.
 */
#include "logic/labels/LabelPage.h"

#include <algorithm>
#include <cmath>

namespace labels {

QRectF PageGeometry::bandRect(int bandOnPage, const LabelLayout &layout) const {
    return QRectF(left, bandTop(bandOnPage, layout), kPageWidthMm - left - right, layout.bandHeight);
}

QRectF PageGeometry::footerTextRect(const LabelLayout &layout) const {
    // The footer text starts kFooterTextTopMm below the footer band's top. It fills the rest of
    // that band's height, and the width from footerTextLeft to the right margin.
    const double textTop = footerTop + kFooterTextTopMm;
    return QRectF(left + layout.footerTextLeft, textTop, kPageWidthMm - right - left - layout.footerTextLeft,
                  layout.footerHeight - kFooterTextTopMm);
}

PageGeometry pageGeometry(const LabelLayout &layout, double topMm, double leftMm) {
    PageGeometry g;
    g.top = topMm;
    g.left = leftMm;
    g.right = layout.rightMarginMm < 0 ? leftMm : layout.rightMarginMm;
    g.firstBandTop = topMm + layout.headerHeight;
    g.footerTop = kPageHeightMm - kBottomMarginMm - layout.footerHeight;
    // A hair of tolerance so that a sum equal to the page height on paper fits here too.
    const double room = g.footerTop - g.firstBandTop + 1e-6;
    // Example with a 12-label layout (no header, band 42.86, footer 5.03) and top 13: footerTop =
    // 297 - 5 - 5.03 = 286.97, and room is about 273.97. Dividing by 42.86 gives 6.39, which
    // floors to 6 bands.
    const int fit = static_cast<int>(std::floor(room / layout.bandHeight));
    // At least one band is kept even when the margins leave no room, and never more bands than the
    // sheet's rows (perSheet / perBand).
    g.bandsPerPage = std::clamp(fit, 1, layout.rowsPerSheet());
    return g;
}

LabelBoxes labelBoxes(const LabelLayout &layout, const PageGeometry &page, double bandTop, int position,
                      bool hasDeliveryCode) {
    const double x = page.left + layout.lefts[static_cast<size_t>(position)];
    const double w = layout.labelWidth;
    const double line = layout.lineHeight;
    // Without a delivery code, the code box has zero width at the label's right edge and the name
    // gets the full label width. line() skips zero-width boxes, so nothing is drawn there.
    const double codeWidth = hasDeliveryCode ? layout.codeWidth : 0.0;
    const double nameWidth = hasDeliveryCode ? layout.nameWidthWithCode : w;
    LabelBoxes b;
    b.address = QRectF(x, bandTop + layout.addressTop, w, layout.addressHeight);
    b.phone = QRectF(x, bandTop + layout.phoneTop, w, line);
    b.name = QRectF(x, bandTop + layout.nameTop, nameWidth, line);
    b.code = QRectF(x + w - codeWidth, bandTop + layout.nameTop, codeWidth, line);
    b.postcode = QRectF(x, bandTop + layout.postcodeTop, w, line);
    return b;
}

}  // namespace labels
