// Cell values as text, the way a spreadsheet shows them in a General column: integers without
// a decimal point, at most 15 significant digits, dates as "YYYY-MM-DD".
#pragma once

#include <QString>

namespace fileio {

// A number in General form: "1234", "0.1", "1.5E+20".
QString numberText(double value);

// How a number format shows a value.
enum class NumberStyle {
    General,
    Date,      // date only: "YYYY-MM-DD"
    DateTime,  // "YYYY-MM-DD hh:mm:ss"
    Time,      // "hh:mm:ss"
    ZeroPad,   // a format of n zeros ("00000"): the integer padded to n digits
};

struct NumberFormat {
    NumberStyle style = NumberStyle::General;
    int width = 0;  // ZeroPad digits
};

// The style of a format: built-in id `id`, or the custom `code` when not empty.
NumberFormat classifyNumberFormat(int id, const QString &code);

// `value` shown with `format`; `date1904` selects the 1904 date system.
QString formatNumber(double value, const NumberFormat &format, bool date1904);

}  // namespace fileio
