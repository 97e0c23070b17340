// The texts of one label, from one address row: postcode formatting, the phone choice, the name
// line with its honorific and character limit, and the address paragraph.
#pragma once

#include <QString>

#include "logic/rows/AddressRow.h"
#include "logic/labels/LabelLayouts.h"

namespace labels {

// Which postcode column is printed: 1 = 우편번호 (assigned), 2 = 원본우편번호 (as imported).
enum class ZipMode { Assigned = 1, Original = 2 };

// The stored ZIPMODE text as a mode; anything but "2" is the assigned postcode.
ZipMode zipModeFrom(const QString &stored);

// The address-row column a mode prints: 우편번호 or 원본우편번호.
int postcodeColumn(ZipMode mode);

// Blanks and "-" removed; in the original mode a value of six or more characters prints as
// "1 2 3 - 4 5 6" (characters past the sixth dropped); two to five characters print spaced out
// ("1 2 3 4 5"); anything else prints as it is.
QString formatPostcode(const QString &cell, ZipMode mode);

// 전화2 when it holds anything but blanks, else 전화1.
QString phoneText(const QString &phone1, const QString &phone2);

// Recipient, a blank and the honorific, trimmed and cut to `limit` characters (a Hangul
// syllable counts as one); empty when the recipient is blank.
QString nameLine(const QString &recipient, const QString &honorific, int limit);

// The name-line limit of `layout` for the 기타 font size in points.
int nameLimit(const LabelLayout &layout, int pointSize, bool hasDeliveryCode);

// 주소1, a blank and 주소2 as one paragraph.
QString addressText(const QString &address1, const QString &address2);

// Everything printed on one label.
struct LabelTexts {
    QString address, phone, name, deliveryCode, postcode;
};

LabelTexts labelTexts(const rows::AddressRow &row, const LabelLayout &layout, const QString &honorific,
                      ZipMode mode, int otherPointSize);

}  // namespace labels
