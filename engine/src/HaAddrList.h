// CHaAddrList: a flat list of 132-byte address records scanned by substring, loaded once on a
// background thread. In separator mode the record text holds "|"-separated fields and the
// search looks at the last field only. In memory a record is 8 bytes; consecutive records with
// the same text share it, and a search tests each such run's text once.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "GlobalLib.h"
#include "HugePages.h"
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

// A record as a search hands it out: the numbers, and the text in the list's text pool.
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

// Sets the numbers of a list entry, held (__AddressListData) or in its file (__AddressListRecord);
// the text and the building key are the caller's.
template <class Entry>
void setListNumbers(Entry &entry, int extraCode, int postCode, int numFrom, int numTo, int dongRange, int rangeKind,
                    int kindFlags) {
    entry.postCode = postCode;
    entry.extraCode = extraCode;
    entry.numFrom = numFrom;
    entry.numTo = numTo;
    entry.dongRange = dongRange;
    entry.kindFlags = static_cast<uint16_t>(kindFlags);
    entry.rangeKind = static_cast<uint8_t>(rangeKind);
}

using AddressListArray = std::vector<__AddressListData *>;
// The records a list search copied out, in list order; their texts stay the list's.
using AddressListRecords = std::vector<__AddressListData>;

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
    // Needles may be nullptr (none). Copies the records taken, at most `max`, into `out` and
    // returns their number. The texts are valid until the list is cleared or loaded again.
    int srch(const char16_t *needle, AddressListRecords &out, int max);
    int srch(const char16_t *first, const char16_t *second, AddressListRecords &out, int max);

    // Building operations (data builder, tests); false when the text is null or memory runs out.
    bool add(const char16_t *text, int postCode, int numFrom, int numTo, int rangeKind, int kindFlags);
    bool add(const char16_t *text, int extraCode, int postCode, int numFrom, int numTo, int dongRange, int rangeKind,
             int kindFlags);
    // Sets the file a save writes without loading anything.
    void setPath(const std::string &path) { path_ = path; }
    bool saveBG();
    void waitIdle();
    size_t size() const { return entries_.size(); }
    // Memory held by the records and their texts.
    size_t bytesHeld() const;

private:
    // A record: its first number and its kind, an index into kinds_. Ten million records of
    // the lot-number list hold some hundred thousand kinds.
    struct Entry {
        int32_t numFrom;
        uint32_t kind;
    };
    static_assert(sizeof(Entry) == 8, "list entry size");
    struct Kind {
        int32_t postCode;
        uint16_t kindFlags;
        uint8_t rangeKind;
        bool operator==(const Kind &) const = default;
    };
    // The numbers that are zero in nearly every record (numTo in all but a few percent of the
    // lot-number and road records; extraCode, dongRange and buildingKey): the records where a
    // number is not zero and its value, in record order.
    template <typename T>
    class SparseColumn {
    public:
        // `index` ascends from call to call; a zero is not stored.
        void put(size_t index, T value) {
            if (value == 0) return;
            // Room first: a failed push leaves both vectors as they were.
            if (values_.size() == values_.capacity()) values_.reserve(std::max<size_t>(16, values_.capacity() * 2));
            records_.push_back(static_cast<uint32_t>(index));
            values_.push_back(value);
        }
        // The position to read record `index` and the records after it from.
        size_t seek(size_t index) const {
            return static_cast<size_t>(std::lower_bound(records_.begin(), records_.end(), index) - records_.begin());
        }
        // The value of record `index`; `pos` is advanced, so indexes must ascend from the sought one.
        T at(size_t &pos, size_t index) const {
            while (pos < records_.size() && records_[pos] < index) ++pos;
            return pos < records_.size() && records_[pos] == index ? values_[pos] : T{0};
        }
        void shrink() {
            records_.shrink_to_fit();
            values_.shrink_to_fit();
        }
        void clear() {
            kestrion::HugeVector<uint32_t>().swap(records_);
            kestrion::HugeVector<T>().swap(values_);
        }
        size_t bytesHeld() const { return records_.capacity() * sizeof(uint32_t) + values_.capacity() * sizeof(T); }

    private:
        kestrion::HugeVector<uint32_t> records_;
        kestrion::HugeVector<T> values_;
    };
    // Positions in the sparse columns while records are read in ascending order.
    struct Cursor {
        size_t numTo, extraCode, dongRange, buildingKey;
    };
    // Consecutive records with the same text: the lists are sorted by text, so the lot-number
    // list of the whole country holds a few thousand runs for ten million records.
    struct Run {
        const char16_t *text;  // in texts_, NUL-terminated
        uint32_t first;        // the run's first record; it ends where the next run begins
        uint32_t length;       // of the text, in units
    };

    static void loadProc(ThreadSlot *slot);
    static void saveProc(ThreadSlot *slot);
    bool load(const ThreadSlot &slot);
    bool save();
    bool matches(std::u16string_view text, std::u16string_view needle) const;
    bool takes(const Run &run, const char16_t *first, std::u16string_view second) const;
    // Appends a record; the caller holds mu_. False when the list is full.
    bool append(std::u16string_view text, const __AddressListData &numbers);
    // Appends a record to the last run.
    bool appendToRun(const __AddressListData &numbers);
    uint32_t kindOf(const Kind &kind);
    Cursor cursorAt(size_t index) const;
    __AddressListData record(size_t index, const Run &run, Cursor &cursor) const;
    size_t runEnd(size_t run) const { return run + 1 < runs_.size() ? runs_[run + 1].first : entries_.size(); }
    void releaseAll();

    ThreadSlot loadSlot_;
    ThreadSlot saveSlot_;
    // All guarded by mu_.
    kestrion::HugeVector<Entry> entries_;
    kestrion::HugeVector<Run> runs_;
    kestrion::HugeVector<Kind> kinds_;
    std::unordered_map<uint64_t, uint32_t> kindIndex_;  // kinds_ by their fields while records are added
    uint32_t lastKind_ = 0;
    SparseColumn<int32_t> numTos_;
    SparseColumn<int32_t> extraCodes_;
    SparseColumn<int32_t> dongRanges_;
    SparseColumn<uint16_t> buildingKeys_;
    kestrion::TextPool texts_;
    std::mutex mu_;
    std::string path_;
    int maxLen_ = 0;
    std::atomic<bool> ready_{false};
    bool separatorMode_ = false;
};
