/*
 * Holds the nine label layouts as one constant table, in the order the set-up window's layout
 * index counts them. Any index is clamped to 0..8 before it is looked up, so each call returns a
 * reference to a real table entry.
 */
#include "logic/labels/LabelLayouts.h"

#include <algorithm>

namespace labels {
namespace {

// A negative right margin, which pageGeometry reads as "the same as the left margin". Every layout
// but the first uses it, so their right margin follows the LEFT setting.
constexpr double kRightAsLeft = -1.0;

// name, item, per sheet, per band, data columns, right margin, band, header, footer, lefts,
// width, address top / height, phone, name, postcode, line, footer text / left,
// name width with a code, code width, name limits with / without a code.
const std::array<LabelLayout, kLayoutCount> kLayouts{{
    {"QuickRep6", "6매용   (1X6)", 6, 1, 8, 5.0, 42.86, 6.61, 5.03, {44.19, 0, 0}, 111.12, 1.85, 22.23,
     24.61, 30.69, 36.51, 5.29, "A4 6매", 3.97, 75.94, 34.93, {21, 18, 15}, {32, 27, 24}},
    {"QuickRep12", "12매용 (2X6)", 12, 2, 8, kRightAsLeft, 44.98, 0, 5.03, {3.97, 103.98, 0}, 91.81, 1.06,
     22.75, 24.08, 30.16, 35.72, 5.29, "A4 12매", 3.97, 63.24, 28.05, {19, 15, 14}, {28, 23, 21}},
    {"QuickRep14", "14매용 (2x7)", 14, 2, 8, kRightAsLeft, 38.10, 2.91, 5.03, {4.23, 104.25, 0}, 90.75, 2.65,
     16.14, 19.31, 25.40, 31.22, 5.29, "A4 14매", 3.97, 62.44, 28.05, {19, 15, 14}, {28, 22, 20}},
    {"QuickRep16", "16매용 (2x8)", 16, 2, 7, kRightAsLeft, 33.87, 1.59, 5.03, {4.23, 104.25, 0}, 91.02, 2.65,
     12.44, 15.35, 20.90, 26.46, 5.29, "A4 16매", 3.97, 62.44, 28.05, {19, 15, 14}, {28, 22, 21}},
    {"QuickRep18", "18매용 (2x9)", 18, 2, 7, kRightAsLeft, 29.90, 1.06, 5.03, {3.97, 103.98, 0}, 92.08, 1.85,
     11.38, 13.76, 18.79, 24.08, 4.76, "A4 18매 (2*9)", 3.97, 63.50, 28.05, {19, 15, 14}, {28, 22, 21}},
    {"QuickRep18x3", "18매용 (3x6)", 18, 3, 7, kRightAsLeft, 44.98, 0, 5.03, {5.56, 70.11, 134.94}, 59.27,
     1.32, 23.02, 24.87, 30.43, 35.98, 5.29, "A4 18매 (3*6)", 6.35, 30.69, 28.05, {9, 7, 7}, {18, 14, 13}},
    {"QuickRep21", "21매용 (3x7)", 21, 3, 7, kRightAsLeft, 38.10, 3.97, 5.03, {5.82, 70.64, 136.26}, 59.27,
     1.85, 17.46, 19.84, 25.40, 30.96, 5.29, "A4 21매", 6.35, 30.69, 28.05, {9, 7, 7}, {18, 14, 13}},
    {"QuickRep24", "24매용 (3x8)", 24, 3, 7, kRightAsLeft, 34.13, 0, 5.29, {3.70, 69.59, 135.73}, 60.06,
     2.65, 14.02, 17.20, 22.23, 27.25, 4.76, "A4 24매", 6.35, 31.75, 28.05, {9, 7, 7}, {18, 15, 14}},
    {"QuickRep27", "27매용 (3x9)", 27, 3, 7, kRightAsLeft, 29.90, 0, 5.03, {5.03, 70.38, 135.20}, 58.47,
     1.85, 11.64, 13.76, 18.79, 23.81, 4.76, "A4 27매", 10.58, 30.16, 28.05, {9, 7, 7}, {18, 14, 13}},
}};

}  // namespace

// std::clamp moves an out-of-range index to the nearest end: -3 gives 0 and 12 gives 8. openSetup
// and saveSetup use this so PAPERTYPE always names one of the nine layouts.
int clampLayoutIndex(int index) { return std::clamp(index, 0, kLayoutCount - 1); }

// The index is clamped before it is cast and looked up, so a stale or corrupt stored index still
// selects a layout in the table.
const LabelLayout &layoutAt(int index) { return kLayouts[static_cast<size_t>(clampLayoutIndex(index))]; }

}  // namespace labels
