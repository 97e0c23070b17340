// Reading the members of a .zip source, as the public files are published.
#pragma once

#include <functional>
#include <string>

namespace zipdb {

// Member names as UTF-8: the archive's UTF-8 flag (bit 11) decides; without it the name is
// CP949, as archives made on Korean Windows store it.
std::string decodeMemberName(const std::string &raw, bool utf8Flag);

// Calls `read(memberName, bytes)` for every file member, in name order so that one archive
// always builds the same files. False with `error` (Korean) when the archive or a member is
// damaged, or when `read` returns false (its own error is kept).
bool forEachZipMember(const std::string &path,
                      const std::function<bool(const std::string &, std::string &&, std::string &)> &read,
                      std::string &error);

}  // namespace zipdb
