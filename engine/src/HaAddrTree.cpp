/*
 * Builds, loads, saves and searches a tree of address nodes. The top level is the array top_, and
 * lower levels are first-child/next-sibling chains whose nodes live in arena_. A tree is either
 * loaded on a background thread from a pre-order file of fixed records, or built through the
 * treeAdd* calls, which create the place path and then numbered, post-office or building entries.
 * Searches use childIndex_ when indexReady_ is set and otherwise walk sibling chains; building
 * uses childLookup_ while names are shared. Replacing the tree hands the old top array to a
 * clearing thread.
 */
#include "HaAddrTree.h"

#include <cstring>
#include <optional>

#include "HaAddrMapPN.h"
#include "HaChildIndex.h"
#include "StoreFile.h"

using kestrion::traceException;
namespace format = kestrion::zipdb_format;

namespace {

constexpr const char *kTreeTraceName = "HaAddrTree";

// A numTo below 1 means a single number, so (12, 0) gives "12" and (12, 30) gives "12 - 30". The
// characters are ASCII, so each byte widens to one UTF-16 unit.
std::u16string numberName(int numFrom, int numTo) {
    char buf[48];
    if (numTo < 1)
        std::snprintf(buf, sizeof buf, "%d", numFrom);
    else
        std::snprintf(buf, sizeof buf, "%d - %d", numFrom, numTo);
    return std::u16string(buf, buf + std::strlen(buf));
}

std::u16string decimal(int value) { return numberName(value, 0); }

}  // namespace

CHaAddrTree::CHaAddrTree() : top_(std::make_unique<AddressNodeArray>()) {}

CHaAddrTree::~CHaAddrTree() {
    // All three threads are stopped before previous_ and top_ are released, so none of them can
    // touch the arrays afterwards.
    loadSlot_.stop(false);
    saveSlot_.stop(false);
    clearSlot_.stop(false);
    previous_.reset();
    top_.reset();
}

void CHaAddrTree::setPaths(const std::string &path, const std::string &secondPath) {
    path_ = path;
    secondPath_ = secondPath;
    hasSecondPath_ = !secondPath.empty();
}

void CHaAddrTree::initTree(const std::string &path, const std::string &secondPath) {
    // Stopping the old load before treeNew() keeps it from filling the fresh tree. The start
    // result is not passed back to the caller.
    loadSlot_.stop(false);
    ready_.store(false, std::memory_order_release);
    setPaths(path, secondPath);
    treeNew();
    loadSlot_.start(&CHaAddrTree::loadProc, this, "treeLoad", 1);
}

void CHaAddrTree::waitIdle() {
    loadSlot_.wait();
    saveSlot_.wait();
    clearSlot_.wait();
}

AddressNodeArray *CHaAddrTree::treeNew() {
    try {
        // The clearing thread is stopped first because it moves previous_ out, and previous_ is
        // reset below.
        clearSlot_.stop(false);
        indexReady_.store(false, std::memory_order_release);
        // The index and the lookup point at nodes that arena_.reset() is about to release, so they
        // go first.
        childIndex_.reset();
        childLookup_.reset();
        childLookupOff_ = false;
        previous_.reset();
        arena_.reset();
        synonymPool_.reset();
        nodeCount_ = 0;
        {
            std::lock_guard<std::mutex> lock(mu_);
            // The old top array is swapped out under the lock, so lock-taking readers see either
            // the old array or the new empty one.
            previous_ = std::move(top_);
            top_ = std::make_unique<AddressNodeArray>();
        }
        // The old array is released on the clearing thread rather than here.
        if (previous_) treeClearBG();
        return top_.get();
    } catch (...) {
        traceException(kTreeTraceName, __LINE__, "CHaAddrTree::treeNew");
        return nullptr;
    }
}

void CHaAddrTree::clearProc(ThreadSlot *slot) {
    auto *self = static_cast<CHaAddrTree *>(slot->owner());
    // Moving previous_ into treeClear releases the old array when the call returns.
    self->treeClear(std::move(self->previous_));
}

void CHaAddrTree::treeClearBG() { clearSlot_.start(&CHaAddrTree::clearProc, this, "treeClear", 1); }

void CHaAddrTree::treeClear(std::unique_ptr<AddressNodeArray> list) {
    // The nodes belong to the pool; only the pointer array is released here.
    list.reset();
}

__AddressNode *CHaAddrTree::treeFind(std::u16string_view name) {
    try {
        // A ready tree never changes again, so its readers need not serialise on the lock;
        // before that (while loading or building) the lock keeps the top level consistent.
        std::unique_lock<std::mutex> lock(mu_, std::defer_lock);
        if (!isReady()) lock.lock();
        if (!top_) return nullptr;
        // A linear scan of the top level; the first exact name match wins.
        for (__AddressNode *node : *top_)
            if (node->nameView() == name) return node;
    } catch (...) {
        traceException(kTreeTraceName, __LINE__, "CHaAddrTree::treeFind");
    }
    return nullptr;
}

__AddressNode *CHaAddrTree::treeFind(const __AddressNode *parent, std::u16string_view name) {
    if (!parent) return nullptr;
    // Only the parent's direct children are compared, exactly; the first match wins.
    for (__AddressNode *c = parent->firstChild(); c; c = c->nextSibling())
        if (c->nameView() == name) return c;
    return nullptr;
}

__AddressNode *CHaAddrTree::treeFindSibLast(__AddressNode *node) {
    while (node && node->nextSibling()) node = node->nextSibling();
    return node;
}

__AddressNode *CHaAddrTree::treeFindAdminAddrSibLast(__AddressNode *node) {
    while (node && node->kindFlags() == 0 && node->nextSibling()) node = node->nextSibling();
    return node;
}

ChildCursor CHaAddrTree::treeNextNameOrPlaceholder(ChildCursor from, std::u16string_view word) const {
    ChildCursor found{nullptr, 0};
    // The index answers when it is ready; otherwise the chain is scanned from `from`, with pos
    // counting the steps.
    if (indexReady_.load(std::memory_order_acquire) && childIndex_->next(from, word, &found)) return found;
    // Stops at the first placeholder, or at a plain name node whose name matches word. With no
    // match, the cursor ends with a null node and pos past the chain.
    for (; from.node; from.node = from.node->nextSibling(), ++from.pos)
        if (CHaChildIndex::isPlaceholder(from.node) ||
            (from.node->kindFlags() == kNodeName && CHaChildIndex::nameIs(from.node, word)))
            return from;
    return from;
}

__AddressNode *CHaAddrTree::treeFindChild(const __AddressNode *parent, std::u16string_view word) const {
    __AddressNode *found = nullptr;
    // With no ready index, a null parent yields null, because the scan starts from no child.
    if (indexReady_.load(std::memory_order_acquire) && childIndex_->first(parent, word, &found)) return found;
    for (__AddressNode *c = parent ? parent->firstChild() : nullptr; c; c = c->nextSibling())
        if (CHaChildIndex::nameIs(c, word)) return c;
    return nullptr;
}

int CHaAddrTree::treeGetChildCount(const __AddressNode *node) {
    int n = 0;
    // Counts the direct children only; a null node gives 0.
    for (const __AddressNode *c = node ? node->firstChild() : nullptr; c; c = c->nextSibling()) ++n;
    return n;
}

void CHaAddrTree::treeGetMetroName(CStringArrayW &out) {
    // Always locks, even on a ready tree, and copies the top-level names in order.
    std::lock_guard<std::mutex> lock(mu_);
    out.clear();
    if (!top_) return;
    for (const __AddressNode *node : *top_) out.emplace_back(node->nameView());
}

// Looks for the province at the top level and, if a district is given, among its direct children.
// A missing one returns 0; after an exception, the matches gathered so far are counted.
int CHaAddrTree::treeFindGRNameBySyn(std::u16string_view word, std::u16string_view province,
                                     std::u16string_view district, AddressNodeArray &out) {
    try {
        out.clear();
        __AddressNode *top = treeFind(province);
        if (!top) return 0;
        if (district.empty()) {
            treeFindGRNameBySynSub(top, word, out);
        } else {
            __AddressNode *d = treeFind(top, district);
            if (!d) return 0;
            treeFindGRNameBySynSub(d, word, out);
        }
        return static_cast<int>(out.size());
    } catch (...) {
        traceException(kTreeTraceName, __LINE__, "CHaAddrTree::treeFindGRNameBySyn");
        return static_cast<int>(out.size());
    }
}

void CHaAddrTree::treeFindGRNameBySynSub(__AddressNode *node, std::u16string_view word, AddressNodeArray &out) {
    for (__AddressNode *c = node->firstChild(); c; c = c->nextSibling()) {
        // Only building leaves with a synonym list are tested. The break keeps a leaf from being
        // added twice when two of its synonyms are equal.
        if ((c->kindFlags() & kNodeBuildingLeaf) && c->synonyms()) {
            for (const std::u16string &syn : *c->synonyms()) {
                if (syn == word) {
                    out.push_back(c);
                    break;
                }
            }
        }
        // Every child with children is searched, so matches come out in pre-order.
        if (c->firstChild()) treeFindGRNameBySynSub(c, word, out);
    }
}

// ---- load -------------------------------------------------------------------------------

void CHaAddrTree::loadProc(ThreadSlot *slot) {
    auto *self = static_cast<CHaAddrTree *>(slot->owner());
    self->treeLoad(*slot);
}

bool CHaAddrTree::treeLoad(const ThreadSlot &slot) {
    // The lock is held for the whole load, so callers that lock wait until the nodes are in place.
    std::lock_guard<std::mutex> lock(mu_);
    size_t count = 0;
    try {
        if (top_) {
            kestrion::StoreFileReader file(path_);
            // A node per record at most: the file's size bounds the nodes.
            arena_.beginLoad(file.fileSize() / kRecordSize);
            // EndLoad ends the arena's load phase even when readNodes throws.
            struct EndLoad {
                NodeArena &arena;
                ~EndLoad() { arena.endLoad(); }
            } endLoad{arena_};
            count = readNodes(file, slot);
        }
        arena_.freezeNames();
        kestrion::traceMessage("Loaded Data... %s (%d)\n", path_.c_str(), static_cast<int>(count));
        // The index is built while mu_ is still held, from the nodes just read.
        buildChildIndex();
    } catch (...) {
        traceException(kTreeTraceName, __LINE__, "CHaAddrTree::treeLoad");
    }
    nodeCount_ = count;
    // ready_ is set whatever happened, so a failed load still leaves a ready tree holding the
    // nodes read so far.
    ready_.store(true, std::memory_order_release);
    return true;
}

// Without an index (say, out of memory) the walks fall back to the sibling chains.
void CHaAddrTree::buildChildIndex() {
    if (!top_) return;
    auto index = std::make_unique<CHaChildIndex>();
    // Building runs on a local pointer; on an exception neither childIndex_ nor indexReady_
    // changes.
    index->build(*top_);
    childIndex_ = std::move(index);
    // indexReady_ is released after childIndex_ is set, so a reader that sees it true also sees
    // the index.
    indexReady_.store(true, std::memory_order_release);
}

// Reads records until the file ends or a record cannot be placed; returns the nodes read.
// Records come in batches whose names are hashed and their table slots fetched first, so the
// look-ups of a batch wait for memory together instead of one after another. A batch ends after
// a record with synonyms: they follow it in the file.
size_t CHaAddrTree::readNodes(kestrion::StoreFileReader &file, const ThreadSlot &slot) {
    constexpr size_t kBatch = 32;
    struct Pending {
        __AddressNodeRecord record;
        std::u16string_view name;
        uint32_t hash;
    };
    Pending batch[kBatch];
    size_t count = 0;
    // Holds the last node placed at each level. In pre-order, the parent of a level-k node is the
    // last node seen at level k-1.
    __AddressNode *lastAtLevel[kMaxLevels] = {};
    bool more = file.opened();
    while (more && !slot.stopRequested()) {
        size_t n = 0;
        while (n < kBatch) {
            // A short read ends the file, but the records already in the batch are still placed.
            if (!file.read(&batch[n].record, kRecordSize)) {
                more = false;
                break;
            }
            // A record with synonyms closes the batch, because its synonym records must be read
            // before any later record.
            if (batch[n++].record.synonymCount > 0) break;
        }
        for (size_t i = 0; i < n; ++i) {
            batch[i].name = kestrion::fieldView(batch[i].record.name, format::kMaxName);
            batch[i].hash = NodeArena::nameHash(batch[i].name);
            arena_.prefetchSlot(batch[i].hash);
        }
        for (size_t i = 0; i < n; ++i) {
            const __AddressNodeRecord &record = batch[i].record;
            // An out-of-range level or a stop request ends the load, and the count returned is the
            // nodes placed so far.
            if (record.level >= kMaxLevels || slot.stopRequested()) return count;
            __AddressNode *node = arena_.newNode(batch[i].name, batch[i].hash);
            if (!node) return count;
            setFromRecord(*node, record);
            if (node->level() == 0) {
                top_->push_back(node);
            } else {
                __AddressNode *parent = lastAtLevel[node->level() - 1];
                // A node with no earlier node one level up has no parent to attach to, so the load
                // stops there.
                if (!parent) return count;
                node->setParent(parent);
                // In pre-order the last node seen at this level is the parent's last child.
                __AddressNode *prev = lastAtLevel[node->level()];
                if (!parent->firstChild())
                    parent->setFirstChild(node);
                else if (prev && prev->parent() == parent)
                    prev->setNextSibling(node);
                else
                    treeFindSibLast(parent->firstChild())->setNextSibling(node);
            }
            lastAtLevel[node->level()] = node;
            ++count;
            // The synonyms sit in the file directly after their record. A failed read ends the
            // load with the node already counted.
            if (record.synonymCount > 0 && !readSynonyms(file, *node)) return count;
        }
    }
    return count;
}

bool CHaAddrTree::readSynonyms(kestrion::StoreFileReader &file, __AddressNode &node) {
    CStringArrayW *syn = synonymsOf(node);
    if (!syn) return false;
    char16_t buf[format::kSynonymUnits];
    // The count comes from the record through setFromRecord. Each synonym is one fixed
    // kSynonymRecordSize field.
    for (int i = 0; i < node.synonymCount(); ++i) {
        if (!file.read(buf, kSynonymRecordSize)) return false;
        syn->emplace_back(kestrion::fieldView(buf, format::kSynonymUnits));
    }
    return true;
}

void CHaAddrTree::setFromRecord(__AddressNode &node, const __AddressNodeRecord &record) {
    node.postCode_ = record.postCode;
    node.numFrom_ = record.numFrom;
    node.numTo_ = record.numTo;
    node.kindFlags_ = record.kindFlags;
    node.rangeKind_ = record.rangeKind;
    node.setLevel(record.level);
    // The extra block is made only when one of its fields is non-zero, so most nodes carry none.
    if (record.extraCode || record.dongRange || record.buildingKey || record.synonymCount) {
        NodeExtra &extra = node.extraForWrite();
        extra.extraCode = record.extraCode;
        extra.dongRange = record.dongRange;
        extra.buildingKey = record.buildingKey;
        extra.synonymCount = record.synonymCount;
    }
}

// The node's synonym list, made empty on first use; null when no memory is left.
CStringArrayW *CHaAddrTree::synonymsOf(__AddressNode &node) {
    NodeExtra &extra = node.extraForWrite();
    if (!extra.synonyms) {
        CStringArrayW *syn = synonymPool_.get();
        if (!syn) return nullptr;
        // Cleared so the list starts empty, whatever the pool handed out.
        syn->clear();
        extra.synonyms = syn;
    }
    return extra.synonyms;
}

size_t CHaAddrTree::bytesHeld() const {
    // The child index and the lookup add to the sum only while they exist.
    return arena_.bytesHeld() + synonymPool_.bytesHeld() + (childIndex_ ? childIndex_->bytesHeld() : 0) +
           (childLookup_ ? childLookup_->bytesHeld() : 0);
}

// ---- save -------------------------------------------------------------------------------

void CHaAddrTree::toRecord(const __AddressNode &node, __AddressNodeRecord &record) {
    // Zeroing first leaves the unused name units and any padding as zero bytes in the file.
    std::memset(&record, 0, sizeof record);
    kestrion::fieldCopy(record.name, format::kNameUnits, node.nameView());
    record.postCode = node.postCode();
    record.extraCode = node.extraCode();
    record.numFrom = node.numFrom();
    record.numTo = node.numTo();
    record.dongRange = node.dongRange();
    record.buildingKey = node.buildingKey();
    record.level = node.level();
    record.rangeKind = node.rangeKind();
    record.synonymCount = node.synonymCount();
    record.kindFlags = node.kindFlags();
}

bool CHaAddrTree::treeSaveBG() {
    // The lookup is dropped here; childLookup() rebuilds it on the next build call while names are
    // shared.
    childLookup_.reset();
    return saveSlot_.start(&CHaAddrTree::saveProc, this, "treeSave", 1);
}

void CHaAddrTree::saveProc(ThreadSlot *slot) { static_cast<CHaAddrTree *>(slot->owner())->treeSave(); }

bool CHaAddrTree::treeSave() {
    // The lock is held for the whole save, so the tree cannot change while it is written.
    std::lock_guard<std::mutex> lock(mu_);
    try {
        if (!top_) return false;
        kestrion::StoreFileWriter main(path_);
        std::optional<kestrion::StoreFileWriter> mini;
        // The second file is opened only when a second path was set and the main file opened.
        if (main.opened() && hasSecondPath_) mini.emplace(secondPath_);
        if (!main.opened() || (mini && !mini->opened())) return false;
        bool ok = true;
        for (const __AddressNode *node : *top_) {
            // Each top-level node is written on its own: its siblings are the next entries.
            ok = treeSaveNode(main, node, false) && ok;
            if (mini) ok = treeSaveNode(*mini, node, true) && ok;
        }
        ok = main.close() && ok;
        // Both files are closed, and every close must succeed for the save to succeed.
        if (mini) ok = mini->close() && ok;
        return ok;
    } catch (...) {
        traceException(kTreeTraceName, __LINE__, "CHaAddrTree::treeSave");
        return false;
    }
}

// Writes `node` and its subtree; top-level nodes are passed one at a time, so no sibling chain
// of the top level is followed here.
bool CHaAddrTree::treeSaveNode(kestrion::StoreFileWriter &file, const __AddressNode *node, bool namesOnly) {
    // In names-only mode, a node with any kind flag is skipped together with its whole subtree, so
    // the second file holds just the plain place nodes.
    if (namesOnly && node->kindFlags() != 0) return true;
    __AddressNodeRecord record;
    toRecord(*node, record);
    if (!file.write(&record, kRecordSize)) return false;
    // Synonyms follow their record, in the order readNodes expects them.
    if (node->synonymCount() > 0 && node->synonyms()) {
        for (const std::u16string &syn : *node->synonyms()) {
            char16_t buf[format::kSynonymUnits];
            kestrion::fieldCopy(buf, format::kSynonymUnits, syn);
            if (!file.write(buf, kSynonymRecordSize)) return false;
        }
    }
    // Children are written after their parent, which gives the pre-order that the loader relies
    // on.
    for (const __AddressNode *c = node->firstChild(); c; c = c->nextSibling())
        if (!treeSaveNode(file, c, namesOnly)) return false;
    return true;
}

// ---- building operations ----------------------------------------------------------------

__AddressNode *CHaAddrTree::newNode(__AddressNode *parent, std::u16string_view name) {
    if (name.find(u'\0') != std::u16string_view::npos) {
        // The node's name ends at the NUL, so the name looked up is not the one held.
        childLookup_.reset();
        childLookupOff_ = true;
    }
    // The stored name is cut to kMaxName units, the same cut the lookups apply.
    __AddressNode *node = arena_.newNode(name.substr(0, format::kMaxName));
    if (!node) return nullptr;
    indexReady_.store(false, std::memory_order_release);  // the index no longer covers every chain
    node->setParent(parent);
    // Top-level nodes get level 0 and every child its parent's level plus one.
    node->setLevel(parent ? static_cast<uint8_t>(parent->level() + 1) : 0);
    ++nodeCount_;
    return node;
}

// Made on first use from the nodes there are; none while names are not shared (a loaded tree).
ChildLookup *CHaAddrTree::childLookup() {
    // The lookup is created only once and stays off after a failure, or after a name containing a
    // NUL.
    if (!childLookup_ && !childLookupOff_ && arena_.namesShared()) {
        try {
            childLookup_ = std::make_unique<ChildLookup>(arena_);
        } catch (const std::bad_alloc &) {
            childLookupOff_ = true;  // the chains are walked instead
        }
    }
    return childLookup_.get();
}

__AddressNode *CHaAddrTree::findChildToAdd(const __AddressNode *parent, std::u16string_view name) {
    ChildLookup *lookup = childLookup();
    if (!lookup) return treeFind(parent, name);
    uint32_t offset = 0;
    // The lookup is keyed by the name's offset in the arena. A name not yet in the arena cannot
    // belong to any child, so null is returned at once.
    return arena_.findName(name, &offset) ? lookup->find(parent, offset) : nullptr;
}

__AddressNode *CHaAddrTree::lastChildOf(const __AddressNode *parent) {
    ChildLookup *lookup = childLookup();
    // Without a lookup, the parent's chain is walked to its tail.
    return lookup ? lookup->lastChild(parent) : treeFindSibLast(parent->firstChild());
}

void CHaAddrTree::linkChild(__AddressNode *parent, __AddressNode *child, bool front) {
    if (!parent->firstChild()) front = false;  // the only child is the last one too
    // The last child is needed only for appending.
    __AddressNode *last = front ? nullptr : lastChildOf(parent);
    if (front) {
        child->setNextSibling(parent->firstChild());
        parent->setFirstChild(child);
    } else if (last) {
        last->setNextSibling(child);
    } else {
        parent->setFirstChild(child);
    }
    // A lookup that exists is kept in step with the new link. If it runs out of memory, it is
    // turned off for good.
    if (!childLookup_) return;
    try {
        childLookup_->added(child, !front, last);
    } catch (const std::bad_alloc &) {
        childLookup_.reset();  // the chains are walked instead
        childLookupOff_ = true;
    }
}

__AddressNode *CHaAddrTree::treeAddChild(std::u16string_view name) {
    try {
        // The name is cut before the search, so a long name finds the node made from its cut form.
        std::u16string cut(name.substr(0, format::kMaxName));
        if (__AddressNode *found = treeFind(cut)) return found;
        __AddressNode *node = newNode(nullptr, cut);
        if (!node) return nullptr;
        // The lock covers only the push onto top_; the node is created before it is taken.
        std::lock_guard<std::mutex> lock(mu_);
        top_->push_back(node);
        return node;
    } catch (...) {
        traceException(kTreeTraceName, __LINE__, "CHaAddrTree::treeAddChild");
        return nullptr;
    }
}

__AddressNode *CHaAddrTree::treeAddChild(__AddressNode *parent, std::u16string_view name, bool adminOrder,
                                         bool /*unused*/) {
    if (!parent) return nullptr;
    std::u16string_view cut = name.substr(0, format::kMaxName);
    // An existing child with the same cut name is returned as it is, and no node is added.
    if (__AddressNode *found = findChildToAdd(parent, cut)) return found;
    __AddressNode *last = lastChildOf(parent);
    __AddressNode *node = newNode(parent, cut);
    if (!node) return nullptr;
    // Name nodes go before the numbered entries, which scans walk as one run.
    linkChild(parent, node, adminOrder && last && last->kindFlags() != 0);
    return node;
}

__AddressNode *CHaAddrTree::treeAddChild(__AddressNode *parent, int postCode, int numFrom, int numTo) {
    return treeAddChildWithUG(parent, postCode, numFrom, numTo, 0);
}

__AddressNode *CHaAddrTree::treeAddChildWithUG(__AddressNode *parent, int postCode, int numFrom, int numTo,
                                               int underground) {
    if (!parent) return nullptr;
    std::u16string name = numberName(numFrom, numTo);
    // Underground entries carry a suffix, so they never share a node with the plain range of the
    // same numbers.
    if (underground) name += u" <지하>";
    if (__AddressNode *found = findChildToAdd(parent, std::u16string_view(name).substr(0, format::kMaxName)))
        return found;
    __AddressNode *node = newNode(parent, name);
    if (!node) return nullptr;
    node->setPostCode(postCode);
    node->setNumFrom(numFrom);
    node->setNumTo(numTo);
    linkChild(parent, node, false);
    return node;
}

__AddressNode *CHaAddrTree::treeAddChild(__AddressNode *parent, int extraCode, int postCode, int numFrom,
                                         int numTo) {
    if (!parent) return nullptr;
    std::u16string name = decimal(numFrom);
    // Named by numFrom alone, so a second range with the same start returns the first node and
    // leaves its codes unchanged.
    if (__AddressNode *found = findChildToAdd(parent, name)) return found;
    __AddressNode *node = newNode(parent, name);
    if (!node) return nullptr;
    node->setExtraCode(extraCode);
    node->setPostCode(postCode);
    node->setNumFrom(numFrom);
    node->setNumTo(numTo);
    linkChild(parent, node, false);
    return node;
}

__AddressNode *CHaAddrTree::treeAdd(const CStringArrayW &namesLowestFirst) {
    // Takes 2 to 9 names, lowest first, and reverses them so the path starts at the top level.
    if (namesLowestFirst.size() < 2 || namesLowestFirst.size() > 9) return nullptr;
    CStringArrayW provinceFirst(namesLowestFirst.rbegin(), namesLowestFirst.rend());
    return addPath(provinceFirst);
}

__AddressNode *CHaAddrTree::addPath(const CStringArrayW &names) {
    try {
        if (names.empty() || names.size() > 9) return nullptr;
        // The first name is found or added at the top level; each later name is found or added
        // under the node before it.
        __AddressNode *node = treeAddChild(names[0]);
        for (size_t i = 1; node && i < names.size(); ++i) node = treeAddChild(node, names[i], true, false);
        return node;
    } catch (...) {
        traceException(kTreeTraceName, __LINE__, "CHaAddrTree::treeAdd");
        return nullptr;
    }
}

__AddressNode *CHaAddrTree::treeAdd(const CStringArrayW &names, int postCode, int numFrom, int numTo,
                                    int rangeKind, int mountain, int underground) {
    // If the path cannot be built, place is null and the child call returns null.
    __AddressNode *place = addPath(names);
    __AddressNode *entry = treeAddChildWithUG(place, postCode, numFrom, numTo, underground > 0 ? 1 : 0);
    if (!entry) return nullptr;
    entry->setRangeKind(static_cast<uint8_t>(rangeKind));
    // rangeKind and the flags are also set on an entry found already, replacing its earlier
    // values.
    entry->setKindFlags(kNodeNumbered | (mountain > 0 ? kNodeMountain : 0) | (underground > 0 ? kNodeUnderground : 0));
    return entry;
}

__AddressNode *CHaAddrTree::treeAddAdminDong(const CStringArrayW &names, int postCode, int numFrom, int numTo,
                                             const char16_t *legalDong, int mountain) {
    __AddressNode *place = addPath(names);
    __AddressNode *entry = treeAddChild(place, postCode, numFrom, numTo);
    if (!entry) return nullptr;
    entry->setKindFlags(kNodeNumbered | kNodeAdminDong | (mountain > 0 ? kNodeMountain : 0));
    // A failed legal-dong child makes the call return null, though the entry stays in the tree.
    if (legalDong && *legalDong && !treeAddChild(entry, legalDong, false, false)) return nullptr;
    return entry;
}

__AddressNode *CHaAddrTree::treeAddPO(const CStringArrayW &names, int extraCode, int postCode, int numFrom,
                                      int numTo, std::u16string_view officeName) {
    __AddressNode *place = addPath(names);
    __AddressNode *office = treeAddChild(place, officeName, false, false);
    if (!office) return nullptr;
    office->setKindFlags(kNodePostOffice);
    // The range is named by numFrom under the office node.
    __AddressNode *range = treeAddChild(office, extraCode, postCode, numFrom, numTo);
    if (!range) return nullptr;
    range->setKindFlags(kNodePostOffice);
    return range;
}

__AddressNode *CHaAddrTree::treeAddGR(const CStringArrayW &names, int extraCode, int postCode, int numFrom,
                                      int numTo, int dongRange, int buildingKey, std::u16string_view buildingName,
                                      int mountain) {
    const uint16_t mountainBit = mountain > 0 ? kNodeMountain : 0;
    __AddressNode *place = addPath(names);
    __AddressNode *group = treeAddChild(place, buildingName, false, false);
    if (!group) return nullptr;
    group->setKindFlags(kNodeBuildingGroup | mountainBit);
    // The building path is group, then numFrom, then dongRange, then the leaf. With numFrom 12 and
    // dongRange 3, that gives group / "12" / "3" / "12".
    __AddressNode *level1 = treeAddChild(group, decimal(numFrom), false, false);
    if (!level1) return nullptr;
    level1->setKindFlags(kNodeBuildingLevel1);
    __AddressNode *level2 = treeAddChild(level1, decimal(dongRange), false, false);
    if (!level2) return nullptr;
    level2->setKindFlags(kNodeBuildingLevel2);
    __AddressNode *leaf = treeAddChild(level2, extraCode, postCode, numFrom, numTo);
    if (!leaf) return nullptr;
    leaf->setKindFlags(kNodeBuildingLeaf | mountainBit);
    leaf->setDongRange(dongRange);
    leaf->setBuildingKey(static_cast<uint16_t>(buildingKey));
    return leaf;
}

bool CHaAddrTree::treeAddGRSynonym(CHaAddrMapPN &map, int buildingNumber, int buildingKey,
                                   std::u16string_view synonym) {
    try {
        std::u16string placePath;
        // A null hint makes srch return the key's first place path. The path's fields are split on
        // spaces, top level first.
        if (!map.srch(placePath, buildingNumber, nullptr)) return false;
        CStringArrayW names;
        if (!CHgUtil::splitFields(placePath, u" ", names)) return false;
        __AddressNode *leaf = treeFindGR(names, buildingNumber, buildingKey);
        if (!leaf) return false;
        CStringArrayW *syn = synonymsOf(*leaf);
        if (!syn) return false;
        syn->emplace_back(synonym.substr(0, format::kMaxSynonym));
        // The count is reset to the list's size, so treeSaveNode writes the synonym just added.
        leaf->extraForWrite().synonymCount = static_cast<uint16_t>(syn->size());
        return true;
    } catch (...) {
        traceException(kTreeTraceName, __LINE__, "CHaAddrTree::treeAddGRSynonym");
        return false;
    }
}

__AddressNode *CHaAddrTree::treeFindGR(const CStringArrayW &names, int buildingNumber, int buildingKey) {
    if (names.empty()) return nullptr;
    __AddressNode *node = treeFind(names[0]);
    // Each name is matched exactly among the children of the node before it; at most 9 names are
    // used.
    for (size_t i = 1; node && i < names.size() && i < 9; ++i) node = treeFind(node, names[i]);
    if (!node) return nullptr;
    return treeFindGRSub(node, buildingNumber, buildingKey);
}

__AddressNode *CHaAddrTree::treeFindGRSub(__AddressNode *node, int buildingNumber, int buildingKey) {
    constexpr uint16_t kGroupLevels = kNodeBuildingGroup | kNodeBuildingLevel1 | kNodeBuildingLevel2;
    for (__AddressNode *c = node->firstChild(); c; c = c->nextSibling()) {
        // A leaf is a node with the leaf flag and no group flag. Group-level nodes are searched in
        // turn, and nodes with neither are skipped together with their subtrees.
        if ((c->kindFlags() & kNodeBuildingLeaf) && !(c->kindFlags() & kGroupLevels)) {
            if (c->extraCode() == buildingNumber && c->buildingKey() == buildingKey) return c;
        } else if (c->kindFlags() & kGroupLevels) {
            if (__AddressNode *found = treeFindGRSub(c, buildingNumber, buildingKey)) return found;
        }
    }
    return nullptr;
}
