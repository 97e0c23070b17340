/*
 * Holds an address list in columns: runs of records that share a text, one 8-byte entry per record
 * that points into a table of distinct kinds, and sparse columns for numbers that are mostly zero.
 * init empties the list and starts load on a background slot, and ready_ turns true only once the
 * file has opened. add and load both go through append and appendToRun, which need mu_ held and
 * record indexes that ascend. srch and save walk the runs in order and rebuild full records with a
 * Cursor that moves forward through the sparse columns.
 */
#include "HaAddrList.h"

#include <algorithm>
#include <cstring>

#include "StoreFile.h"

using kestrion::traceException;
namespace format = kestrion::zipdb_format;

namespace {
// Passed to traceException in place of a file name.
constexpr const char *kListTraceName = "HaAddrList";

// A null pointer becomes a view with null data, which takes() reads as "no second needle"; an
// empty string still gives a non-null view.
std::u16string_view optionalView(const char16_t *s) {
    return s ? std::u16string_view(s) : std::u16string_view();
}
}  // namespace

// Both threads end before clear() releases the members they work on.
CHaAddrList::~CHaAddrList() {
    loadSlot_.stop(false);
    saveSlot_.stop(false);
    clear();
}

bool CHaAddrList::init(const std::string &path) {
    try {
        // A running load is stopped before path_ and the data change under it, and ready_ drops so
        // isReady() is false while the list reloads.
        loadSlot_.stop(false);
        ready_.store(false, std::memory_order_release);
        path_ = path;
        clear();
        // A missing file leaves the list empty and not ready.
        if (!globalLib().util().fileExists(path_)) return false;
        return loadSlot_.start(&CHaAddrList::loadProc, this, "listLoad", 1);
    } catch (...) {
        traceException(kListTraceName, __LINE__, "CHaAddrList::init");
        return false;
    }
}

void CHaAddrList::waitIdle() {
    loadSlot_.wait();
    saveSlot_.wait();
}

void CHaAddrList::clear() {
    std::lock_guard<std::mutex> lock(mu_);
    releaseAll();
}

// The caller holds mu_.
void CHaAddrList::releaseAll() {
    // Swapping with empty containers gives the capacity back, which clear() on the containers
    // would keep; bytesHeld() falls to the pool's share.
    kestrion::HugeVector<Entry>().swap(entries_);
    kestrion::HugeVector<Run>().swap(runs_);
    kestrion::HugeVector<Kind>().swap(kinds_);
    std::unordered_map<uint64_t, uint32_t>().swap(kindIndex_);
    lastKind_ = 0;
    numTos_.clear();
    extraCodes_.clear();
    dongRanges_.clear();
    buildingKeys_.clear();
    // The texts of runs and of records already copied out by srch are invalid after this.
    texts_.reset();
}

// Counts capacities, not sizes; kindIndex_ is not counted.
size_t CHaAddrList::bytesHeld() const {
    return entries_.capacity() * sizeof(Entry) + runs_.capacity() * sizeof(Run) + kinds_.capacity() * sizeof(Kind) +
           numTos_.bytesHeld() + extraCodes_.bytesHeld() + dongRanges_.bytesHeld() + buildingKeys_.bytesHeld() +
           texts_.bytesHeld();
}

// Consecutive records mostly share their kind: the look-up runs only where it changes.
uint32_t CHaAddrList::kindOf(const Kind &kind) {
    if (lastKind_ < kinds_.size() && kinds_[lastKind_] == kind) return lastKind_;
    auto keyOf = [](const Kind &k) {
        // Packs postCode from bit 24 up, kindFlags into bits 8 to 23 and rangeKind into bits 0 to
        // 7. The cast to uint32_t keeps a negative postCode from filling the upper bits with ones.
        // Example: postCode 1, kindFlags 2, rangeKind 3 give 0x1000203.
        return (uint64_t{static_cast<uint32_t>(k.postCode)} << 24) | (uint64_t{k.kindFlags} << 8) | k.rangeKind;
    };
    if (kindIndex_.empty())  // dropped at the end of a load; records added later need it again
        for (uint32_t i = 0; i < kinds_.size(); ++i) kindIndex_.emplace(keyOf(kinds_[i]), i);
    // The next kinds_ index goes in only when the key is new; otherwise `it` points at the
    // existing kind.
    const auto [it, added] = kindIndex_.try_emplace(keyOf(kind), static_cast<uint32_t>(kinds_.size()));
    if (added) {
        try {
            kinds_.push_back(kind);
        } catch (...) {
            // Removed again so the map never names an index past the end of kinds_; the caller's
            // catch gets the exception.
            kindIndex_.erase(it);
            throw;
        }
    }
    lastKind_ = it->second;
    return lastKind_;
}

bool CHaAddrList::append(std::u16string_view text, const __AddressListData &numbers) {
    const size_t index = entries_.size();
    // Run::first and the sparse columns store indexes as uint32_t.
    if (index >= UINT32_MAX) return false;
    text = text.substr(0, format::kMaxListText);
    // The text stops at an embedded NUL, as a NUL-terminated copy of it would.
    if (const size_t nul = text.find(u'\0'); nul != std::u16string_view::npos) text = text.substr(0, nul);
    // A new run starts only when the text differs from the last run's. Equal texts that are not
    // next to each other make separate runs, each with its own copy in texts_.
    if (runs_.empty() || std::u16string_view(runs_.back().text, runs_.back().length) != text)
        runs_.push_back({texts_.hold(text), static_cast<uint32_t>(index), static_cast<uint32_t>(text.size())});
    return appendToRun(numbers);
}

bool CHaAddrList::appendToRun(const __AddressListData &numbers) {
    const size_t index = entries_.size();
    // Without a run there is no text for the record to share.
    if (index >= UINT32_MAX || runs_.empty()) return false;
    const uint32_t kind = kindOf({numbers.postCode, numbers.kindFlags, numbers.rangeKind});
    entries_.push_back({numbers.numFrom, kind});
    // Each put stores only a non-zero value with its index. Indexes ascend here because each is
    // the current entries_.size().
    numTos_.put(index, numbers.numTo);
    extraCodes_.put(index, numbers.extraCode);
    dongRanges_.put(index, numbers.dongRange);
    buildingKeys_.put(index, numbers.buildingKey);
    return true;
}

CHaAddrList::Cursor CHaAddrList::cursorAt(size_t index) const {
    // Each column is searched by bisection for its first stored record at or after `index`.
    return {numTos_.seek(index), extraCodes_.seek(index), dongRanges_.seek(index), buildingKeys_.seek(index)};
}

// Kind fields come from kinds_, and the sparse numbers come from the columns, 0 when absent. Calls
// that share a cursor must pass ascending indexes.
__AddressListData CHaAddrList::record(size_t index, const Run &run, Cursor &cursor) const {
    const Entry &e = entries_[index];
    const Kind &k = kinds_[e.kind];
    __AddressListData r;
    r.text = run.text;
    r.postCode = k.postCode;
    r.extraCode = extraCodes_.at(cursor.extraCode, index);
    r.numFrom = e.numFrom;
    r.numTo = numTos_.at(cursor.numTo, index);
    r.dongRange = dongRanges_.at(cursor.dongRange, index);
    r.buildingKey = buildingKeys_.at(cursor.buildingKey, index);
    r.kindFlags = k.kindFlags;
    r.rangeKind = k.rangeKind;
    return r;
}

void CHaAddrList::loadProc(ThreadSlot *slot) {
    ThreadSlot::lowerCallerPriority(ThreadSlot::kBehindTreeLoads);
    static_cast<CHaAddrList *>(slot->owner())->load(*slot);
}

bool CHaAddrList::load(const ThreadSlot &slot) {
    // clear() locks mu_ itself, so it runs before the lock below, because std::mutex is not
    // recursive. Holding mu_ through the whole read keeps srch and add waiting until the load
    // ends.
    clear();
    std::lock_guard<std::mutex> lock(mu_);
    bool opened = false;
    try {
        kestrion::StoreFileReader file(path_);
        opened = file.opened();
        // The file tells the number of records: the records are allocated once.
        entries_.reserve(file.fileSize() / kRecordSize);
        __AddressListRecord in;
        __AddressListData numbers{};
        // A record whose text field has the bytes of the one before joins its run untested.
        char16_t runField[format::kListTextUnits];
        bool haveRunField = false;
        // The loop ends on a stop request, on a failed or final read, or when a record cannot be
        // added.
        while (opened && !slot.stopRequested() && file.read(&in, kRecordSize)) {
            kestrion::copyRecordNumbers(in, numbers);
            // The whole fixed field is compared, bytes after the NUL included. Records with the
            // same text but different trailing bytes take the slower path, and append still joins
            // them to the run.
            if (haveRunField && std::memcmp(runField, in.text, sizeof runField) == 0) {
                if (!appendToRun(numbers)) break;
                continue;
            }
            // Dropped before append, so it never describes a record that was not added.
            haveRunField = false;
            if (!append(kestrion::fieldView(in.text, format::kMaxListText), numbers)) break;
            std::memcpy(runField, in.text, sizeof runField);
            haveRunField = true;
        }
        runs_.shrink_to_fit();
        kinds_.shrink_to_fit();
        // Freed to save memory; kindOf rebuilds it if add is called later.
        std::unordered_map<uint64_t, uint32_t>().swap(kindIndex_);
        // buildingKeys_ has another element type, so it cannot share the initializer list.
        for (auto *column : {&numTos_, &extraCodes_, &dongRanges_}) column->shrink();
        buildingKeys_.shrink();
        kestrion::traceMessage("Loaded Data... %s\n", path_.c_str());
    } catch (...) {
        traceException(kListTraceName, __LINE__, "CHaAddrList::load");
    }
    // Only add raises maxLen_, so after a load getMaxLenAddr() reports 0 until records are added.
    maxLen_ = 0;
    // Ready whenever the file opened, even when a stop or an exception cut the load short.
    ready_.store(opened, std::memory_order_release);
    return opened;
}

bool CHaAddrList::matches(std::u16string_view text, std::u16string_view needle) const {
    // Example: "A|B|" gives "B", skipping the empty last field, and "A|B\n" gives "B" after
    // trimming.
    if (separatorMode_) {
        // The last non-empty "|" field, without trailing line feeds; the whole text when none.
        std::u16string_view last;
        size_t end = text.size();
        while (end > 0) {
            size_t bar = text.rfind(u'|', end - 1);
            size_t begin = bar == std::u16string_view::npos ? 0 : bar + 1;
            std::u16string_view piece = text.substr(begin, end - begin);
            if (!piece.empty()) {
                while (!piece.empty() && (piece.back() == u'\n' || piece.back() == u'\r')) piece.remove_suffix(1);
                last = piece;
                break;
            }
            if (bar == std::u16string_view::npos) break;
            end = bar;
        }
        // No non-empty field was found, as for "" or "||": the whole text is searched.
        if (last.data() == nullptr) last = text;
        return last.find(needle) != std::u16string_view::npos;
    }
    return text.find(needle) != std::u16string_view::npos;
}

int CHaAddrList::srch(const char16_t *needle, AddressListRecords &out, int max) {
    return srch(needle, nullptr, out, max);
}

bool CHaAddrList::takes(const Run &run, const char16_t *first, std::u16string_view second) const {
    // A null first needle takes every run, so srch returns the list's first `max` records.
    if (!first) return true;
    const std::u16string_view text(run.text, run.length);
    if (!matches(text, first)) return false;
    // The second needle is ignored in separator mode; otherwise it must appear anywhere in the
    // whole text.
    return second.data() == nullptr || separatorMode_ || text.find(second) != std::u16string_view::npos;
}

int CHaAddrList::srch(const char16_t *first, const char16_t *second, AddressListRecords &out, int max) {
    // On an exception, out keeps the records copied so far, and their number is returned.
    out.clear();
    try {
        std::lock_guard<std::mutex> lock(mu_);
        const std::u16string_view secondView = optionalView(second);
        // A run's records share its text: the text is tested once for all of them.
        for (size_t r = 0; r < runs_.size() && static_cast<int>(out.size()) < max; ++r) {
            const Run &run = runs_[r];
            if (!takes(run, first, secondView)) continue;
            const size_t end = runEnd(r);
            // Sought once per taken run, then advanced record by record.
            Cursor cursor = cursorAt(run.first);
            for (size_t i = run.first; i < end && static_cast<int>(out.size()) < max; ++i)
                out.push_back(record(i, run, cursor));
        }
    } catch (...) {
        traceException(kListTraceName, __LINE__, "CHaAddrList::srch");
    }
    return static_cast<int>(out.size());
}

bool CHaAddrList::add(const char16_t *text, int postCode, int numFrom, int numTo, int rangeKind, int kindFlags) {
    // extraCode and dongRange are zero in this form.
    return add(text, 0, postCode, numFrom, numTo, 0, rangeKind, kindFlags);
}

bool CHaAddrList::add(const char16_t *text, int extraCode, int postCode, int numFrom, int numTo, int dongRange,
                      int rangeKind, int kindFlags) {
    try {
        if (!text) return false;
        const std::u16string_view view(text);
        std::lock_guard<std::mutex> lock(mu_);
        __AddressListData numbers{};
        setListNumbers(numbers, extraCode, postCode, numFrom, numTo, dongRange, rangeKind, kindFlags);
        if (!append(view, numbers)) return false;
        // Measured on the text as given, before append cuts it to kMaxListText.
        if (static_cast<int>(view.size()) > maxLen_) maxLen_ = static_cast<int>(view.size());
        return true;
    } catch (...) {
        traceException(kListTraceName, __LINE__, "CHaAddrList::add");
        return false;
    }
}

bool CHaAddrList::saveBG() { return saveSlot_.start(&CHaAddrList::saveProc, this, "listSave", 1); }

void CHaAddrList::saveProc(ThreadSlot *slot) { static_cast<CHaAddrList *>(slot->owner())->save(); }

bool CHaAddrList::save() {
    // Adds and searches wait until the file is written.
    std::lock_guard<std::mutex> lock(mu_);
    try {
        kestrion::StoreFileWriter file(path_);
        bool ok = file.opened();
        // One cursor serves the whole save, because records are visited from index 0 upward.
        Cursor cursor = cursorAt(0);
        for (size_t r = 0; ok && r < runs_.size(); ++r) {
            const Run &run = runs_[r];
            __AddressListRecord out;
            // Zeroed so the padding bytes go out as zeros.
            std::memset(&out, 0, sizeof out);
            // The text field is filled once per run, before that run's records.
            kestrion::fieldCopy(out.text, format::kListTextUnits, std::u16string_view(run.text, run.length));
            for (size_t i = run.first, end = runEnd(r); ok && i < end; ++i) {
                kestrion::copyRecordNumbers(record(i, run, cursor), out);
                ok = file.write(&out, kRecordSize);
            }
        }
        // A failed close makes the save false even when every write succeeded.
        return file.close() && ok;
    } catch (...) {
        traceException(kListTraceName, __LINE__, "CHaAddrList::save");
        return false;
    }
}
