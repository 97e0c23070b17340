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
#include "HuMemSpool.h"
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

private:
    static void loadProc(ThreadSlot *slot);
    static void saveProc(ThreadSlot *slot);
    bool load(const ThreadSlot &slot);
    bool save();

    ThreadSlot loadSlot_;
    ThreadSlot saveSlot_;
    CHuMemSpool<CStringArrayW> pool_;
    CStringArrayW **slots_;  // kSlots entries, guarded by mu_
    // The slots holding a bucket, in the order they were first filled (guarded by mu_): clearing
    // and saving cost what was loaded, not the table's size.
    std::vector<int> usedSlots_;
    std::mutex mu_;
    std::string path_;
    std::atomic<bool> ready_{false};
};
