// Names of update-archive entries: the cleaning rules, the safety check and the text encoding.
#pragma once

#include <optional>
#include <string>

namespace telvora {

// Repeats until nothing changes: drops a leading drive ("X:"), a leading "\" or "/", and
// everything up to and including the first separator-"..".separator sequence.
std::string cleanEntryName(std::string name);

// The cleaned name as a path below the extraction root, with "/" between its parts; none when
// it would leave the root (a ".." part) or names nothing.
std::optional<std::string> relativeEntryPath(const std::string &cleaned);

// The stored name as UTF-8: names with the UTF-8 flag as they are, others read as CP949.
std::string entryNameToUtf8(const std::string &stored, bool utf8Flag);

}  // namespace telvora
