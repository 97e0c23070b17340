/*
 * Builds and queries per-parent tables over the long sibling chains of a loaded tree. build()
 * clears the map and recurses from each top node through name nodes and placeholders. Each scanned
 * chain with at least kMinChain children gets a Chain, keyed by the parent's address. A look-up
 * hashes the word, binary-searches a table sorted by hash then position, and confirms each hit
 * with nameIs(), so a hash collision costs one compare and never a wrong answer. A false return
 * from next() or first() means the chain has no table, and the caller walks it instead.
 */
#include "HaChildIndex.h"

#include <algorithm>

#include "TextPool.h"

namespace format = kestrion::zipdb_format;

// A match needs the name to equal the whole word and to end right after it: "가나" matches a name of
// exactly those two units but not "가나다". The first-unit test rejects most names before the full
// compare. An empty word matches only an empty name, and a word of kNameUnits units or more never
// matches.
bool CHaChildIndex::nameIs(const __AddressNode *node, std::u16string_view word) {
    const size_t n = word.size();
    if (n >= format::kNameUnits || (n > 0 && node->name()[0] != word[0])) return false;
    return node->name()[n] == u'\0' && std::char_traits<char16_t>::compare(node->name(), word.data(), n) == 0;
}

size_t CHaChildIndex::bytesHeld() const {
    // Each map entry: the key, the chain's three vectors and the map's own node and bucket.
    size_t bytes = chains_.bucket_count() * sizeof(void *);
    for (const auto &[parent, chain] : chains_)
        bytes += sizeof(parent) + sizeof(chain) + 2 * sizeof(void *) +
                 (chain.names.capacity() + chain.others.capacity()) * sizeof(NameSlot) +
                 chain.placeholders.capacity() * sizeof(PlaceholderSlot);
    return bytes;
}

void CHaChildIndex::build(const AddressNodeArray &tops) {
    chains_.clear();
    for (__AddressNode *top : tops) indexBelow(top, true);
}

// `scanned`: a walk may scan the children of `parent`.
void CHaChildIndex::indexBelow(__AddressNode *parent, bool scanned) {
    size_t length = 0;
    // Counting first lets a short chain skip the table while its children are still recursed into
    // below.
    for (const __AddressNode *c = parent->firstChild(); c; c = c->nextSibling()) ++length;
    if (scanned && length >= kMinChain) {
        Chain chain;
        uint32_t pos = 0;
        for (__AddressNode *c = parent->firstChild(); c; c = c->nextSibling(), ++pos) {
            // Children are visited in chain order, so placeholders come out sorted by position
            // with no sort. A placeholder of kind kNodeName also goes into names.
            if (isPlaceholder(c)) chain.placeholders.push_back({pos, c});
            const uint32_t hash = kestrion::TextPool::hashOf(c->nameView());
            (c->kindFlags() == kNodeName ? chain.names : chain.others).push_back({hash, pos, c});
        }
        const auto byHashThenPos = [](const NameSlot &a, const NameSlot &b) {
            return a.hash != b.hash ? a.hash < b.hash : a.pos < b.pos;
        };
        // Sorting by hash and then by position keeps equal-hash slots in chain order, so the first
        // match at or after a position is the earliest one.
        std::sort(chain.names.begin(), chain.names.end(), byHashThenPos);
        std::sort(chain.others.begin(), chain.others.end(), byHashThenPos);
        chains_.emplace(parent, std::move(chain));
    }
    for (__AddressNode *c = parent->firstChild(); c; c = c->nextSibling()) {
        const bool placeholder = isPlaceholder(c);
        // Only name nodes and placeholders lead further down a walk; the children of other kinds
        // are never indexed.
        if (c->kindFlags() != kNodeName && !placeholder) continue;
        // A name node's chain counts as scanned only when it starts with a name node; a
        // placeholder's chain always counts.
        const bool childScanned = placeholder || (c->firstChild() && c->firstChild()->kindFlags() == kNodeName);
        indexBelow(c, childScanned);
    }
}

const CHaChildIndex::Chain *CHaChildIndex::chainOf(const __AddressNode *parent, std::u16string_view word) const {
    // The stored names end at their first NUL; a word holding one is left to the walk.
    if (!parent || word.find(u'\0') != std::u16string_view::npos) return nullptr;
    const auto it = chains_.find(parent);
    return it == chains_.end() ? nullptr : &it->second;
}

std::vector<CHaChildIndex::NameSlot>::const_iterator CHaChildIndex::firstNamed(const std::vector<NameSlot> &slots,
                                                                               uint32_t hash, uint32_t pos,
                                                                               std::u16string_view word) {
    // Lands on the first slot with this hash at or after pos, then steps over other names that
    // share the hash. Example: for hash 7, pos 3 and slots (7,1),(7,4),(7,9), it starts at (7,4)
    // and moves to (7,9) if that name differs.
    auto n = std::lower_bound(slots.begin(), slots.end(), std::pair{hash, pos},
                              [](const NameSlot &s, const std::pair<uint32_t, uint32_t> &key) {
                                  return s.hash != key.first ? s.hash < key.first : s.pos < key.second;
                              });
    for (; n != slots.end() && n->hash == hash; ++n)
        if (nameIs(n->node, word)) return n;
    return slots.end();
}

bool CHaChildIndex::next(ChildCursor from, std::u16string_view word, ChildCursor *found) const {
    const Chain *chain = from.node ? chainOf(from.node->parent(), word) : nullptr;
    if (!chain) return false;
    ChildCursor best{nullptr, 0};
    const auto ph = std::lower_bound(chain->placeholders.begin(), chain->placeholders.end(), from.pos,
                                     [](const PlaceholderSlot &s, uint32_t pos) { return s.pos < pos; });
    if (ph != chain->placeholders.end()) best = {ph->node, ph->pos};
    const auto n = firstNamed(chain->names, kestrion::TextPool::hashOf(word), from.pos, word);
    // The nearer of the two wins: from.pos 3, a placeholder at 5 and the word at 4 give position
    // 4.
    if (n != chain->names.end() && (!best.node || n->pos < best.pos)) best = {n->node, n->pos};
    *found = best;
    return true;
}

bool CHaChildIndex::first(const __AddressNode *parent, std::u16string_view word, __AddressNode **found) const {
    const Chain *chain = chainOf(parent, word);
    if (!chain) return false;
    const uint32_t h = kestrion::TextPool::hashOf(word);
    // Both tables are searched from position 0 and the earlier hit is kept, because a name node
    // and another kind can share a name.
    const auto n = firstNamed(chain->names, h, 0, word), o = firstNamed(chain->others, h, 0, word);
    const bool haveN = n != chain->names.end(), haveO = o != chain->others.end();
    *found = haveN && (!haveO || n->pos < o->pos) ? n->node : haveO ? o->node : nullptr;
    return true;
}
