// The record count of an address-list text file, as the import dialog and bulk mode show it:
// the records up to the first blank line and those after it.
#pragma once

#include <QChar>
#include <QString>

#include "logic/fileio/DelimitedTextReader.h"

namespace fileio {

struct TextCount {
    bool opened = false;
    qint64 records = 0;        // records up to the first blank line
    qint64 afterBlank = 0;     // records after it, blank lines passed over
    bool byDelimiter = false;  // the count depends on the delimiter: count again when it changes

    qint64 total(BlankLines blanks) const { return blanks == BlankLines::Skip ? records + afterBlank : records; }
};

// Counts the records of `path` split by `delimiter`. A file without a double quote is counted
// by its line breaks alone, as fast as the disk; one with quotes (or in UTF-16) is read record
// by record, since a quoted field may hold line breaks.
TextCount countTextRecords(const QString &path, QChar delimiter);

}  // namespace fileio
