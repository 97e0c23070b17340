// Reads the source files named on the command line (files, or folders of files) into a
// SourceSet: detects each file's encoding and format, parses its rows and records the rows
// it rejects.
#pragma once

#include <string>
#include <vector>

#include "SourceRecords.h"

namespace zipdb {

// False with `error` (Korean) when a source cannot be read at all: a missing path, a damaged archive,
// a file of unknown format. Malformed rows are not errors: they become notices.
bool readSources(const std::vector<std::string> &paths, SourceSet &out, std::string &error);

// One file (or .zip archive, member by member), already known to exist.
bool readSourceFile(const std::string &path, SourceSet &out, std::string &error);

}  // namespace zipdb
