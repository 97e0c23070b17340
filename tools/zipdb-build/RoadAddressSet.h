// Completes the rows of the road-address service's set (도로명주소 한글) once every source is read.
#pragma once

#include "SourceRecords.h"

namespace zipdb {

// A building that the postal rows list as well (same road path, underground flag and number)
// keeps its postal row: that row carries the English and bulk-delivery names this set lacks, and
// one row per building keeps the trees and the database free of doubles. Each further lot then
// becomes a lot entry of its building: a copy of the building's row with the lot replaced,
// appended after every other row so the buildings' own entries come first. A further lot whose
// management number names no building is rejected.
void joinRoadAddressSet(SourceSet &sources);

}  // namespace zipdb
