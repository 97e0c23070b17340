#include "HaAddrMapPN.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

using kestrion::traceException;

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
        bucket->emplace_back(std::u16string_view(name).substr(0, 23));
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
    FILE *file = nullptr;
    try {
        if (globalLib().util().fileExists(path_)) file = std::fopen(path_.c_str(), "rb");
        if (file) {
            RecordReader reader(file);
            unsigned char record[kRecordSize];
            while (!slot.stopRequested() && reader.read(record, kRecordSize)) {
                int32_t key;
                char16_t name[24];
                std::memcpy(&key, record, 4);
                std::memcpy(name, record + 4, 48);
                name[23] = u'\0';
                if (!add(key, name)) break;
            }
        }
        kestrion::traceMessage("Loaded Data... %s\n", path_.c_str());
    } catch (...) {
        traceException(kFile, __LINE__, "CHaAddrMapPN::load");
    }
    bool opened = file != nullptr;
    if (file) std::fclose(file);
    ready_.store(opened, std::memory_order_release);
    return opened;
}

bool CHaAddrMapPN::saveBG() { return saveSlot_.start(&CHaAddrMapPN::saveProc, this, "mapSave", 1); }

void CHaAddrMapPN::saveProc(ThreadSlot *slot) { static_cast<CHaAddrMapPN *>(slot->owner())->save(); }

bool CHaAddrMapPN::save() {
    std::lock_guard<std::mutex> lock(mu_);
    FILE *file = nullptr;
    bool ok = false;
    try {
        globalLib().util().fileDelete(path_);
        file = std::fopen(path_.c_str(), "wb");
        if (file) {
            ok = true;
            std::vector<int> keys = usedSlots_;
            std::sort(keys.begin(), keys.end());
            for (int key : keys) {
                if (!ok) break;
                for (const std::u16string &name : *slots_[key]) {
                    unsigned char record[kRecordSize] = {};
                    char16_t field[24];
                    kestrion::fieldCopy(field, 24, name);
                    int32_t k = key;
                    std::memcpy(record, &k, 4);
                    std::memcpy(record + 4, field, 48);
                    if (CHgUtil::writeAll(file, record, kRecordSize) != static_cast<int64_t>(kRecordSize)) {
                        ok = false;
                        break;
                    }
                }
            }
        }
    } catch (...) {
        traceException(kFile, __LINE__, "CHaAddrMapPN::save");
        ok = false;
    }
    if (file && std::fclose(file) != 0) ok = false;
    return ok;
}
