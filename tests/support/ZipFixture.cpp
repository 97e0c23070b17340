/*
 * Writes a test archive entry by entry with minizip and throws at the first entry that fails.
 */
#include "ZipFixture.h"

#include <zip.h>
#include <zlib.h>

#include <stdexcept>

namespace zipfx {

void writeZip(const std::string &path, const std::vector<ZipEntry> &entries) {
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zf) throw std::runtime_error("cannot create " + path);
    for (const ZipEntry &e : entries) {
        zip_fileinfo info{};
        // Raw deflate (-MAX_WBITS) with no extra field, no comment and no zip64; 0x800 sets bit 11
        // when utf8Flag is set.
        int rc = zipOpenNewFileInZip4_64(zf, e.rawName.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                         Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                         nullptr, 0, 0, e.utf8Flag ? 0x800 : 0, 0);
        // Empty bytes skip the write call, so folder entries and empty files get no data.
        if (rc == ZIP_OK && !e.bytes.empty())
            rc = zipWriteInFileInZip(zf, e.bytes.data(), static_cast<unsigned>(e.bytes.size()));
        if (rc == ZIP_OK) rc = zipCloseFileInZip(zf);
        if (rc != ZIP_OK) {
            // The archive is closed before the throw, so the file is not left open.
            zipClose(zf, nullptr);
            throw std::runtime_error("cannot write " + e.rawName + " into " + path);
        }
    }
    zipClose(zf, nullptr);
}

}  // namespace zipfx
