// Records of a delimited address-list text file, one line each, fields 1..20 by the load rule.
#pragma once

#include "logic/fileio/Record.h"
#include "logic/fileio/TextLineReader.h"

namespace fileio {

class DelimitedTextReader : public RecordReader {
public:
    explicit DelimitedTextReader(QChar delimiter) : delimiter_(delimiter) {}
    // False when the file cannot be opened.
    bool open(const QString &path) { return lines_.open(path); }
    // Drops one line (a heading); false when there was none.
    bool skipLine();
    bool nextRecord(Record &record) override;
    TextEncoding encoding() const { return lines_.encoding(); }

private:
    QChar delimiter_;
    TextLineReader lines_;
};

}  // namespace fileio
