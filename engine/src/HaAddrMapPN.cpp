/*
 * Maps keys 0..kSlots-1 to chains of names, and loads or saves them as fixed-size records on
 * background threads. slots_ holds, for each key, the index plus one of the key's first entry in
 * entries_. Each entry links to the next one by index plus one, so add() appends to the end of the
 * key's chain and srch() walks it in insertion order. usedSlots_ records each key the first time
 * it gets an entry, so clear() and save() touch only those keys. Every access to the table, the
 * entries and the names happens under mu_.
 */
#include "HaAddrMapPN.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "StoreFile.h"

using kestrion::traceException;
namespace format = kestrion::zipdb_format;

namespace {
constexpr const char *kMapPnTraceName = "HaAddrMapPN";
}

CHaAddrMapPN::CHaAddrMapPN()
    // calloc: the table's pages are only touched once a slot is used.
    : slots_(static_cast<uint32_t *>(std::calloc(kSlots, sizeof(uint32_t)))) {
    // calloc reports failure by returning null, so it is turned into the exception that new would
    // throw.
    if (!slots_) throw std::bad_alloc();
}

CHaAddrMapPN::~CHaAddrMapPN() {
    // Both worker threads are stopped before the table is freed, so a running load or save cannot
    // touch it afterwards.
    loadSlot_.stop(false);
    saveSlot_.stop(false);
    std::free(slots_);
}

bool CHaAddrMapPN::init(const std::string &path) {
    // The earlier load is stopped first so it cannot refill the table after clear(). A missing
    // file leaves the map empty and not ready, and returns false without starting a thread.
    loadSlot_.stop(false);
    ready_.store(false, std::memory_order_release);
    path_ = path;
    clear();
    if (!globalLib().util().fileExists(path_)) return false;
    return loadSlot_.start(&CHaAddrMapPN::loadProc, this, "mapLoad", 1);
}

void CHaAddrMapPN::waitIdle() {
    loadSlot_.wait();
    saveSlot_.wait();
}

void CHaAddrMapPN::clear() {
    std::lock_guard<std::mutex> lock(mu_);
    // Only slots listed in usedSlots_ can be non-zero, so zeroing them restores the all-zero table
    // without walking all kSlots entries.
    for (int key : usedSlots_) slots_[key] = 0;
    // Swapping with empty containers also releases their capacity, which clear() alone would keep.
    kestrion::HugeVector<int>().swap(usedSlots_);
    kestrion::HugeVector<Entry>().swap(entries_);
    names_.reset();
}

size_t CHaAddrMapPN::bytesHeld() const {
    // Capacities are counted, so reserved but unused space is included. The calloc'd slot table is
    // not part of the sum.
    return usedSlots_.capacity() * sizeof(int) + entries_.capacity() * sizeof(Entry) + names_.bytesHeld();
}

// The caller holds mu_ and has checked the key.
bool CHaAddrMapPN::addLocked(int key, std::u16string_view name) {
    // Indexes are stored plus one in 32-bit fields, with 0 meaning none, so the entry count is
    // capped below UINT32_MAX.
    if (entries_.size() >= UINT32_MAX - 1) return false;
    entries_.push_back({names_.intern(name.substr(0, format::kMaxName)), 0});
    // The new entry's index plus one: the very first entry gets 1, which keeps 0 free to end
    // chains.
    const auto added = static_cast<uint32_t>(entries_.size());
    // link starts at the slot and moves to the last entry's next field. For example, if the key
    // holds entries 1 then 3, adding entry 5 sets entries_[2].next to 5.
    uint32_t *link = &slots_[key];
    // A slot is recorded only on its first name; later names for the key only extend its chain.
    if (!*link) usedSlots_.push_back(key);
    while (*link) link = &entries_[*link - 1].next;
    *link = added;
    return true;
}

bool CHaAddrMapPN::add(int key, const char16_t *name) {
    try {
        // Null names and out-of-range keys are refused before the lock is taken.
        if (!name || key < 0 || key >= kSlots) return false;
        std::lock_guard<std::mutex> lock(mu_);
        return addLocked(key, name);
    } catch (...) {
        traceException(kMapPnTraceName, __LINE__, "CHaAddrMapPN::add");
        return false;
    }
}

bool CHaAddrMapPN::srch(std::u16string &out, int key, const char16_t *hint) {
    out.clear();
    try {
        if (key < 0 || key >= kSlots) return false;
        std::lock_guard<std::mutex> lock(mu_);
        const uint32_t first = slots_[key];
        if (!first) return false;
        const Entry &head = entries_[first - 1];
        // With a single name, or no usable hint, the head name is returned without a scan.
        if (!head.next || !hint || !*hint) {
            out = head.name;
            return true;
        }
        const std::u16string_view wanted(hint);
        // The first name in insertion order that contains the hint as a substring wins. If none
        // does, the call returns false and out stays empty.
        for (uint32_t i = first; i; i = entries_[i - 1].next) {
            const std::u16string_view name(entries_[i - 1].name);
            if (name.find(wanted) != std::u16string_view::npos) {
                out = name;
                return true;
            }
        }
    } catch (...) {
        traceException(kMapPnTraceName, __LINE__, "CHaAddrMapPN::srch");
    }
    return false;
}

void CHaAddrMapPN::loadProc(ThreadSlot *slot) {
    ThreadSlot::lowerCallerPriority(ThreadSlot::kBehindTreeLoads);
    static_cast<CHaAddrMapPN *>(slot->owner())->load(*slot);
}

bool CHaAddrMapPN::load(const ThreadSlot &slot) {
    clear();
    bool opened = false;
    try {
        kestrion::StoreFileReader file(path_);
        opened = file.opened();
        unsigned char record[kRecordSize];
        std::lock_guard<std::mutex> lock(mu_);
        // The file tells the number of entries: they are allocated once.
        entries_.reserve(file.fileSize() / kRecordSize);
        // Reading stops at end of file, on a stop request, or at a short read. A bad key or a
        // failed add ends the load there and keeps the earlier records.
        while (opened && !slot.stopRequested() && file.read(record, kRecordSize)) {
            int32_t key;
            char16_t name[format::kNameUnits];
            // Each record is a 32-bit key followed by kNameUnits UTF-16 units; memcpy reads them
            // out of the byte buffer without alignment assumptions.
            std::memcpy(&key, record, sizeof key);
            std::memcpy(name, record + sizeof key, sizeof name);
            if (key < 0 || key >= kSlots || !addLocked(key, kestrion::fieldView(name, format::kMaxName))) break;
        }
        names_.freeze();
        kestrion::traceMessage("Loaded Data... %s\n", path_.c_str());
    } catch (...) {
        traceException(kMapPnTraceName, __LINE__, "CHaAddrMapPN::load");
    }
    // ready_ reflects only whether the file opened, not how many records were read.
    ready_.store(opened, std::memory_order_release);
    return opened;
}

bool CHaAddrMapPN::saveBG() { return saveSlot_.start(&CHaAddrMapPN::saveProc, this, "mapSave", 1); }

void CHaAddrMapPN::saveProc(ThreadSlot *slot) { static_cast<CHaAddrMapPN *>(slot->owner())->save(); }

bool CHaAddrMapPN::save() {
    // Holding mu_ for the whole save makes add and srch wait until the file is written.
    std::lock_guard<std::mutex> lock(mu_);
    try {
        kestrion::StoreFileWriter file(path_);
        bool ok = file.opened();
        // Sorting the keys writes them in ascending order, whatever order they were first filled
        // in. Each chain is written in insertion order, so a later load rebuilds the same chains.
        std::vector<int> keys(usedSlots_.begin(), usedSlots_.end());
        std::sort(keys.begin(), keys.end());
        for (size_t i = 0; ok && i < keys.size(); ++i) {
            for (uint32_t e = slots_[keys[i]]; e; e = entries_[e - 1].next) {
                unsigned char record[kRecordSize] = {};
                char16_t field[format::kNameUnits];
                kestrion::fieldCopy(field, format::kNameUnits, entries_[e - 1].name);
                const int32_t key = keys[i];
                std::memcpy(record, &key, sizeof key);
                std::memcpy(record + sizeof key, field, sizeof field);
                ok = file.write(record, kRecordSize);
                if (!ok) break;
            }
        }
        // close() runs even after a failed write, and both it and every write must succeed.
        return file.close() && ok;
    } catch (...) {
        traceException(kMapPnTraceName, __LINE__, "CHaAddrMapPN::save");
        return false;
    }
}
