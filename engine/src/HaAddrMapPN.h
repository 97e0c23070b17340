// CHaAddrMapPN: names keyed by a number 0..999,999 in a direct-index table; a key may hold
// several names in the order they were added. File: 52-byte records (key, 24-unit name).
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "GlobalLib.h"
#include "HugePages.h"
#include "TextPool.h"
#include "ZipDbFormat.h"

class CHaAddrMapPN {
public:
    static constexpr int kSlots = kestrion::zipdb_format::kMapSlots;
    static constexpr size_t kRecordSize = kestrion::zipdb_format::kMapPNRecordSize;

    CHaAddrMapPN();
    virtual ~CHaAddrMapPN();
    CHaAddrMapPN(const CHaAddrMapPN &) = delete;
    CHaAddrMapPN &operator=(const CHaAddrMapPN &) = delete;

    bool init(const std::string &path);
    bool isReady() const { return ready_.load(std::memory_order_acquire); }
    void clear();
    bool add(int key, const char16_t *name);
    // First name of the key; with a hint (and more than one name), the first that contains it.
    bool srch(std::u16string &out, int key, const char16_t *hint);
    void setPath(const std::string &path) { path_ = path; }
    bool saveBG();
    void waitIdle();
    // Memory held by the table, the entries and the names.
    size_t bytesHeld() const;

private:
    static void loadProc(ThreadSlot *slot);
    static void saveProc(ThreadSlot *slot);
    bool load(const ThreadSlot &slot);
    bool save();

    ThreadSlot loadSlot_;
    ThreadSlot saveSlot_;
    // A key's names are a chain of entries in the order they were added; a name that many keys
    // share (a place path) is held once in names_.
    struct Entry {
        const char16_t *name;
        uint32_t next;  // the next entry's index plus one; 0 ends the chain
    };
    bool addLocked(int key, std::u16string_view name);

    uint32_t *slots_;  // kSlots first-entry indexes plus one (0: no name), guarded by mu_
    kestrion::HugeVector<Entry> entries_;  // guarded by mu_
    kestrion::TextPool names_;    // guarded by mu_
    // The slots holding a bucket, in the order they were first filled (guarded by mu_): clearing
    // and saving cost what was loaded, not the table's size.
    kestrion::HugeVector<int> usedSlots_;
    std::mutex mu_;
    std::string path_;
    std::atomic<bool> ready_{false};
};
