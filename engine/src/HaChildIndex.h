// CHaChildIndex: direct look-up of a child by name for the long sibling chains of a loaded tree.
// A name walk scans a chain for the first child that is either a placeholder ("미구분") or a
// name node (kind kNodeName) called the current word; the index answers that question from a
// sorted table instead of following thousands of scattered siblings. Built once after a load,
// read-only afterwards, so any number of threads may query it.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "HaAddrTree.h"

class CHaChildIndex {
public:
    // Shorter chains are walked: the table would not pay for itself.
    static constexpr size_t kMinChain = 8;

    // Indexes every chain a name walk may scan below the top-level nodes: the children of a
    // top-level node, of a name node whose first child is a name node, and of a placeholder.
    void build(const AddressNodeArray &tops);
    // The first child of `from.node->parent` at or after `from` that is a placeholder or a name
    // node called `word`; node null when there is none. False when the chain is not indexed.
    bool next(ChildCursor from, std::u16string_view word, ChildCursor *found) const;
    // The first child of `parent` called `word`, of any kind (null when none). False when the
    // chain is not indexed.
    bool first(const __AddressNode *parent, std::u16string_view word, __AddressNode **found) const;

    // Memory held by the tables.
    size_t bytesHeld() const;

    static bool nameIs(const __AddressNode *node, std::u16string_view word);
    static bool isPlaceholder(const __AddressNode *node) { return nameIs(node, kPlaceholderName); }

private:
    struct NameSlot {
        uint32_t hash;
        uint32_t pos;
        __AddressNode *node;
    };
    struct PlaceholderSlot {
        uint32_t pos;
        __AddressNode *node;
    };
    struct Chain {
        std::vector<NameSlot> names;                // kind kNodeName, by hash, then position
        std::vector<NameSlot> others;               // every other kind, the same order
        std::vector<PlaceholderSlot> placeholders;  // by position
    };

    void indexBelow(__AddressNode *parent, bool scanned);
    const Chain *chainOf(const __AddressNode *parent, std::u16string_view word) const;
    // The first slot at or after `pos` whose node is called `word`, or end.
    static std::vector<NameSlot>::const_iterator firstNamed(const std::vector<NameSlot> &slots, uint32_t hash,
                                                            uint32_t pos, std::u16string_view word);

    std::unordered_map<const __AddressNode *, Chain> chains_;
};
