// ZipDB/manifest: what a build wrote (each file's name, size and SHA-256), the data date and the
// sources it was built from, so that a program can tell a damaged or truncated data file before
// it costs results. The line format is described in docs/data-format.md.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SourceRecords.h"

namespace zipdb {

inline constexpr const char *kManifestHeader = "kestrion-manifest 1";
inline constexpr const char *kManifestName = "manifest";

// The files a build writes, relative to the output folder, in manifest order.
const std::vector<std::string> &manifestFiles();

// True for a real calendar date written "YYYY-MM-DD".
bool isDataDate(const std::string &text);

// Lower-case hex SHA-256 of a file's content; nullopt when it cannot be read.
std::optional<std::string> sha256OfFile(const std::string &path);

// Writes `dataFolder`/ZipDB/manifest for the files already written under `dataFolder`; `sample`
// marks the bundled sample ("kind sample"), which real builds never carry.
bool writeManifest(const std::string &dataFolder, const std::string &date, bool sample, const SourceSet &sources,
                   std::string &error);

}  // namespace zipdb
