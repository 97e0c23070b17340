// One record of an address-list file: fields 1..N of a text line or a worksheet row.
// Field 0 is always empty, so a column choice of 0 ("없음") yields an empty cell.
#pragma once

#include <QString>
#include <QStringList>

namespace fileio {

struct Record {
    QStringList fields;  // fields[0] is always empty
    QString raw;         // the whole text line; "*" for a worksheet row

    // Field k; the empty text for 0 and for a field the record does not have.
    const QString &field(int k) const {
        static const QString none;
        return k > 0 && k < fields.size() ? fields[k] : none;
    }
    // Number of fields after field 0.
    int fieldCount() const { return fields.isEmpty() ? 0 : int(fields.size()) - 1; }
};

// Reads records one at a time with flat memory, for the workbench import and bulk runs alike.
class RecordReader {
public:
    virtual ~RecordReader() = default;
    // The next record; false at the end of the input (or on a read error, see errorText()).
    virtual bool nextRecord(Record &record) = 0;
    // Why reading stopped early; empty at a normal end.
    virtual QString errorText() const { return {}; }
    // False while no record read so far can hold a byte kept for want of a character (RawBytes.h).
    virtual bool mayHoldRawBytes() const { return false; }
    // After a blank line ended the input early: the records it still holds (blank lines passed
    // over), read to the end; 0 when no blank line ended it.
    virtual qint64 recordsLeftAfterBlank() { return 0; }
};

}  // namespace fileio
