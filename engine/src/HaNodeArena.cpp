/*
 * Places address nodes and their names in one reserved, aligned span of address space. Fixed-size
 * node slots start at offset 0, and NUL-terminated UTF-16 names start at kNameRegion; both are
 * committed in growing steps as they fill. Names are shared through an open-addressed table until
 * freezeNames() drops it; after that, every name is stored anew. beginLoad() and endLoad() bracket
 * a bulk load: a helper thread faults pages in a little ahead of newNode(), and the surplus is
 * returned afterwards. NodeExtras keeps rare fields sorted by node index, and ChildLookup finds a
 * child by parent and name, or a parent's last child, for the building operations.
 */
#include "HaNodeArena.h"

#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>


namespace {

// The first commit is one huge page. Each later step doubles the committed size but adds no more
// than kMaxCommitStep.
constexpr size_t kFirstCommit = size_t{2} << 20;  // one huge page
constexpr size_t kMaxCommitStep = size_t{32} << 20;
constexpr size_t kHugePage = size_t{2} << 20;
// The table size stays a power of two, so a mask picks the slot.
constexpr size_t kFirstNameSlots = 1024;

}  // namespace

// ---- rare fields --------------------------------------------------------------------------

const NodeExtra *NodeExtras::find(uint32_t node) const {
    // items_ is sorted by node index, so a binary search finds the entry or shows that there is
    // none.
    const auto it =
        std::lower_bound(items_.begin(), items_.end(), node, [](const NodeExtra &e, uint32_t n) { return e.node < n; });
    return it != items_.end() && it->node == node ? &*it : nullptr;
}

NodeExtra &NodeExtras::obtain(uint32_t node) {
    // When extras arrive in node order, the entry is appended. An earlier index is inserted in
    // place to keep the order, and an existing entry is returned as it is.
    if (items_.empty() || items_.back().node < node) return items_.emplace_back(NodeExtra{node, 0, 0, 0, 0, nullptr});
    const auto it =
        std::lower_bound(items_.begin(), items_.end(), node, [](const NodeExtra &e, uint32_t n) { return e.node < n; });
    if (it != items_.end() && it->node == node) return *it;
    return *items_.insert(it, NodeExtra{node, 0, 0, 0, 0, nullptr});
}

void NodeExtras::clear() { kestrion::HugeVector<NodeExtra>().swap(items_); }

// ---- arena --------------------------------------------------------------------------------

NodeArena::~NodeArena() {
    // The helper thread is joined before the mapping it writes to is unmapped.
    endLoad();
    if (base_) munmap(base_, __AddressNode::kArenaBytes);
}

void NodeArena::beginLoad(size_t nodes) {
    endLoad();
    if (!base_ && !reserve()) return;
    // Slot 0 holds the header, so even in an empty arena the first node starts one slot in.
    const size_t from = std::max<size_t>(nodesUsed_, 1) * sizeof(__AddressNode);
    const size_t bytes = std::min(nodes, kMaxNodes) * sizeof(__AddressNode);
    // Loads smaller than kPrefaultMin bytes get no helper thread.
    if (bytes < kPrefaultMin) return;
    // Committed up front in one step; what the helper does not touch costs no memory.
    if (!commit(0, nodesCommitted_, from + bytes, __AddressNode::kNameRegion)) return;
    // The helper reads this count only to pace itself.
    nodesPublished_.store(nodesUsed_, std::memory_order_relaxed);
    prefaultStop_.store(false, std::memory_order_relaxed);
    const size_t to = from + bytes;
    try {
        prefaulter_ = std::thread([this, from, to] { prefault(from, to); });
    } catch (...) {
        // No helper: newNode() faults the pages in itself.
    }
}

// Runs on the helper: faults in [from, to) of the node region in steps, at most kPrefaultAhead
// beyond the last node placed, and records how far it got.
void NodeArena::prefault(size_t from, size_t to) {
    // Starts at the huge-page boundary at or below from, so a partly used first page is populated
    // whole.
    size_t done = from & ~(kHugePage - 1);
    while (done < to && !prefaultStop_.load(std::memory_order_relaxed)) {
        const size_t placed = nodesPublished_.load(std::memory_order_relaxed) * sizeof(__AddressNode);
        // Stays at most kPrefaultAhead bytes past the last placed node, polling every millisecond.
        if (done >= placed + kPrefaultAhead) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        const size_t step = std::min(kPrefaultStep, to - done);
#ifdef MADV_POPULATE_WRITE
        // If the call fails or the flag is missing, the helper stops, and newNode() takes the page
        // faults itself.
        if (madvise(base_ + done, step, MADV_POPULATE_WRITE) != 0) break;
#else
        break;
#endif
        done += step;
    }
    // endLoad() reads this value only after join(), which orders this write before that read.
    prefaulted_ = done;
}

void NodeArena::endLoad() {
    if (!prefaulter_.joinable()) return;
    prefaultStop_.store(true, std::memory_order_relaxed);
    prefaulter_.join();
    // Pages faulted in beyond the last node go back; they read as zero if used later.
    const size_t used = (nodesUsed_ * sizeof(__AddressNode) + kHugePage - 1) & ~(kHugePage - 1);
    if (prefaulted_ > used) madvise(base_ + used, prefaulted_ - used, MADV_DONTNEED);
    prefaulted_ = 0;
}

// Reserves twice the arena's size and keeps the part aligned to it.
bool NodeArena::reserve() {
    constexpr size_t size = __AddressNode::kArenaBytes;
    // A reservation with no access and no backing costs only address space. Reserving twice the
    // size ensures that a fully aligned span fits inside it.
    void *p = mmap(nullptr, 2 * size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) return false;
    const uintptr_t start = reinterpret_cast<uintptr_t>(p);
    // Rounds start up to a multiple of size, a mask that needs size to be a power of two. If start
    // lies x bytes below that boundary, the leading x bytes and the trailing size minus x bytes
    // are unmapped; when x is 0, only the trailing size bytes go.
    const uintptr_t aligned = (start + size - 1) & ~(uintptr_t{size} - 1);
    if (aligned > start) munmap(p, aligned - start);
    if (aligned + size < start + 2 * size) munmap(reinterpret_cast<void *>(aligned + size), start + size - aligned);
    base_ = reinterpret_cast<char *>(aligned);
    return true;
}

// Commits the region's memory up to at least `needBytes`, in steps that double up to 32 MiB;
// steps of a huge page or more are offered transparent huge pages.
bool NodeArena::commit(size_t regionStart, size_t &committed, size_t needBytes, size_t regionBytes) {
    if (needBytes <= committed) return true;
    if (needBytes > regionBytes) return false;
    // Example: with 4 MiB committed and 9 MiB needed, the target goes to 8 MiB and then 16 MiB.
    // With 64 MiB committed, it grows 32 MiB at a time. The cap below cannot fall under needBytes,
    // which was checked above.
    size_t target = committed == 0 ? kFirstCommit : committed + std::min(committed, kMaxCommitStep);
    while (target < needBytes) target += std::min(target, kMaxCommitStep);
    target = std::min(target, regionBytes);
    char *from = base_ + regionStart + committed;
    // On failure committed is left as it was, so a later call starts from the same point.
    if (mprotect(from, target - committed, PROT_READ | PROT_WRITE) != 0) return false;
#ifdef MADV_HUGEPAGE
    if (target - committed >= kHugePage) madvise(from, target - committed, MADV_HUGEPAGE);
#endif
    committed = target;
    return true;
}

__AddressNode *NodeArena::newNode(std::u16string_view name) {
    // Stored names end at their first NUL, so anything after it is dropped before hashing.
    if (const size_t nul = name.find(u'\0'); nul != std::u16string_view::npos) name = name.substr(0, nul);
    return newNode(name, nameHash(name));
}

__AddressNode *NodeArena::newNode(std::u16string_view name, uint32_t hash) {
    if (!base_ && !reserve()) return nullptr;
    // Slot 0 is never a node, so an index of 0 can mean none; ChildLookup treats a parent_ of 0 as
    // no parent.
    if (nodesUsed_ == 0) {
        // The header in slot 0 and the empty name at offset 0.
        if (!commit(0, nodesCommitted_, sizeof(__AddressNode), __AddressNode::kNameRegion)) return nullptr;
        if (!commit(__AddressNode::kNameRegion, namesCommitted_, kReadSlack * sizeof(char16_t),
                    __AddressNode::kNameRegion))
            return nullptr;
        reinterpret_cast<__AddressNode::Header *>(base_)->extras = &extras_;
        nodesUsed_ = 1;
        // Offset 0 of the name region is one zero unit from newly committed memory: the shared
        // empty name.
        namesUsed_ = 1;
    }
    // Node indexes run from 1 to kMaxNodes; beyond that, no node is made.
    if (nodesUsed_ > kMaxNodes) return nullptr;
    uint32_t offset = 0;
    // The name is placed first; if that or the slot commit fails, null is returned and no node is
    // counted.
    if (!internName(name, hash, &offset)) return nullptr;
    if (!commit(0, nodesCommitted_, (nodesUsed_ + 1) * sizeof(__AddressNode), __AddressNode::kNameRegion))
        return nullptr;
    auto *node = new (base_ + nodesUsed_ * sizeof(__AddressNode)) __AddressNode();
    ++nodesUsed_;
    nodesPublished_.store(nodesUsed_, std::memory_order_relaxed);
    node->name_ = offset;
    return node;
}

// A name's look-up key: its units eight bytes at a time, each word multiplied in. Names are
// short (a lot number, a dong), so this is two or three multiplications where a unit-by-unit
// hash takes one a unit.
uint32_t NodeArena::nameHash(std::u16string_view text) {
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    size_t left = text.size() * sizeof(char16_t);
    // Seeding with the byte length starts names of different lengths from different states.
    // Example: a five-unit name is ten bytes, so one full word and a two-byte tail padded with
    // zeros, which takes two multiplications.
    uint64_t h = 0x9e3779b97f4a7c15ull ^ left;
    for (; left >= 8; left -= 8, bytes += 8) {
        uint64_t word;
        std::memcpy(&word, bytes, 8);
        h = (h ^ word) * 0xff51afd7ed558ccdull;
    }
    if (left > 0) {
        uint64_t word = 0;
        std::memcpy(&word, bytes, left);
        h = (h ^ word) * 0xff51afd7ed558ccdull;
    }
    return static_cast<uint32_t>(h >> 32) ^ static_cast<uint32_t>(h);
}

size_t NodeArena::nameSlotOf(std::u16string_view text, uint32_t hash) const {
    // The table size is a power of two, so the mask wraps the probe.
    const size_t mask = nameSlots_.size() - 1;
    const size_t bytes = text.size() * sizeof(char16_t);
    const bool inHead = text.size() <= kHeadUnits;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const NameSlot &slot = nameSlots_[i];
        // The empty name never enters the table, so offset 0 marks a free slot. The probe returns
        // either the matching slot or the first free one, and it ends because at most half of the
        // slots are taken.
        if (slot.offset == 0) return i;
        // Equality only, so a byte comparison does: no unit order is needed.
        if (slot.hash == hash && slot.length == text.size() &&
            std::memcmp(inHead ? slot.head : names() + slot.offset, text.data(), bytes) == 0)
            return i;
    }
}

bool NodeArena::internName(std::u16string_view text, uint32_t hash, uint32_t *offset) {
    if (text.empty()) {
        *offset = 0;
        return true;
    }
    // With the table dropped, each name gets its own copy.
    if (namesFrozen_) return storeName(text, offset);
    // Growth happens before the look-up, so at most half of the slots are ever taken; this also
    // creates the first table, including after a reset. Example: with 512 names in 1024 slots,
    // adding one more grows the table to 2048.
    if ((nameCount_ + 1) * 2 > nameSlots_.size()) growNameSlots();
    NameSlot &slot = nameSlots_[nameSlotOf(text, hash)];
    // An equal name is already stored, so its offset is shared.
    if (slot.offset != 0) {
        *offset = slot.offset;
        return true;
    }
    if (!storeName(text, offset)) return false;
    slot = {hash, *offset, static_cast<uint32_t>(text.size()), {}};
    std::memcpy(slot.head, text.data(), std::min(text.size(), kHeadUnits) * sizeof(char16_t));
    ++nameCount_;
    return true;
}

bool NodeArena::storeName(std::u16string_view text, uint32_t *offset) {
    // The count is in units and includes the terminating NUL.
    const size_t need = namesUsed_ + text.size() + 1;
    // kReadSlack units past the last name are kept committed, so a read that runs a little beyond
    // the last name stays inside committed memory.
    if (!commit(__AddressNode::kNameRegion, namesCommitted_, (need + kReadSlack) * sizeof(char16_t),
                __AddressNode::kNameRegion))
        return false;
    char16_t *out = reinterpret_cast<char16_t *>(base_ + __AddressNode::kNameRegion) + namesUsed_;
    std::memcpy(out, text.data(), text.size() * sizeof(char16_t));
    out[text.size()] = u'\0';
    *offset = static_cast<uint32_t>(namesUsed_);
    namesUsed_ = need;
    return true;
}

void NodeArena::growNameSlots() {
    kestrion::HugeVector<NameSlot> old = std::move(nameSlots_);
    // Entries are reinserted by their stored hashes. They are already distinct, so no names are
    // compared.
    nameSlots_.assign(old.empty() ? kFirstNameSlots : old.size() * 2, NameSlot{});
    const size_t mask = nameSlots_.size() - 1;
    for (const NameSlot &slot : old) {
        if (slot.offset == 0) continue;
        size_t i = slot.hash & mask;
        while (nameSlots_[i].offset) i = (i + 1) & mask;
        nameSlots_[i] = slot;
    }
}

bool NodeArena::findName(std::u16string_view text, uint32_t *offset) const {
    // A frozen arena has no table, and a word that holds a NUL can equal no stored name, so both
    // cases report not found.
    if (namesFrozen_ || text.find(u'\0') != std::u16string_view::npos) return false;
    if (text.empty()) {
        *offset = 0;
        return true;
    }
    if (nameSlots_.empty()) return false;
    const NameSlot &slot = nameSlots_[nameSlotOf(text, nameHash(text))];
    if (slot.offset == 0) return false;
    *offset = slot.offset;
    return true;
}

// After this, later names are stored without sharing, and findName() always fails.
void NodeArena::freezeNames() {
    kestrion::HugeVector<NameSlot>().swap(nameSlots_);
    nameCount_ = 0;
    namesFrozen_ = true;
}

void NodeArena::reset() {
    endLoad();
    if (base_) {
        // Back to reserved address space: the memory is returned and reads as zero when
        // committed again.
        for (auto [start, committed] :
             {std::pair{size_t{0}, &nodesCommitted_}, std::pair{__AddressNode::kNameRegion, &namesCommitted_}}) {
            if (*committed == 0) continue;
            // The pages are returned, and PROT_NONE makes the range fault until it is committed
            // again. A committed size of 0 makes the next commit start at the region's start.
            madvise(base_ + start, *committed, MADV_DONTNEED);
            mprotect(base_ + start, *committed, PROT_NONE);
            *committed = 0;
        }
    }
    nodesUsed_ = namesUsed_ = 0;
    // freezeNames() frees the table, and clearing the flag afterwards lets the next internName()
    // build a fresh table.
    freezeNames();
    namesFrozen_ = false;
    extras_.clear();
}

size_t NodeArena::bytesHeld() const {
    return nodesCommitted_ + namesCommitted_ + nameSlots_.capacity() * sizeof(NameSlot) + extras_.bytesHeld();
}

// ---- child look-up while building ---------------------------------------------------------

namespace {

constexpr unsigned kFirstChildSlotBits = 10;

}  // namespace

ChildLookup::ChildLookup(const NodeArena &arena) : arena_(arena) {
    // Each slot holds a node index in its low kIndexBits and a tag above it. A slot of 0 is empty,
    // since no node has index 0. shift_ drops by one each time the table doubles.
    slots_.assign(size_t{1} << kFirstChildSlotBits, 0);
    shift_ = 64 - kFirstChildSlotBits;
    const size_t nodes = arena.nodeCount();
    // Rebuilds the table from the nodes in index order. A child with no next sibling gets its
    // parent's last-child entry, and nodes with no parent get none.
    for (uint32_t i = 1; i <= nodes; ++i) {
        const __AddressNode *node = arena.nodeAt(i);
        if (!node->parent_) continue;
        if (!node->nextSibling_) insert(slotValue(i, kLastTag), hashOf(node->parent_, kLastKey));
        const uint64_t hash = hashOf(node->parent_, node->name_);
        // Only the first child with a given name gets an entry, so among duplicate names find()
        // returns the lowest-indexed child.
        if (!find(node->parent(), node->name_)) insert(slotValue(i, nameTag(hash)), hash);
    }
}

__AddressNode *ChildLookup::find(const __AddressNode *parent, uint32_t nameOffset) const {
    const uint32_t p = __AddressNode::indexOf(parent);
    const uint64_t hash = hashOf(p, nameOffset);
    const uint32_t tag = nameTag(hash);
    const size_t mask = slots_.size() - 1;
    for (size_t i = slotOf(hash);; i = (i + 1) & mask) {
        const uint32_t slot = slots_[i];
        if (slot == 0) return nullptr;
        // A slot with another tag is skipped without reading its node; a slot with a matching tag
        // is checked against the node's parent and name offset.
        if (slot >> kIndexBits != tag) continue;
        __AddressNode *node = arena_.nodeAt(slot & kIndexMask);
        if (node->parent_ == p && node->name_ == nameOffset) return node;
    }
}

__AddressNode *ChildLookup::lastChild(const __AddressNode *parent) const {
    const uint32_t p = __AddressNode::indexOf(parent);
    const size_t mask = slots_.size() - 1;
    for (size_t i = slotOf(hashOf(p, kLastKey));; i = (i + 1) & mask) {
        const uint32_t slot = slots_[i];
        if (slot == 0) return nullptr;
        if (slot >> kIndexBits != kLastTag) continue;
        __AddressNode *node = arena_.nodeAt(slot & kIndexMask);
        if (node->parent_ == p) return node;
    }
}

void ChildLookup::added(const __AddressNode *child, bool last, const __AddressNode *previousLast) {
    const uint32_t index = child->index();
    if (last && previousLast) {
        // The parent's entry moves on to the new last child.
        const uint32_t old = slotValue(previousLast->index(), kLastTag);
        const size_t mask = slots_.size() - 1;
        size_t i = slotOf(hashOf(child->parent_, kLastKey));
        while (slots_[i] != old) i = (i + 1) & mask;
        slots_[i] = slotValue(index, kLastTag);
    } else if (last) {
        insert(slotValue(index, kLastTag), hashOf(child->parent_, kLastKey));
    }
    const uint64_t hash = hashOf(child->parent_, child->name_);
    insert(slotValue(index, nameTag(hash)), hash);
}

uint64_t ChildLookup::hashOfSlot(uint32_t slot) const {
    const __AddressNode *node = arena_.nodeAt(slot & kIndexMask);
    // Recovers an entry's key from its node, so growing the table needs no stored hashes.
    return hashOf(node->parent_, slot >> kIndexBits == kLastTag ? kLastKey : node->name_);
}

void ChildLookup::insert(uint32_t value, uint64_t hash) {
    // At most four slots in five taken: a miss, the usual case of an added node, still ends
    // within a cache line or two, and the tags spare reading most nodes on the way.
    if ((count_ + 1) * 5 > slots_.size() * 4) {
        // Example: 1024 slots hold at most 819 entries, and an 820th entry first doubles the
        // table.
        grow();
        hash = hashOfSlot(value);
    }
    const size_t mask = slots_.size() - 1;
    size_t i = slotOf(hash);
    while (slots_[i]) i = (i + 1) & mask;
    slots_[i] = value;
    ++count_;
}

void ChildLookup::grow() {
    std::vector<uint32_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    --shift_;
    count_ = 0;
    const size_t mask = slots_.size() - 1;
    for (uint32_t slot : old) {
        if (!slot) continue;
        // Every entry is placed again by its recomputed key, and count_ is recounted as entries
        // are placed.
        size_t i = slotOf(hashOfSlot(slot));
        while (slots_[i]) i = (i + 1) & mask;
        slots_[i] = slot;
        ++count_;
    }
}
