#include "logic/fileio/DelimitedTextReader.h"

#include "logic/fileio/TextFields.h"

namespace fileio {

bool DelimitedTextReader::skipLine() {
    QString line;
    return lines_.nextLine(line);
}

bool DelimitedTextReader::nextRecord(Record &record) {
    QString line;
    if (!lines_.nextLine(line)) return false;
    record = splitRecord(line, delimiter_);
    return true;
}

}  // namespace fileio
