// CHaAddrList: a flat list of 132-byte address records scanned by substring, loaded once on a
// background thread. In separator mode the record text holds "|"-separated fields and the
// search looks at the last field only.
#pragma once

#include <atomic>
#include <deque>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "GlobalLib.h"
#include "TextPool.h"
#include "ZipDbFormat.h"

// The 132-byte record of the list file.
struct __AddressListRecord {
    char16_t text[kestrion::zipdb_format::kListTextUnits];
    int32_t postCode;
    int32_t extraCode;
    int32_t numFrom;
    int32_t numTo;
    int32_t dongRange;
    uint16_t buildingKey;
    uint16_t kindFlags;
    uint8_t rangeKind;
    uint8_t padding[3];
};
static_assert(sizeof(__AddressListRecord) == kestrion::zipdb_format::kListRecordSize, "list record size");

// A record as it is held in memory: the numbers, and the text in a text pool (a place path
// that thousands of records share is held once).
struct __AddressListData {
    const char16_t *text;  // NUL-terminated, at most kMaxListText units
    int32_t postCode;
    int32_t extraCode;
    int32_t numFrom;
    int32_t numTo;
    int32_t dongRange;
    uint16_t buildingKey;
    uint16_t kindFlags;
    uint8_t rangeKind;

    std::u16string_view textView() const { return kestrion::fieldView(text, kestrion::zipdb_format::kListTextUnits); }
};

using AddressListArray = std::vector<__AddressListData *>;

class CHaAddrList {
public:
    static constexpr size_t kRecordSize = kestrion::zipdb_format::kListRecordSize;

    CHaAddrList() = default;
    virtual ~CHaAddrList();
    CHaAddrList(const CHaAddrList &) = delete;
    CHaAddrList &operator=(const CHaAddrList &) = delete;

    // Empties the list; false (and no load) when the file does not exist.
    bool init(const std::string &path);
    bool isReady() const { return ready_.load(std::memory_order_acquire); }
    void setModeHaveSeperator(bool on) { separatorMode_ = on; }
    int getMaxLenAddr() const { return maxLen_; }
    void clear();
    // Needles may be nullptr (none). Returns the number of records taken, at most `max`.
    int srch(const char16_t *needle, AddressListArray &out, int max);
    int srch(const char16_t *first, const char16_t *second, AddressListArray &out, int max);

    // Building operations (data builder, tests).
    __AddressListData *add(const char16_t *text, int postCode, int numFrom, int numTo, int rangeKind, int kindFlags);
    __AddressListData *add(const char16_t *text, int extraCode, int postCode, int numFrom, int numTo, int dongRange,
                           int rangeKind, int kindFlags);
    // Sets the file a save writes without loading anything.
    void setPath(const std::string &path) { path_ = path; }
    bool saveBG();
    void waitIdle();
    size_t size() const { return records_.size(); }
    // Memory held by the records and their texts.
    size_t bytesHeld() const;

private:
    static void loadProc(ThreadSlot *slot);
    static void saveProc(ThreadSlot *slot);
    bool load(const ThreadSlot &slot);
    bool save();
    bool matches(std::u16string_view text, std::u16string_view needle) const;
    __AddressListData *append(std::u16string_view text);

    ThreadSlot loadSlot_;
    ThreadSlot saveSlot_;
    std::deque<__AddressListData> records_;  // guarded by mu_; a record never moves
    kestrion::TextPool texts_;                // guarded by mu_
    std::mutex mu_;
    std::string path_;
    int maxLen_ = 0;
    std::atomic<bool> ready_{false};
    bool separatorMode_ = false;
};
