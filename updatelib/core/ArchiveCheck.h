// Whether a downloaded zip archive arrived whole: every entry inflates and matches its CRC.
#pragma once

#include <string>

namespace telvora {

// True when `path` names a zip archive by its extension (".zip", any case).
bool isZipName(const std::string &path);

// Reads every entry of the archive at `path` through; false when it cannot be opened or an
// entry fails to inflate or its CRC does not match.
bool archiveIntact(const std::string &path);

}  // namespace telvora
