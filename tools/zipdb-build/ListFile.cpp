/*
 * Wraps one stdio file with a 1 MiB buffer. Each add writes one fixed-size record, and a failure
 * is remembered until close reports it.
 */
#include "ListFile.h"

#include <cstring>

namespace zipdb {

namespace {

constexpr size_t kBufferBytes = 1 << 20;

}  // namespace

ListFileWriter::ListFileWriter(const std::string &path) : file_(std::fopen(path.c_str(), "wb")) {
    if (file_) std::setvbuf(file_, nullptr, _IOFBF, kBufferBytes);
}

ListFileWriter::~ListFileWriter() {
    if (file_) std::fclose(file_);
}

void ListFileWriter::add(std::u16string_view text, int extraCode, int postCode, int numFrom, int numTo, int dongRange,
                         int rangeKind, int kindFlags) {
    if (!ok()) return;
    __AddressListRecord record;
    // Zeroing first makes the unused text units and any padding the same bytes on every build.
    std::memset(&record, 0, sizeof record);
    kestrion::fieldCopy(record.text, kestrion::zipdb_format::kListTextUnits, text);
    setListNumbers(record, extraCode, postCode, numFrom, numTo, dongRange, rangeKind, kindFlags);
    // After a failed write ok() is false, so later adds return before counting.
    if (std::fwrite(&record, sizeof record, 1, file_) != 1) failed_ = true;
    ++records_;
}

bool ListFileWriter::close() {
    if (!file_) return false;
    const bool closed = std::fclose(file_) == 0;
    // Cleared so the destructor does not close again; a second close returns false.
    file_ = nullptr;
    return closed && !failed_;
}

}  // namespace zipdb
