// The program's own address list read back: a file whose first record is the heading the export
// writes ("순번|우편번호|원본우편번호|주소1|주소2|수취인|전화1|전화2|집배코드", a sheet's first row
// without 순번) is mapped column by column, 우편번호 and 집배코드 included, and the heading skipped.
#pragma once

#include <optional>

#include "logic/base/Notifier.h"
#include "logic/fileio/Import.h"
#include "logic/fileio/Record.h"

namespace fileio {

// How far the file's columns lie from the grid's when `record` is the heading: 1 when it starts
// with 순번 (grid column g in file column g + 1), 0 when it starts with 우편번호; nothing when it
// is not the heading. Empty fields after it are allowed.
std::optional<int> ownHeadingOffset(const Record &record);

// Maps all eight data columns as the heading at `offset` lays them out and skips the heading.
void adoptOwnHeading(ImportSettings &settings, int offset);

// Reads the first record of `settings`' file and adopts the heading when it is the program's
// own; true when it was. Nothing is reported when the file cannot be read (the load reports it).
bool adoptOwnHeading(ImportSettings &settings);

}  // namespace fileio
