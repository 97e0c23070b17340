// Draws a label job page by page on any paged paint device: a printer, a PDF writer or the
// preview's printer. Lengths are converted from millimetres to the device's pixels; the painter
// itself is never scaled, so font sizes stay in points.
#pragma once

#include <QString>

#include <functional>

#include "logic/rows/AddressRow.h"
#include "logic/labels/LabelFonts.h"
#include "logic/labels/LabelJob.h"
#include "logic/labels/LabelSettings.h"

class QPainter;
class QPagedPaintDevice;

namespace labels {

struct RenderResult {
    int pages = 0;
    int labels = 0;  // labels filled, blank ones at the end of the data included
    int drawn = 0;   // labels filled from a data row
};

// Everything a job needs besides the rows.
struct LabelRun {
    LabelJob job;
    PrintSettings settings;
    LabelFonts fonts;
};

// Draws the whole job on `painter`, which is active on a device of A4 pages with no margins of its
// own; `newPage` starts the next page and returns false when the device failed. A job without
// any band gives one page with the header and footer only.
RenderResult renderLabels(QPainter &painter, const std::function<bool()> &newPage, const rows::RowSource &list,
                          const LabelRun &run);

// Sets `device` to A4 portrait without margins, paints the job on it and ends the painter.
RenderResult renderLabels(QPagedPaintDevice &device, const rows::RowSource &list, const LabelRun &run);

// Writes the job as a PDF file; false with `error` when the file cannot be written.
bool writeLabelsPdf(const QString &file, const rows::RowSource &list, const LabelRun &run, RenderResult *result,
                    QString *error);

}  // namespace labels
