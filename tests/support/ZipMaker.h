// Real zip archives for the update tests, written with minizip: any stored name, DOS or Unix
// attributes, DOS time, "UT" extra fields, the UTF-8 name flag, and large generated entries.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace updatefx {

constexpr unsigned kMadeOnDos = 0;
constexpr unsigned kMadeOnUnix = 3u << 8 | 30;

struct ZipEntry {
    std::string name;  // stored as given
    std::string data;
    unsigned versionMadeBy = kMadeOnDos;
    std::uint32_t externalAttributes = 0x20;  // DOS archive bit
    int year = 2024, month = 5, day = 17, hour = 10, minute = 30, second = 0;  // DOS time, local
    std::string extra;  // written to both the local and the central header
    bool utf8Name = false;
    bool stored = false;  // written as it is instead of deflated
    // Generates the data instead of `data` when set: called until it returns an empty piece.
    std::function<std::string()> generate;
};

ZipEntry unixEntry(std::string name, std::string data, std::uint32_t mode);
// An "UT" extra field with the given flags and times (modification, access, creation in order).
std::string extendedTimestamp(unsigned flags, const std::vector<std::uint32_t> &times);

// Writes the archive; false when minizip failed.
bool makeZip(const std::string &path, const std::vector<ZipEntry> &entries);

}  // namespace updatefx
