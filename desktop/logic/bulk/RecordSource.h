// Where a bulk run's records come from: a delimited text file or worksheet 1 of a spreadsheet,
// one record at a time, the heading already dropped when the job skips it.
#pragma once

#include <QString>
#include <memory>

#include "logic/bulk/BulkJob.h"
#include "logic/fileio/Record.h"

namespace bulk {

enum class Encoding { Cp949, Utf8 };

class RecordSource {
public:
    virtual ~RecordSource() = default;
    // The next record (fields[1..20]); false at the end of the input. A blank line of a stream
    // comes as a record without fields and with an empty raw text (isBlankLine).
    virtual bool next(fileio::Record &record) = 0;
    // False when the next record may have to be waited for (a pipe): the caller hands on what it
    // holds first.
    virtual bool moreReady() const { return true; }
    // Why the records ended before the input did (a sheet damaged part-way); empty normally.
    virtual QString damageText() const { return {}; }
    // Sources of text records may hand out each record's text, to be split later by split() on
    // any thread: nextText() then gives what next() would give split, its raw text left empty.
    // Others give false.
    virtual bool nextText(QString &text) {
        Q_UNUSED(text);
        return false;
    }
    virtual void split(const QString &text, fileio::Record &record) const {
        Q_UNUSED(text);
        Q_UNUSED(record);
    }
    virtual bool splitsLater() const { return false; }
};

inline bool isBlankLine(const fileio::Record &record) { return record.raw.isEmpty() && record.fields.isEmpty(); }

struct OpenedSource {
    std::unique_ptr<RecordSource> source;  // null when the input cannot be read
    Encoding encoding = Encoding::Cp949;   // the encoding the result files are written in
    bool utf8Bom = false;                  // the result files start with a UTF-8 byte-order mark
    QString errorText;                     // why there is no source
};

// Opens the job's input. Text inputs keep their encoding in the results (UTF-16 gives UTF-8 with
// a byte-order mark); spreadsheets give CP949. An empty or binary text is refused (InputCheck.h).
OpenedSource openSource(const BulkJob &job);

}  // namespace bulk
