// The nine A4 label sheet layouts as one table of millimetre geometry. Label lefts are measured
// from the left page margin, element tops from the top of the label band.
#pragma once

#include <QString>

#include <array>

namespace labels {

inline constexpr double kPageWidthMm = 210.0;
inline constexpr double kPageHeightMm = 297.0;
inline constexpr double kBottomMarginMm = 5.0;
inline constexpr double kFooterTextTopMm = 1.32;  // footer text below the footer band's top

// Name-line character limits by the 기타 font size: 8-9 pt, 10 pt, 11-12 pt.
using NameLimits = std::array<int, 3>;

struct LabelLayout {
    const char *name;        // QuickRep6 ...
    const char *itemText;    // the set-up window's item text
    int perSheet;            // labels per sheet
    int perBand;             // labels per band (1 to 3)
    int dataColumns;         // columns 1..dataColumns decide the last data row (8 or 7)
    double rightMarginMm;    // < 0: the right margin equals the left margin
    double bandHeight;
    double headerHeight;     // 0: no header band
    double footerHeight;
    std::array<double, 3> lefts;  // label lefts; only the first perBand count
    double labelWidth;
    double addressTop, addressHeight;
    double phoneTop;
    double nameTop;          // name line and delivery code
    double postcodeTop;
    double lineHeight;       // height of the phone, name, code and postcode lines
    const char *footerText;
    double footerTextLeft;
    double nameWidthWithCode;
    double codeWidth;
    NameLimits nameLimitWithCode;
    NameLimits nameLimitWithoutCode;

    int rowsPerSheet() const { return perSheet / perBand; }
    QString footer() const { return QString::fromUtf8(footerText); }
};

inline constexpr int kLayoutCount = 9;

// Layout 0..8. An index below 0 gives the first layout, one above 8 the last.
const LabelLayout &layoutAt(int index);
int clampLayoutIndex(int index);

}  // namespace labels
