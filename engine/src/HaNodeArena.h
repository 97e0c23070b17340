// The memory of one address tree: its nodes of 32 bytes, their names and the fields few nodes
// use. Nodes and names live in one reservation of address space aligned to its own size, so a
// node finds its tree's names and rare fields from its own address, and links to other nodes
// by 32-bit index. Memory is committed as the tree grows; nodes and names never move until
// reset().
//
//   [0, kNameRegion)            nodes; index 0 is the arena's header, so index 0 means "none"
//   [kNameRegion, kArenaBytes)  names, NUL-terminated UTF-16; offset 0 is the empty name
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "GlobalLib.h"
#include "HugePages.h"
#include "ZipDbFormat.h"

// The fields that only building leaves, post-office ranges and their like carry.
struct NodeExtra {
    uint32_t node;  // index of the node in its arena
    int32_t extraCode;
    int32_t dongRange;
    uint16_t buildingKey;
    uint16_t synonymCount;
    CStringArrayW *synonyms;  // null until a synonym is read or added
};

// The rare fields by node index, in index order. A load appends (a national tree holds over a
// million, so they grow on huge pages); a building operation that gives an older node its
// first rare field inserts in the middle.
class NodeExtras {
public:
    const NodeExtra *find(uint32_t node) const;
    NodeExtra &obtain(uint32_t node);
    void clear();
    size_t size() const { return items_.size(); }
    size_t bytesHeld() const { return items_.capacity() * sizeof(NodeExtra); }

private:
    kestrion::HugeVector<NodeExtra> items_;
};

// A node of a tree: the numbers of its file record, its name and its links. Only CHaAddrTree
// links nodes; a node exists only in a NodeArena (it must not be copied out of it).
class __AddressNode {
public:
    static constexpr size_t kArenaBytes = size_t{1} << 34;
    static constexpr size_t kNameRegion = kArenaBytes / 2;

    __AddressNode(const __AddressNode &) = delete;
    __AddressNode &operator=(const __AddressNode &) = delete;

    // NUL-terminated, at most kMaxName units; at least kNameUnits units are readable.
    const char16_t *name() const { return reinterpret_cast<const char16_t *>(arenaBase() + kNameRegion) + name_; }
    std::u16string_view nameView() const { return name(); }
    __AddressNode *parent() const { return at(parent_); }
    __AddressNode *firstChild() const { return at(firstChild_); }
    __AddressNode *nextSibling() const { return at(nextSibling_); }

    int32_t postCode() const { return postCode_; }
    int32_t numFrom() const { return numFrom_; }
    int32_t numTo() const { return numTo_; }
    uint16_t kindFlags() const { return kindFlags_; }
    uint8_t level() const { return level_ & kLevelMask; }
    uint8_t rangeKind() const { return rangeKind_; }

    // The rare fields: 0 or null when the node has none.
    int32_t extraCode() const { return hasExtra() ? extra()->extraCode : 0; }
    int32_t dongRange() const { return hasExtra() ? extra()->dongRange : 0; }
    uint16_t buildingKey() const { return hasExtra() ? extra()->buildingKey : 0; }
    uint16_t synonymCount() const { return hasExtra() ? extra()->synonymCount : 0; }
    const CStringArrayW *synonyms() const { return hasExtra() ? extra()->synonyms : nullptr; }

    void setPostCode(int32_t v) { postCode_ = v; }
    void setNumFrom(int32_t v) { numFrom_ = v; }
    void setNumTo(int32_t v) { numTo_ = v; }
    void setKindFlags(uint16_t v) { kindFlags_ = v; }
    void setRangeKind(uint8_t v) { rangeKind_ = v; }
    void setExtraCode(int32_t v) {
        if (v || hasExtra()) extraForWrite().extraCode = v;
    }
    void setDongRange(int32_t v) {
        if (v || hasExtra()) extraForWrite().dongRange = v;
    }
    void setBuildingKey(uint16_t v) {
        if (v || hasExtra()) extraForWrite().buildingKey = v;
    }

private:
    friend class CHaAddrTree;
    friend class NodeArena;
    friend class ChildLookup;

    static constexpr uint8_t kLevelMask = 0x7f;
    static constexpr uint8_t kHasExtra = 0x80;

    struct Header {
        NodeExtras *extras;
    };

    __AddressNode() = default;

    char *arenaBase() const {
        return reinterpret_cast<char *>(reinterpret_cast<uintptr_t>(this) & ~(uintptr_t{kArenaBytes} - 1));
    }
    __AddressNode *at(uint32_t index) const {
        return index ? reinterpret_cast<__AddressNode *>(arenaBase()) + index : nullptr;
    }
    uint32_t index() const {
        return static_cast<uint32_t>(this - reinterpret_cast<const __AddressNode *>(arenaBase()));
    }
    static uint32_t indexOf(const __AddressNode *node) { return node ? node->index() : 0; }
    NodeExtras &extras() const { return *reinterpret_cast<const Header *>(arenaBase())->extras; }
    bool hasExtra() const { return level_ & kHasExtra; }
    const NodeExtra *extra() const { return extras().find(index()); }
    NodeExtra &extraForWrite() {
        level_ |= kHasExtra;
        return extras().obtain(index());
    }

    void setParent(const __AddressNode *node) { parent_ = indexOf(node); }
    void setFirstChild(const __AddressNode *node) { firstChild_ = indexOf(node); }
    void setNextSibling(const __AddressNode *node) { nextSibling_ = indexOf(node); }
    void setLevel(uint8_t level) { level_ = static_cast<uint8_t>((level_ & kHasExtra) | (level & kLevelMask)); }

    uint32_t name_;  // units from the start of the name region
    uint32_t parent_;
    uint32_t firstChild_;
    uint32_t nextSibling_;
    int32_t postCode_;
    int32_t numFrom_;
    int32_t numTo_;
    uint16_t kindFlags_;
    uint8_t level_;  // the level below kLevelMask, kHasExtra on top
    uint8_t rangeKind_;
};
static_assert(sizeof(__AddressNode) == 32, "address node size");
static_assert(kestrion::zipdb_format::kMaxTreeLevels <= 0x7f, "levels fit below the extra bit");

// Asks for the cache line of `p` without waiting for it. On x86 an instruction of its own: GCC
// drops a __builtin_prefetch that stands alone under a condition.
inline void prefetchLine(const void *p) {
#if defined(__x86_64__) || defined(__i386__)
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char *>(p)));
#else
    __builtin_prefetch(p);
#endif
}

class NodeArena {
public:
    static constexpr size_t kMaxNodes = __AddressNode::kNameRegion / sizeof(__AddressNode) - 1;
    // Zero units readable after every name, so a fixed-width prefix comparison stays inside.
    static constexpr size_t kReadSlack = 64;

    NodeArena() = default;
    ~NodeArena();
    NodeArena(const NodeArena &) = delete;
    NodeArena &operator=(const NodeArena &) = delete;

    // A zeroed node called `name` (cut at its first NUL); null when the arena is full or no
    // memory can be committed. Not locked: one thread adds at a time.
    __AddressNode *newNode(std::u16string_view name);
    // The same for a name without NUL whose nameHash() the caller has: a load computes it a few
    // records ahead and has the table fetched meanwhile.
    __AddressNode *newNode(std::u16string_view name, uint32_t hash);
    // The look-up key of a name without NUL.
    static uint32_t nameHash(std::u16string_view text);
    // Hints that newNode() will soon look up `hash`: asks for its table slot, which holds the
    // units of a short name, so that the look-up finds them in the cache. Changes nothing.
    void prefetchSlot(uint32_t hash) const {
        if (!nameSlots_.empty()) prefetchLine(&nameSlots_[hash & (nameSlots_.size() - 1)]);
    }
    // A load of up to `nodes` nodes begins: their memory is committed at once and, when it is
    // large, a helper thread faults it in a little ahead of newNode(), so the kernel's zeroing
    // of fresh pages runs beside the load instead of inside it. endLoad() stops the helper and
    // gives back what it faulted in beyond the last node. Neither changes what the arena holds.
    void beginLoad(size_t nodes);
    void endLoad();
    // Drops the look-up table of names once no more are expected; a name added later is still
    // held, only no longer shared with those before.
    void freezeNames();
    // True until freezeNames(): equal names are held once, so their offsets compare as the names.
    bool namesShared() const { return !namesFrozen_; }
    // The offset of a held name equal to `text`; false when none is held or names are no longer
    // shared. A text with a NUL is never held (names end at their first NUL).
    bool findName(std::u16string_view text, uint32_t *offset) const;
    // The node at `index` (1 up to nodeCount()).
    __AddressNode *nodeAt(uint32_t index) const { return reinterpret_cast<__AddressNode *>(base_) + index; }
    // Forgets every node, name and rare field and gives their memory back.
    void reset();
    size_t nodeCount() const { return nodesUsed_ > 0 ? nodesUsed_ - 1 : 0; }
    NodeExtras &extras() { return extras_; }
    // Memory committed for nodes and names, the look-up table and the rare fields.
    size_t bytesHeld() const;

private:
    // A name's table entry. Most names (lot and building numbers, dong names) fit in `head`,
    // so a look-up compares them there and reads no other memory.
    static constexpr size_t kHeadUnits = 10;
    struct NameSlot {
        uint32_t hash;
        uint32_t offset;  // 0 when free
        uint32_t length;
        char16_t head[kHeadUnits];  // the first units, zero after the name
    };
    static_assert(sizeof(NameSlot) == 32, "a name slot is half a cache line");

    static constexpr size_t kPrefaultMin = size_t{2} << 20;    // bytes of nodes worth a helper
    static constexpr size_t kPrefaultAhead = size_t{64} << 20;  // how far it runs ahead
    static constexpr size_t kPrefaultStep = size_t{8} << 20;

    bool reserve();
    void prefault(size_t from, size_t to);
    bool commit(size_t regionStart, size_t &committed, size_t needBytes, size_t regionBytes);
    // The slot holding a name equal to `text` (hashed to `hash`), else the free slot it would take.
    size_t nameSlotOf(std::u16string_view text, uint32_t hash) const;
    bool internName(std::u16string_view text, uint32_t hash, uint32_t *offset);
    bool storeName(std::u16string_view text, uint32_t *offset);
    void growNameSlots();
    const char16_t *names() const { return reinterpret_cast<const char16_t *>(base_ + __AddressNode::kNameRegion); }

    char *base_ = nullptr;
    size_t nodesUsed_ = 0;             // including the header slot
    size_t nodesCommitted_ = 0;        // bytes
    size_t namesUsed_ = 0;             // units, including the empty name
    size_t namesCommitted_ = 0;        // bytes
    kestrion::HugeVector<NameSlot> nameSlots_;  // open addressing, a power of two long
    size_t nameCount_ = 0;
    bool namesFrozen_ = false;
    NodeExtras extras_;
    std::thread prefaulter_;
    std::atomic<bool> prefaultStop_{false};
    std::atomic<size_t> nodesPublished_{0};  // nodesUsed_ for the helper
    size_t prefaulted_ = 0;                  // bytes of nodes the helper reached; set after it ends
};

// While a tree is built: the child of a parent by name and the last child of a parent, so an
// added node costs no walk along its siblings. Names are compared by their offset, which
// stands for the name while the arena shares names. Top-level nodes are not held (they have no
// parent). One table slot of 4 bytes per entry, an entry per child and one per parent, the
// table at most four fifths full: the building operations keep it only while they add, a
// loaded tree has none.
class ChildLookup {
public:
    // Holds the nodes `arena` has already.
    explicit ChildLookup(const NodeArena &arena);
    ChildLookup(const ChildLookup &) = delete;
    ChildLookup &operator=(const ChildLookup &) = delete;

    // The child of `parent` named by `nameOffset`; null when none.
    __AddressNode *find(const __AddressNode *parent, uint32_t nameOffset) const;
    // The last child of `parent`; null when it has none.
    __AddressNode *lastChild(const __AddressNode *parent) const;
    // `child` was just linked below its parent; `previousLast` was the parent's last child
    // before it, when `child` went last (null when `child` is the first).
    void added(const __AddressNode *child, bool last, const __AddressNode *previousLast);
    size_t bytesHeld() const { return slots_.capacity() * sizeof(uint32_t); }

private:
    // A slot holds a node index below kIndexBits and a tag above them: kLastTag for a parent's
    // last child, else a few bits of the hash of the child's name, so a probe reads a node only
    // when the tags agree. 0 is a free slot (no node has index 0).
    static constexpr unsigned kIndexBits = 28;
    static constexpr uint32_t kIndexMask = (uint32_t{1} << kIndexBits) - 1;
    static constexpr uint32_t kLastTag = 15;
    static constexpr uint32_t kLastKey = 0xFFFFFFFF;  // the hash key of a last-child entry
    static_assert(NodeArena::kMaxNodes <= kIndexMask, "node indices fit below the tags");

    // Every bit mixed: the table's position comes from the top bits, the tag from the bottom ones.
    static uint64_t hashOf(uint32_t parent, uint32_t key) {
        uint64_t k = uint64_t{parent} << 32 | key;
        k = (k ^ (k >> 33)) * 0xFF51AFD7ED558CCDull;
        k = (k ^ (k >> 33)) * 0xC4CEB9FE1A85EC53ull;
        return k ^ (k >> 33);
    }
    static uint32_t nameTag(uint64_t hash) {
        const uint32_t t = static_cast<uint32_t>(hash) & 0xF;
        return t == kLastTag ? 0 : t;
    }
    static uint32_t slotValue(uint32_t index, uint32_t tag) { return index | tag << kIndexBits; }
    size_t slotOf(uint64_t hash) const { return static_cast<size_t>(hash >> shift_); }
    uint64_t hashOfSlot(uint32_t slot) const;
    void insert(uint32_t value, uint64_t hash);
    void grow();

    const NodeArena &arena_;
    std::vector<uint32_t> slots_;  // open addressing, linear probing, a power of two long
    unsigned shift_ = 64;          // 64 minus the bits of the table's length
    size_t count_ = 0;
};
