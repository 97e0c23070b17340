// Field rules of delimited address-list records. A field whose first character other than a
// blank is a double quote is read as spreadsheet programs write it: up to the closing quote the
// delimiter and line breaks are text and "" is one quote, the text kept as it is. That holds
// only when the closing quote is followed by the delimiter or the end of the record (blanks
// aside); otherwise the field is plain text, its quotes included.
#pragma once

#include <QString>
#include <QStringList>

#include "logic/fileio/Record.h"

namespace fileio {

// A record of a text line holds at most this many fields.
inline constexpr int kMaxTextFields = 20;

// Load rule: fields 1..20, each the trimmed text before the next delimiter (a quoted field its
// text); the last field is the trimmed rest; text after the 20th delimiter is dropped; missing
// fields are empty. `text` is one record (several lines when a quoted field holds line breaks).
Record splitRecord(const QString &text, QChar delimiter);
// The same fields into `record` (its lists reused), `raw` left empty: for a caller that keeps the
// text itself.
void splitFields(QStringView text, QChar delimiter, Record &record);

// Preview rule: like splitRecord, but the rest after the last delimiter is kept untrimmed and
// only the fields present are returned (fieldCount() is the number of filled preview columns).
Record splitPreview(const QString &text, QChar delimiter);

// Whether the lines read so far make a whole record.
enum class RecordEnd {
    Whole,      // every quoted field is closed
    OpenQuote,  // a quoted field goes on past the last line: the next line belongs to it
    NotQuoted,  // a line break lies outside any quoted field: the first line is a record alone
};
RecordEnd recordEnd(QStringView text, QChar delimiter);

// Text of a field as the writers quote it: in quotes, each quote doubled.
QString quoted(const QString &cell);

}  // namespace fileio
