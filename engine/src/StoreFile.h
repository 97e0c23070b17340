// A store's data file for a load or a save: the open, buffered read, write and close steps that
// the trees, the lists and the two maps share.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

namespace kestrion {

// Copies the numbers a tree node and a list entry share between a file record and its form in
// memory, either way; the name or text is pooled by the caller.
template <class From, class To>
void copyRecordNumbers(const From &from, To &to) {
    to.postCode = from.postCode;
    to.extraCode = from.extraCode;
    to.numFrom = from.numFrom;
    to.numTo = from.numTo;
    to.dongRange = from.dongRange;
    to.buildingKey = from.buildingKey;
    to.rangeKind = from.rangeKind;
    to.kindFlags = from.kindFlags;
}

// A store's file opened for a load. Records are copied out of one buffer of at most 1 MiB,
// sized to the file and never cleared, so a load costs a system call per buffer rather than
// per record, and a small file costs a small buffer.
class StoreFileReader {
public:
    static constexpr size_t kMaxBuffer = size_t{1} << 20;

    // Opens `path` when it exists; opened() tells whether it can be read.
    explicit StoreFileReader(const std::string &path);
    ~StoreFileReader();
    StoreFileReader(const StoreFileReader &) = delete;
    StoreFileReader &operator=(const StoreFileReader &) = delete;

    bool opened() const { return file_ != nullptr; }
    // The file's size in bytes; 0 when it is not a regular file.
    size_t fileSize() const { return fileSize_; }
    // Copies exactly `size` bytes; false on a short read (the normal end of the file).
    bool read(void *dest, size_t size);

private:
    FILE *file_ = nullptr;
    std::unique_ptr<unsigned char[]> buffer_;
    size_t capacity_ = 0;
    size_t fileSize_ = 0;
    size_t pos_ = 0;
    size_t end_ = 0;
};

// A store's file written anew for a save: an existing file is deleted first.
class StoreFileWriter {
public:
    explicit StoreFileWriter(const std::string &path);
    ~StoreFileWriter();
    StoreFileWriter(const StoreFileWriter &) = delete;
    StoreFileWriter &operator=(const StoreFileWriter &) = delete;

    bool opened() const { return file_ != nullptr; }
    // Writes all `size` bytes; false on a short write or when the file is not open.
    bool write(const void *data, size_t size);
    // Closes the file; false when it was never open or the close failed.
    bool close();

private:
    FILE *file_ = nullptr;
};

}  // namespace kestrion
