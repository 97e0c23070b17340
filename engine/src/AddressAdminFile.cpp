/*
 * Answers admin.txt lookups from a per-thread snapshot of the file. findAdminDong refreshes the
 * snapshot when the folder changes or a second has passed. refresh compares the file's stat
 * identity with the stored one and re-reads the pairs through loadPairs only when presence or
 * identity differs, so an unchanged file costs one stat per second.
 */
#include "AddressAdminFile.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "Platform.h"

namespace kestrion {
namespace {

constexpr auto kRecheckAfter = std::chrono::seconds(1);

// Transparent hashing, together with std::equal_to<>, lets pairs.find take a u16string_view
// without building a u16string.
struct ViewHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>()(s); }
};

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    // Two edits of the same size within one second still differ by the nanosecond part of the
    // modification time.
    bool operator==(const FileIdentity &o) const {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec;
    }
};

struct AdminSnapshot {
    std::string folder;
    bool valid = false;  // folder and the fields below describe a check already made
    bool exists = false;
    FileIdentity identity;
    std::chrono::steady_clock::time_point checkedAt;
    std::unordered_map<std::u16string, std::u16string, ViewHash, std::equal_to<>> pairs;  // first line wins
};

// Reads at most 1,023 bytes of a line at a time (a longer line goes on as the next pieces), drops
// a final line feed and the carriage return of a CRLF file, and splits at the first "|".
bool loadPairs(const std::string &path, AdminSnapshot &snap) {
    snap.pairs.clear();
    FILE *file = std::fopen(path.c_str(), "r");
    if (!file) return false;
    char line[1024];
    while (std::fgets(line, sizeof line, file)) {
        std::string_view bytes(line, std::strlen(line));
        if (!bytes.empty() && bytes.back() == '\n') bytes.remove_suffix(1);
        if (!bytes.empty() && bytes.back() == '\r') bytes.remove_suffix(1);
        const std::u16string text = cp949ToUtf16(bytes);
        const size_t bar = text.find(u'|');
        // Lines without a bar, empty lines included, are skipped.
        if (bar == std::u16string::npos) continue;
        // emplace leaves an existing key alone, which is how the first line wins.
        snap.pairs.emplace(text.substr(0, bar), text.substr(bar + 1));
    }
    std::fclose(file);
    return true;
}

void refresh(AdminSnapshot &snap, std::string_view folder, std::chrono::steady_clock::time_point now) {
    std::string path(folder);
    path += "/admin.txt";
    struct stat st {};
    const bool present = stat(path.c_str(), &st) == 0;
    FileIdentity identity;
    if (present) identity = {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    const bool unchanged = snap.valid && snap.folder == folder && snap.exists == present &&
                           (!present || snap.identity == identity);
    // A file that exists but cannot be opened counts as missing.
    if (!unchanged) snap.exists = present && loadPairs(path, snap);
    if (!snap.exists) snap.pairs.clear();
    snap.folder.assign(folder);
    snap.identity = identity;
    snap.checkedAt = now;
    snap.valid = true;
}

}  // namespace

AdminLookup findAdminDong(std::string_view folder, std::u16string_view word, std::u16string_view *replacement) {
    thread_local AdminSnapshot snap;
    const auto now = std::chrono::steady_clock::now();
    // The snapshot is thread_local, so no lock is needed; switching folders on a thread forces a
    // fresh stat and read.
    if (!snap.valid || snap.folder != folder || now - snap.checkedAt >= kRecheckAfter) refresh(snap, folder, now);
    if (!snap.exists) return AdminLookup::kMissing;
    auto it = snap.pairs.find(word);
    if (it == snap.pairs.end()) return AdminLookup::kNoMatch;
    *replacement = it->second;
    return AdminLookup::kMatch;
}

}  // namespace kestrion
