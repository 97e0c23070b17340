// The data date of a build: taken from the sources themselves, never from the copy date of the
// files on disk.
#pragma once

#include <string>

#include "SourceRecords.h"

namespace zipdb {

enum class DateOrigin { Option, FileName, EffectiveDate, BuildDay };

struct DataDate {
    std::string date;  // "YYYY-MM-DD"
    DateOrigin origin = DateOrigin::BuildDay;
};

// "YYYY-MM-DD" of the last date written in a file name, as eight digits (20261201) or as a
// year and month (202612, the first of the month), standing alone between non-digits; empty
// when the name holds none.
std::string dateInFileName(const std::string &name);

// The newest of the dates in the source file names and of the road-address set's effective
// dates (효력발생일); `today` ("YYYY-MM-DD") when the sources carry no date.
DataDate sourcesDataDate(const SourceSet &sources, const std::string &today);

// Today's date (UTC), "YYYY-MM-DD".
std::string todayUtc();

// How the report names where the date came from (Korean).
const char *dateOriginText(DateOrigin origin);

}  // namespace zipdb
