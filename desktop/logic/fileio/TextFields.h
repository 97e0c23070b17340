// Field rules of delimited address-list lines.
#pragma once

#include <QString>
#include <QStringList>

#include "logic/fileio/Record.h"

namespace fileio {

// A record of a text line holds at most this many fields.
inline constexpr int kMaxTextFields = 20;

// Load rule: fields 1..20, each the trimmed text before the next delimiter; the last field is
// the trimmed rest; text after the 20th delimiter is dropped; missing fields are empty.
Record splitRecord(const QString &line, QChar delimiter);

// Preview rule: like splitRecord, but the rest after the last delimiter is kept untrimmed and
// only the fields present are returned (fieldCount() is the number of filled preview columns).
Record splitPreview(const QString &line, QChar delimiter);

}  // namespace fileio
