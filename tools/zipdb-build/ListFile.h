// A list store's file written record by record as the entries are made, so that a list of
// millions of records is never held in memory. The records are the engine's list records, byte
// for byte as CHaAddrList saves them.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "HaAddrList.h"

namespace zipdb {

class ListFileWriter {
public:
    // Opens (creates or empties) the file; check ok().
    explicit ListFileWriter(const std::string &path);
    ~ListFileWriter();
    ListFileWriter(const ListFileWriter &) = delete;
    ListFileWriter &operator=(const ListFileWriter &) = delete;

    // The text is cut to the record's field; the other values are stored as given.
    void add(std::u16string_view text, int extraCode, int postCode, int numFrom, int numTo, int dongRange,
             int rangeKind, int kindFlags);
    bool ok() const { return file_ && !failed_; }
    size_t records() const { return records_; }
    // Closes the file; false when any write or the close failed.
    bool close();

private:
    std::FILE *file_ = nullptr;
    size_t records_ = 0;
    bool failed_ = false;
};

}  // namespace zipdb
