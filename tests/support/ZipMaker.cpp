/*
 * Builds zip archives for the update tests. Each entry carries its own name, time, attributes,
 * extra field and data. writeEntry turns one entry into one minizip entry, and makeZip opens the
 * archive, writes every entry and closes it, reporting failure by returning false instead of
 * throwing.
 */
#include "ZipMaker.h"

#include <minizip/zip.h>
#include <zlib.h>

namespace updatefx {

ZipEntry unixEntry(std::string name, std::string data, std::uint32_t mode) {
    ZipEntry e;
    e.name = std::move(name);
    e.data = std::move(data);
    e.versionMadeBy = kMadeOnUnix;
    // Unix permission bits go in the upper 16 bits of the external attributes; for example, mode
    // 0644 is stored as 0644 << 16.
    e.externalAttributes = mode << 16;
    return e;
}

std::string extendedTimestamp(unsigned flags, const std::vector<std::uint32_t> &times) {
    std::string field;
    // The data size is one flags byte plus four bytes per time; for example, two times give a size
    // of 9 and a field of 13 bytes.
    const std::size_t size = 1 + 4 * times.size();
    field += static_cast<char>(0x55);
    field += static_cast<char>(0x54);
    field += static_cast<char>(size & 0xff);
    // The size is written little-endian, low byte first, and the times below are written the same
    // way.
    field += static_cast<char>(size >> 8);
    field += static_cast<char>(flags);
    for (const std::uint32_t t : times)
        for (int shift = 0; shift < 32; shift += 8) field += static_cast<char>((t >> shift) & 0xff);
    return field;
}

namespace {

bool writeEntry(zipFile zip, const ZipEntry &e) {
    zip_fileinfo info{};
    info.tmz_date.tm_year = static_cast<uInt>(e.year);
    // tm_mon counts from zero, so May (5) is stored as 4.
    info.tmz_date.tm_mon = static_cast<uInt>(e.month - 1);
    info.tmz_date.tm_mday = static_cast<uInt>(e.day);
    info.tmz_date.tm_hour = static_cast<uInt>(e.hour);
    info.tmz_date.tm_min = static_cast<uInt>(e.minute);
    info.tmz_date.tm_sec = static_cast<uInt>(e.second);
    info.external_fa = e.externalAttributes;
    const void *extra = e.extra.empty() ? nullptr : e.extra.data();
    const auto extraSize = static_cast<uInt>(e.extra.size());
    // The same extra field goes to both the local and the central header; the final 1 asks for
    // zip64 headers for every entry.
    if (zipOpenNewFileInZip4_64(zip, e.name.c_str(), &info, extra, extraSize, extra, extraSize, nullptr,
                                e.stored ? 0 : Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                Z_DEFAULT_STRATEGY, nullptr, 0, e.versionMadeBy, e.utf8Name ? 0x800 : 0, 1) != ZIP_OK)
        return false;
    bool ok = true;
    if (e.generate) {
        // The generator is called again until it returns an empty piece or a write fails.
        for (std::string piece = e.generate(); ok && !piece.empty(); piece = e.generate())
            ok = zipWriteInFileInZip(zip, piece.data(), static_cast<unsigned>(piece.size())) == ZIP_OK;
    } else if (!e.data.empty()) {
        ok = zipWriteInFileInZip(zip, e.data.data(), static_cast<unsigned>(e.data.size())) == ZIP_OK;
    }
    // The entry is closed even after a failed write, so the archive can still be closed.
    return zipCloseFileInZip(zip) == ZIP_OK && ok;
}

}  // namespace

bool makeZip(const std::string &path, const std::vector<ZipEntry> &entries) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return false;
    bool ok = true;
    // writeEntry is placed before && so every entry is still attempted after an earlier one fails.
    for (const ZipEntry &e : entries) ok = writeEntry(zip, e) && ok;
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

}  // namespace updatefx
