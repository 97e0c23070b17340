#include "HaAddrMapPN.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "StoreFile.h"

using kestrion::traceException;
namespace format = kestrion::zipdb_format;

namespace {
constexpr const char *kFile = "HaAddrMapPN";
}

CHaAddrMapPN::CHaAddrMapPN()
    // calloc: the table's pages are only touched once a slot is used.
    : slots_(static_cast<CStringArrayW **>(std::calloc(kSlots, sizeof(CStringArrayW *)))) {
    if (!slots_) throw std::bad_alloc();
}

CHaAddrMapPN::~CHaAddrMapPN() {
    loadSlot_.stop(false);
    saveSlot_.stop(false);
    std::free(slots_);
}

bool CHaAddrMapPN::init(const std::string &path) {
    loadSlot_.stop(false);
    ready_.store(false, std::memory_order_release);
    path_ = path;
    clear();
    pool_.reset();
    if (!globalLib().util().fileExists(path_)) return false;
    return loadSlot_.start(&CHaAddrMapPN::loadProc, this, "mapLoad", 1);
}

void CHaAddrMapPN::waitIdle() {
    loadSlot_.wait();
    saveSlot_.wait();
}

void CHaAddrMapPN::clear() {
    std::lock_guard<std::mutex> lock(mu_);
    // The string arrays belong to the pool; only the slots are emptied.
    for (int key : usedSlots_) slots_[key] = nullptr;
    usedSlots_.clear();
}

bool CHaAddrMapPN::add(int key, const char16_t *name) {
    try {
        if (!name || key < 0 || key >= kSlots) return false;
        std::lock_guard<std::mutex> lock(mu_);
        CStringArrayW *&bucket = slots_[key];
        if (!bucket) {
            CStringArrayW *fresh = pool_.get();
            if (!fresh) return false;
            fresh->clear();
            usedSlots_.push_back(key);
            bucket = fresh;
        }
        bucket->emplace_back(std::u16string_view(name).substr(0, format::kMaxName));
        return true;
    } catch (...) {
        traceException(kFile, __LINE__, "CHaAddrMapPN::add");
        return false;
    }
}

bool CHaAddrMapPN::srch(std::u16string &out, int key, const char16_t *hint) {
    out.clear();
    try {
        if (key < 0 || key >= kSlots) return false;
        std::lock_guard<std::mutex> lock(mu_);
        const CStringArrayW *bucket = slots_[key];
        if (!bucket || bucket->empty()) return false;
        if (bucket->size() == 1 || !hint || !*hint) {
            out = bucket->front();
            return true;
        }
        for (const std::u16string &name : *bucket) {
            if (name.find(hint) != std::u16string::npos) {
                out = name;
                return true;
            }
        }
    } catch (...) {
        traceException(kFile, __LINE__, "CHaAddrMapPN::srch");
    }
    return false;
}

void CHaAddrMapPN::loadProc(ThreadSlot *slot) { static_cast<CHaAddrMapPN *>(slot->owner())->load(*slot); }

bool CHaAddrMapPN::load(const ThreadSlot &slot) {
    clear();
    bool opened = false;
    try {
        kestrion::StoreFileReader file(path_);
        opened = file.opened();
        unsigned char record[kRecordSize];
        while (opened && !slot.stopRequested() && file.read(record, kRecordSize)) {
            int32_t key;
            char16_t name[format::kNameUnits];
            std::memcpy(&key, record, sizeof key);
            std::memcpy(name, record + sizeof key, sizeof name);
            name[format::kMaxName] = u'\0';
            if (!add(key, name)) break;
        }
        kestrion::traceMessage("Loaded Data... %s\n", path_.c_str());
    } catch (...) {
        traceException(kFile, __LINE__, "CHaAddrMapPN::load");
    }
    ready_.store(opened, std::memory_order_release);
    return opened;
}

bool CHaAddrMapPN::saveBG() { return saveSlot_.start(&CHaAddrMapPN::saveProc, this, "mapSave", 1); }

void CHaAddrMapPN::saveProc(ThreadSlot *slot) { static_cast<CHaAddrMapPN *>(slot->owner())->save(); }

bool CHaAddrMapPN::save() {
    std::lock_guard<std::mutex> lock(mu_);
    try {
        kestrion::StoreFileWriter file(path_);
        bool ok = file.opened();
        std::vector<int> keys = usedSlots_;
        std::sort(keys.begin(), keys.end());
        for (size_t i = 0; ok && i < keys.size(); ++i) {
            for (const std::u16string &name : *slots_[keys[i]]) {
                unsigned char record[kRecordSize] = {};
                char16_t field[format::kNameUnits];
                kestrion::fieldCopy(field, format::kNameUnits, name);
                const int32_t key = keys[i];
                std::memcpy(record, &key, sizeof key);
                std::memcpy(record + sizeof key, field, sizeof field);
                ok = file.write(record, kRecordSize);
                if (!ok) break;
            }
        }
        return file.close() && ok;
    } catch (...) {
        traceException(kFile, __LINE__, "CHaAddrMapPN::save");
        return false;
    }
}
