// The check of the English names a source set brings: English address lines are only as full as
// these names, so rows without them are counted and reported.
#pragma once

#include <ostream>

#include "SourceRecords.h"

namespace zipdb {

// Counts the building and range rows without an English road name and those without an English
// province name; when there are any, one warning with the counts goes to `err`.
void warnMissingEnglish(const SourceSet &sources, std::ostream &err);

}  // namespace zipdb
