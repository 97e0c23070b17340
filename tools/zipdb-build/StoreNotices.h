// The notices of building the stores. The stores are built in passes (the road tree's, then
// the lot tree's), each in row order; every notice carries its place in one pass over the rows
// that built every store at once, and comes out in that order.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "GlobalLib.h"
#include "SourceRecords.h"

namespace zipdb {

class StoreNotices {
public:
    // Stages of that single pass: the place paths and entries, the building groups, the code map.
    enum Stage : unsigned { Places = 0, Groups = 1, Codes = 2 };

    // The place of a notice: its stage, the row's index in the stage (the rows of the source
    // lists one after the other) and the step within the row.
    static uint64_t at(Stage stage, size_t row, unsigned step) {
        return uint64_t{stage} << 56 | uint64_t{row} << 8 | step;
    }

    // A pass goes through its rows in order: the places of its notices only grow.
    void startPass() { warned_.clear(); }
    void add(uint64_t at, Notice notice);
    // A warning for each name of the path that a node cannot hold whole, once per name.
    void checkNodeNames(uint64_t at, const CStringArrayW &names, const SourceRef &ref);
    // Appends every notice to `notices` in order; a name is warned about where it comes first.
    void moveTo(std::vector<Notice> &notices);

private:
    struct Entry {
        uint64_t at;
        Notice notice;
        std::u16string name;  // the cut name of a name warning
    };
    std::vector<Entry> entries_;
    std::set<std::u16string> warned_;  // names warned about in the current pass
};

}  // namespace zipdb
