#include "HaAddrList.h"

#include <cstring>

#include "StoreFile.h"

using kestrion::traceException;
namespace format = kestrion::zipdb_format;

namespace {
constexpr const char *kFile = "HaAddrList";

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
        pool_.reset();
        if (!globalLib().util().fileExists(path_)) return false;
        return loadSlot_.start(&CHaAddrList::loadProc, this, "listLoad", 1);
    } catch (...) {
        traceException(kFile, __LINE__, "CHaAddrList::init");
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
}

void CHaAddrList::loadProc(ThreadSlot *slot) { static_cast<CHaAddrList *>(slot->owner())->load(*slot); }

bool CHaAddrList::load(const ThreadSlot &slot) {
    clear();
    std::lock_guard<std::mutex> lock(mu_);
    bool opened = false;
    try {
        kestrion::StoreFileReader file(path_);
        opened = file.opened();
        while (opened && !slot.stopRequested()) {
            __AddressListData *record = pool_.get();
            if (!record || !file.read(record, kRecordSize)) break;
            record->text[format::kMaxListText] = u'\0';
            records_.push_back(record);
        }
        kestrion::traceMessage("Loaded Data... %s\n", path_.c_str());
    } catch (...) {
        traceException(kFile, __LINE__, "CHaAddrList::load");
    }
    maxLen_ = 0;
    ready_.store(opened, std::memory_order_release);
    return opened;
}

bool CHaAddrList::matches(const __AddressListData &record, std::u16string_view needle) const {
    std::u16string_view text = record.textView();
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
        for (__AddressListData *record : records_) {
            if (static_cast<int>(out.size()) >= max) break;
            bool take = true;
            if (first) {
                take = matches(*record, first);
                if (take && second && !separatorMode_)
                    take = record->textView().find(secondView) != std::u16string_view::npos;
            }
            if (take) out.push_back(record);
        }
    } catch (...) {
        traceException(kFile, __LINE__, "CHaAddrList::srch");
    }
    return static_cast<int>(out.size());
}

__AddressListData *CHaAddrList::add(const char16_t *text, int postCode, int numFrom, int numTo, int rangeKind,
                                    int kindFlags) {
    try {
        if (!text) return nullptr;
        __AddressListData *record = pool_.get();
        if (!record) return nullptr;
        std::memset(record, 0, sizeof *record);
        std::u16string_view view(text);
        kestrion::fieldCopy(record->text, format::kListTextUnits, view);
        record->postCode = postCode;
        record->numFrom = numFrom;
        record->numTo = numTo;
        record->rangeKind = static_cast<uint8_t>(rangeKind);
        record->kindFlags = static_cast<uint16_t>(kindFlags);
        std::lock_guard<std::mutex> lock(mu_);
        if (static_cast<int>(view.size()) > maxLen_) maxLen_ = static_cast<int>(view.size());
        records_.push_back(record);
        return record;
    } catch (...) {
        traceException(kFile, __LINE__, "CHaAddrList::add");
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
        for (const __AddressListData *record : records_) {
            if (!ok) break;
            ok = file.write(record, kRecordSize);
        }
        return file.close() && ok;
    } catch (...) {
        traceException(kFile, __LINE__, "CHaAddrList::save");
        return false;
    }
}
