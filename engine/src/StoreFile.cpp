/*
 * Implements the reader and writer of a store file. The reader opens the file only when the
 * library's existence check finds it, sizes one buffer to the file (capped at kMaxBuffer) and
 * refills that buffer with fread whenever read() has used it up. The writer deletes any earlier
 * file, opens a new one and writes through CHgUtil::writeAll.
 */
#include "StoreFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "GlobalLib.h"

namespace kestrion {

StoreFileReader::StoreFileReader(const std::string &path) {
    if (!globalLib().util().fileExists(path)) return;
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) return;
    struct stat st {};
    const bool sized = ::fstat(fileno(file_), &st) == 0 && S_ISREG(st.st_mode);
    if (sized) fileSize_ = static_cast<size_t>(st.st_size);
    // A file that is not a regular one tells no size: it gets the whole buffer.
    capacity_ = sized ? std::min(static_cast<size_t>(st.st_size), kMaxBuffer) : kMaxBuffer;
    // A regular file of size 0 gets no buffer, so read() fails at once instead of calling fread
    // with a capacity of 0.
    if (capacity_ > 0) buffer_ = std::make_unique_for_overwrite<unsigned char[]>(capacity_);
}

StoreFileReader::~StoreFileReader() {
    if (file_) std::fclose(file_);
}

bool StoreFileReader::read(void *dest, size_t size) {
    auto *out = static_cast<unsigned char *>(dest);
    while (size > 0) {
        // Refills only once every buffered byte is copied, so a request can span refills: with a
        // capacity of 4, a request of 10 bytes takes 4, 4 and 2.
        if (pos_ == end_) {
            if (!buffer_) return false;
            pos_ = 0;
            end_ = std::fread(buffer_.get(), 1, capacity_, file_);
            // A short read returns false even though bytes copied before it stay in dest.
            if (end_ == 0) return false;
        }
        const size_t n = std::min(end_ - pos_, size);
        std::memcpy(out, buffer_.get() + pos_, n);
        pos_ += n;
        out += n;
        size -= n;
    }
    return true;
}

StoreFileWriter::StoreFileWriter(const std::string &path) {
    globalLib().util().fileDelete(path);
    file_ = std::fopen(path.c_str(), "wb");
}

StoreFileWriter::~StoreFileWriter() { close(); }

bool StoreFileWriter::write(const void *data, size_t size) {
    if (!file_) return false;
    return CHgUtil::writeAll(file_, data, static_cast<int64_t>(size)) == static_cast<int64_t>(size);
}

bool StoreFileWriter::close() {
    if (!file_) return false;
    // Clearing file_ keeps the destructor's close() from closing twice and makes a second close()
    // return false.
    const bool ok = std::fclose(file_) == 0;
    file_ = nullptr;
    return ok;
}

}  // namespace kestrion
