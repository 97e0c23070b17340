// Writes .zip archives for the data builder's tests with minizip's own zip writer.
#pragma once

#include <string>
#include <vector>

namespace zipfx {

struct ZipEntry {
    std::string rawName;  // stored as given: CP949 bytes for an archive made on Korean Windows
    std::string bytes;
    bool utf8Flag = false;  // general-purpose flag bit 11: the name is UTF-8
};

// Deflated entries in the order given; a name ending in "/" is a folder entry.
void writeZip(const std::string &path, const std::vector<ZipEntry> &entries);

}  // namespace zipfx
