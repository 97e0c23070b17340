// Reads the source files named on the command line (files, or folders of files) into a
// SourceSet: detects each file's encoding and format, parses its rows and records the rows
// it rejects.
#pragma once

#include <string>
#include <vector>

#include "SourceRecords.h"

namespace zipdb {

// False with `error` (Korean) when a source cannot be read at all: a missing path, a damaged archive,
// a file of unknown format named on its own (one inside a folder is skipped with a warning). Malformed rows are not errors: they become notices.
bool readSources(const std::vector<std::string> &paths, SourceSet &out, std::string &error);

// One file (or .zip archive, member by member), already known to exist. With `skipUnknown` a
// file (or member) of no recognised format is listed in `out.skippedFiles` instead of failing.
bool readSourceFile(const std::string &path, SourceSet &out, std::string &error, bool skipUnknown = false);

// The formats a source may have, for the message about a skipped file.
inline constexpr const char *kRecognisedFormats =
    "도로명주소 우편번호 DB(26열), 도로명주소 한글(24열)과 관련지번(14열), 도로명 범위(15열), 지번 범위(14열), "
    "사서함(10열), 집배코드(머리글 우편번호|집배코드); .txt 파일 또는 .zip 압축 파일";

}  // namespace zipdb
