#include "HaAddrList.h"

#include <algorithm>
#include <cstring>

#include "StoreFile.h"

using kestrion::traceException;
namespace format = kestrion::zipdb_format;

namespace {
constexpr const char *kListTraceName = "HaAddrList";

std::u16string_view optionalView(const char16_t *s) {
    return s ? std::u16string_view(s) : std::u16string_view();
}
}  // namespace

CHaAddrList::~CHaAddrList() {
    loadSlot_.stop(false);
    saveSlot_.stop(false);
    clear();
}

bool CHaAddrList::init(const std::string &path) {
    try {
        loadSlot_.stop(false);
        ready_.store(false, std::memory_order_release);
        path_ = path;
        clear();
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
    records_.clear();
    records_.shrink_to_fit();
    texts_.reset();
}

size_t CHaAddrList::bytesHeld() const {
    // A deque holds its records in blocks of 512 bytes and one pointer per block.
    const size_t perBlock = std::max<size_t>(1, 512 / sizeof(__AddressListData));
    const size_t blocks = (records_.size() + perBlock - 1) / perBlock;
    return blocks * (512 + sizeof(void *)) + texts_.bytesHeld();
}

// A zeroed record at the end of the list holding `text`; the caller holds mu_.
__AddressListData *CHaAddrList::append(std::u16string_view text) {
    __AddressListData &record = records_.emplace_back();
    std::memset(&record, 0, sizeof record);
    record.text = texts_.intern(text.substr(0, format::kMaxListText));
    return &record;
}

void CHaAddrList::loadProc(ThreadSlot *slot) { static_cast<CHaAddrList *>(slot->owner())->load(*slot); }

bool CHaAddrList::load(const ThreadSlot &slot) {
    clear();
    std::lock_guard<std::mutex> lock(mu_);
    bool opened = false;
    try {
        kestrion::StoreFileReader file(path_);
        opened = file.opened();
        __AddressListRecord in;
        while (opened && !slot.stopRequested() && file.read(&in, kRecordSize)) {
            __AddressListData *record = append(kestrion::fieldView(in.text, format::kMaxListText));
            kestrion::copyRecordNumbers(in, *record);
        }
        texts_.freeze();
        kestrion::traceMessage("Loaded Data... %s\n", path_.c_str());
    } catch (...) {
        traceException(kListTraceName, __LINE__, "CHaAddrList::load");
    }
    maxLen_ = 0;
    ready_.store(opened, std::memory_order_release);
    return opened;
}

bool CHaAddrList::matches(std::u16string_view text, std::u16string_view needle) const {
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
        if (last.data() == nullptr) last = text;
        return last.find(needle) != std::u16string_view::npos;
    }
    return text.find(needle) != std::u16string_view::npos;
}

int CHaAddrList::srch(const char16_t *needle, AddressListArray &out, int max) {
    return srch(needle, nullptr, out, max);
}

int CHaAddrList::srch(const char16_t *first, const char16_t *second, AddressListArray &out, int max) {
    out.clear();
    try {
        std::lock_guard<std::mutex> lock(mu_);
        std::u16string_view secondView = optionalView(second);
        // Records sharing a place path share its text, and runs of them stand together: the
        // answer for the last text seen is kept.
        const char16_t *lastText = nullptr;
        bool lastTake = false;
        for (__AddressListData &record : records_) {
            if (static_cast<int>(out.size()) >= max) break;
            bool take = true;
            if (first) {
                if (record.text != lastText) {
                    const std::u16string_view text = record.textView();
                    lastTake = matches(text, first);
                    if (lastTake && second && !separatorMode_)
                        lastTake = text.find(secondView) != std::u16string_view::npos;
                    lastText = record.text;
                }
                take = lastTake;
            }
            if (take) out.push_back(&record);
        }
    } catch (...) {
        traceException(kListTraceName, __LINE__, "CHaAddrList::srch");
    }
    return static_cast<int>(out.size());
}

__AddressListData *CHaAddrList::add(const char16_t *text, int postCode, int numFrom, int numTo, int rangeKind,
                                    int kindFlags) {
    try {
        if (!text) return nullptr;
        std::u16string_view view(text);
        std::lock_guard<std::mutex> lock(mu_);
        __AddressListData *record = append(view);
        record->postCode = postCode;
        record->numFrom = numFrom;
        record->numTo = numTo;
        record->rangeKind = static_cast<uint8_t>(rangeKind);
        record->kindFlags = static_cast<uint16_t>(kindFlags);
        if (static_cast<int>(view.size()) > maxLen_) maxLen_ = static_cast<int>(view.size());
        return record;
    } catch (...) {
        traceException(kListTraceName, __LINE__, "CHaAddrList::add");
        return nullptr;
    }
}

__AddressListData *CHaAddrList::add(const char16_t *text, int extraCode, int postCode, int numFrom, int numTo,
                                    int dongRange, int rangeKind, int kindFlags) {
    __AddressListData *record = add(text, postCode, numFrom, numTo, rangeKind, kindFlags);
    if (record) {
        record->extraCode = extraCode;
        record->dongRange = dongRange;
    }
    return record;
}

bool CHaAddrList::saveBG() { return saveSlot_.start(&CHaAddrList::saveProc, this, "listSave", 1); }

void CHaAddrList::saveProc(ThreadSlot *slot) { static_cast<CHaAddrList *>(slot->owner())->save(); }

bool CHaAddrList::save() {
    std::lock_guard<std::mutex> lock(mu_);
    try {
        kestrion::StoreFileWriter file(path_);
        bool ok = file.opened();
        for (const __AddressListData &record : records_) {
            if (!ok) break;
            __AddressListRecord out;
            std::memset(&out, 0, sizeof out);
            kestrion::fieldCopy(out.text, format::kListTextUnits, record.textView());
            kestrion::copyRecordNumbers(record, out);
            ok = file.write(&out, kRecordSize);
        }
        return file.close() && ok;
    } catch (...) {
        traceException(kListTraceName, __LINE__, "CHaAddrList::save");
        return false;
    }
}
