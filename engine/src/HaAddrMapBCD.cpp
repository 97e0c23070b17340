/*
 * Maps int64 keys to fixed-width UTF-16 names through a table of kSlots slots: key / kCodeBucket
 * picks a slot, and each slot holds a lazily created bucket of record pointers that lookups scan
 * linearly. Records come from pool_, and usedSlots_ lists the buckets that exist so that clear and
 * save visit only those. init stops a running load, empties the map and reads the file again on a
 * background slot, adding each record through add. save writes the buckets in ascending slot order
 * while holding mu_.
 */
#include "HaAddrMapBCD.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "StoreFile.h"

using kestrion::traceException;
namespace format = kestrion::zipdb_format;

namespace {
constexpr const char *kMapBcdTraceName = "HaAddrMapBCD";
// Keys with the same quotient share a bucket; a quotient of kSlots or more is refused.
constexpr int64_t kBucketDivisor = format::kCodeBucket;
}  // namespace

CHaAddrMapBCD::CHaAddrMapBCD()
    // calloc: the table's pages are only touched once a slot is used.
    : slots_(static_cast<Bucket **>(std::calloc(kSlots, sizeof(Bucket *)))) {
    // The constructor fails, because every lookup indexes this table.
    if (!slots_) throw std::bad_alloc();
}

CHaAddrMapBCD::~CHaAddrMapBCD() {
    // Both threads end before the buckets and the table are freed.
    loadSlot_.stop(false);
    saveSlot_.stop(false);
    clear();
    std::free(slots_);
}

bool CHaAddrMapBCD::init(const std::string &path) {
    loadSlot_.stop(false);
    ready_.store(false, std::memory_order_release);
    path_ = path;
    clear();
    // clear() deletes buckets, not the records they point to; the pool is reset only here, after
    // clear().
    pool_.reset();
    if (!globalLib().util().fileExists(path_)) return false;
    return loadSlot_.start(&CHaAddrMapBCD::loadProc, this, "mapLoad", 1);
}

void CHaAddrMapBCD::waitIdle() {
    loadSlot_.wait();
    saveSlot_.wait();
}

void CHaAddrMapBCD::clear() {
    std::lock_guard<std::mutex> lock(mu_);
    // Only slots that got a bucket are visited, not all kSlots.
    for (int slot : usedSlots_) {
        delete slots_[slot];
        slots_[slot] = nullptr;
    }
    usedSlots_.clear();
}

bool CHaAddrMapBCD::add(int64_t key, const char16_t *name) {
    try {
        // Negative and out-of-range keys are refused before a pool record is taken. Duplicate keys
        // are not refused: both are stored.
        if (!name || key < 0 || key / kBucketDivisor >= kSlots) return false;
        __AddressMapDataBCD *record = pool_.get();
        if (!record) return false;
        std::memset(record, 0, sizeof *record);
        record->key = key;
        // The name is cut to kNameUnits-1 units and NUL-padded.
        kestrion::fieldCopy(record->name, format::kNameUnits, name);
        std::lock_guard<std::mutex> lock(mu_);
        const int slot = static_cast<int>(key / kBucketDivisor);
        Bucket *&bucket = slots_[slot];
        if (!bucket) {
            // The unique_ptr owns the new bucket until usedSlots_ has taken the slot, so a failed
            // push_back leaves no bucket behind.
            auto fresh = std::make_unique<Bucket>();
            usedSlots_.push_back(slot);
            bucket = fresh.release();
        }
        bucket->push_back(record);
        return true;
    } catch (...) {
        traceException(kMapBcdTraceName, __LINE__, "CHaAddrMapBCD::add");
        return false;
    }
}

bool CHaAddrMapBCD::srch(std::u16string &out, int64_t key) {
    out.clear();
    try {
        if (key < 0 || key / kBucketDivisor >= kSlots) return false;
        std::lock_guard<std::mutex> lock(mu_);
        const Bucket *bucket = slots_[key / kBucketDivisor];
        if (!bucket) return false;
        // The scan runs in insertion order, so among duplicate keys the first one added wins.
        for (const __AddressMapDataBCD *record : *bucket) {
            if (record->key == key) {
                out = kestrion::fieldView(record->name, format::kNameUnits);
                return true;
            }
        }
    } catch (...) {
        traceException(kMapBcdTraceName, __LINE__, "CHaAddrMapBCD::srch");
    }
    return false;
}

void CHaAddrMapBCD::loadProc(ThreadSlot *slot) {
    ThreadSlot::lowerCallerPriority(ThreadSlot::kBehindTreeLoads);
    static_cast<CHaAddrMapBCD *>(slot->owner())->load(*slot);
}

bool CHaAddrMapBCD::load(const ThreadSlot &slot) {
    // mu_ is not held across the loop; each add locks it, so srch may see a partly loaded map
    // while ready_ is still false.
    clear();
    bool opened = false;
    try {
        kestrion::StoreFileReader file(path_);
        opened = file.opened();
        unsigned char record[kRecordSize];
        while (opened && !slot.stopRequested() && file.read(record, kRecordSize)) {
            int64_t key;
            char16_t name[format::kNameUnits];
            // memcpy reads the key and the name without needing the buffer to be aligned for them.
            std::memcpy(&key, record, sizeof key);
            std::memcpy(name, record + sizeof key, sizeof name);
            // The name ends at kMaxName whatever the file holds there.
            name[format::kMaxName] = u'\0';
            // The first refused key ends the load and leaves later records unread.
            if (!add(key, name)) break;
        }
        kestrion::traceMessage("Loaded Data... %s\n", path_.c_str());
    } catch (...) {
        traceException(kMapBcdTraceName, __LINE__, "CHaAddrMapBCD::load");
    }
    ready_.store(opened, std::memory_order_release);
    return opened;
}

bool CHaAddrMapBCD::saveBG() { return saveSlot_.start(&CHaAddrMapBCD::saveProc, this, "mapSave", 1); }

void CHaAddrMapBCD::saveProc(ThreadSlot *slot) { static_cast<CHaAddrMapBCD *>(slot->owner())->save(); }

bool CHaAddrMapBCD::save() {
    std::lock_guard<std::mutex> lock(mu_);
    try {
        kestrion::StoreFileWriter file(path_);
        bool ok = file.opened();
        // A sorted copy writes buckets by ascending slot and leaves usedSlots_ in creation order;
        // records within a bucket keep insertion order.
        std::vector<int> used = usedSlots_;
        std::sort(used.begin(), used.end());
        for (size_t i = 0; ok && i < used.size(); ++i) {
            for (const __AddressMapDataBCD *record : *slots_[used[i]]) {
                ok = file.write(record, kRecordSize);
                if (!ok) break;
            }
        }
        // A failed close makes the save false.
        return file.close() && ok;
    } catch (...) {
        traceException(kMapBcdTraceName, __LINE__, "CHaAddrMapBCD::save");
        return false;
    }
}
