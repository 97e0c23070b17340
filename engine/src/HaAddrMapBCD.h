// CHaAddrMapBCD: names keyed by a 64-bit code, bucketed by code / 10,000 in a direct-index
// table of 1,000,000 slots. File: 56-byte records (64-bit key, 24-unit name).
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "GlobalLib.h"
#include "HuMemSpool.h"
#include "ZipDbFormat.h"

struct __AddressMapDataBCD {
    int64_t key;
    char16_t name[kestrion::zipdb_format::kNameUnits];
};
static_assert(sizeof(__AddressMapDataBCD) == kestrion::zipdb_format::kMapBCDRecordSize, "BCD record size");

class CHaAddrMapBCD {
public:
    static constexpr int kSlots = kestrion::zipdb_format::kMapSlots;
    static constexpr size_t kRecordSize = kestrion::zipdb_format::kMapBCDRecordSize;

    CHaAddrMapBCD();
    virtual ~CHaAddrMapBCD();
    CHaAddrMapBCD(const CHaAddrMapBCD &) = delete;
    CHaAddrMapBCD &operator=(const CHaAddrMapBCD &) = delete;

    bool init(const std::string &path);
    bool isReady() const { return ready_.load(std::memory_order_acquire); }
    void clear();
    bool add(int64_t key, const char16_t *name);
    bool srch(std::u16string &out, int64_t key);
    void setPath(const std::string &path) { path_ = path; }
    bool saveBG();
    void waitIdle();

private:
    using Bucket = std::vector<__AddressMapDataBCD *>;
    static void loadProc(ThreadSlot *slot);
    static void saveProc(ThreadSlot *slot);
    bool load(const ThreadSlot &slot);
    bool save();

    ThreadSlot loadSlot_;
    ThreadSlot saveSlot_;
    CHuMemSpool<__AddressMapDataBCD> pool_;
    Bucket **slots_;  // kSlots entries, guarded by mu_
    // The slots holding a bucket, in the order they were first filled (guarded by mu_): clearing
    // and saving cost what was loaded, not the table's size.
    std::vector<int> usedSlots_;
    std::mutex mu_;
    std::string path_;
    std::atomic<bool> ready_{false};
};
