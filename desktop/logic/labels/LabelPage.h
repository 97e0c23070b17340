// Where things sit on one A4 page of a layout for given margins, in millimetres from the page's
// top-left corner.
#pragma once

#include <QRectF>

#include "logic/labels/LabelLayouts.h"

namespace labels {

struct PageGeometry {
    double top = 0, left = 0, right = 0;  // page margins
    int bandsPerPage = 1;
    double firstBandTop = 0;  // below the header band
    double footerTop = 0;     // the footer band sits on the bottom margin

    double bandTop(int bandOnPage, const LabelLayout &layout) const {
        return firstBandTop + bandOnPage * layout.bandHeight;
    }
    // The band's full width between the page margins.
    QRectF bandRect(int bandOnPage, const LabelLayout &layout) const;
    QRectF footerTextRect(const LabelLayout &layout) const;
};

// As many bands as fit between header and footer, at most the layout's rows and at least one.
PageGeometry pageGeometry(const LabelLayout &layout, double topMm, double leftMm);

// Element boxes of label `position` (0-based, left to right) of a band whose top is `bandTop`.
struct LabelBoxes {
    QRectF address, phone, name, code, postcode;
};
LabelBoxes labelBoxes(const LabelLayout &layout, const PageGeometry &page, double bandTop, int position,
                      bool hasDeliveryCode);

}  // namespace labels
