/*
 * Extracts every entry of a ZIP archive below a root folder through minizip and reports what was
 * written and what was skipped. unpackArchive walks the central directory. For each entry,
 * readEntry gathers its name, kind, mode and times, and extractEntry checks the name, makes the
 * parent folders and hands files to writeFile. writeFile inflates into a temporary file and
 * renames it over the target. Times start from the DOS date, then any "UT" block of the central
 * header, then one of the local header, each overriding the one before.
 */
#include "updatelib/core/Unpack.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <unistd.h>

#include "updatelib/core/EntryNames.h"

namespace telvora {
namespace {

constexpr unsigned kUtf8NameFlag = 0x800;
constexpr unsigned kDosReadOnly = 0x01;
constexpr unsigned kDosDirectory = 0x10;

struct EntryInfo {
    std::string storedName;  // as UTF-8, before the name rules
    bool directory = false;
    bool symlink = false;
    mode_t mode = 0644;
    EntryTimes times;
};

// umask can only be read by setting it, so it is set to 0 and put back at once.
mode_t currentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// Host systems of the DOS family carry the DOS attributes in the low byte of the external
// attributes; the others (Unix style) carry the file type and permission bits in the high half.
bool madeOnDosFamily(uLong versionMadeBy) {
    const uLong host = versionMadeBy >> 8;
    return host == 0 || host == 6 || host == 10 || host == 11 || host == 14;
}

void readAttributes(const unz_file_info64 &info, EntryInfo &entry) {
    // The user's umask decides the permissions, never the archive, and no file is world-writable;
    // an entry stored read-only stays so, one stored executable keeps its execute bits.
    const mode_t allowed = ~currentUmask() & ~mode_t(S_IWOTH);
    if (madeOnDosFamily(info.version)) {
        entry.directory = (info.external_fa & kDosDirectory) != 0;
        entry.mode = ((info.external_fa & kDosReadOnly) ? 0444 : 0666) & allowed;
        return;
    }
    const auto unixMode = static_cast<mode_t>(info.external_fa >> 16);
    entry.directory = S_ISDIR(unixMode);
    entry.symlink = S_ISLNK(unixMode);
    entry.mode = ((unixMode & 0111) ? 0777 : 0666) & allowed;
    // A stored mode with permission bits but no owner write makes the result read-only: 0444 with
    // umask 022 gives 0666 & 0755 = 0644, then 0444. A stored mode of 0 keeps the default.
    if ((unixMode & 0777) && !(unixMode & S_IWUSR)) entry.mode &= ~mode_t(0222);
}

// The DOS date and time are local time.
std::time_t dosTime(const tm_unz &date) {
    std::tm t{};
    t.tm_year = static_cast<int>(date.tm_year) - 1900;
    t.tm_mon = static_cast<int>(date.tm_mon);
    t.tm_mday = static_cast<int>(date.tm_mday);
    t.tm_hour = static_cast<int>(date.tm_hour);
    t.tm_min = static_cast<int>(date.tm_min);
    t.tm_sec = static_cast<int>(date.tm_sec);
    t.tm_isdst = -1;
    return std::mktime(&t);
}

constexpr std::size_t kMaxEntryName = 259;

bool readEntry(unzFile zip, EntryInfo &entry) {
    unz_file_info64 info{};
    char name[kMaxEntryName + 1] = {};
    unsigned char extra[1024];
    // The name buffer is one byte longer than the size passed, so its zero-initialised last byte
    // always terminates the name.
    if (unzGetCurrentFileInfo64(zip, &info, name, kMaxEntryName, extra, sizeof extra, nullptr, 0) != UNZ_OK)
        return false;
    // size_filename is the full stored length; a longer name was cut short in the buffer, so the
    // entry is refused rather than extracted under a truncated name.
    if (info.size_filename > kMaxEntryName) return false;
    entry.storedName = entryNameToUtf8(name, (info.flag & kUtf8NameFlag) != 0);
    readAttributes(info, entry);
    const char last = entry.storedName.empty() ? '\0' : entry.storedName.back();
    if (last == '/' || last == '\\') entry.directory = true;
    // All three times start from the DOS date; a "UT" block then overrides whichever fields it
    // carries.
    entry.times.modified = entry.times.accessed = entry.times.created = dosTime(info.tmu_date);
    // The extra field was read into at most 1,024 bytes, so its length is clamped to what the
    // buffer holds.
    applyExtendedTimestamp(extra, std::min<std::size_t>(info.size_file_extra, sizeof extra), entry.times);
    return true;
}

// Every folder of `relative` below `root`, top down. A part that exists as anything but a real
// folder (a symbolic link among them) stops it, so nothing is written through a link.
bool makeFolders(const std::string &root, const std::string &relative, int &made, std::string &why) {
    // Example: root "/u/" and relative "a/b" check or make "/u/a" and then "/u/a/b"; made counts
    // only the folders created.
    std::string path = root;
    std::size_t start = 0;
    while (start < relative.size()) {
        std::size_t slash = relative.find('/', start);
        if (slash == std::string::npos) slash = relative.size();
        path += relative.substr(start, slash - start);
        struct stat st{};
        // lstat does not follow links, so a link to a folder counts as not a folder.
        if (lstat(path.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                why = path + " is not a folder";
                return false;
            }
        } else if (mkdir(path.c_str(), 0777 & ~mode_t(S_IWOTH)) == 0) {
            ++made;
        } else {
            why = path + ": " + std::strerror(errno);
            return false;
        }
        path += '/';
        start = slash + 1;
    }
    return true;
}

// The local header may carry more times than the directory entry.
void applyLocalTimes(unzFile zip, EntryTimes &times) {
    unsigned char extra[1024];
    const int size = unzGetLocalExtrafield(zip, extra, sizeof extra);
    if (size > 0) applyExtendedTimestamp(extra, static_cast<std::size_t>(size), times);
}

bool inflateInto(unzFile zip, int fd, EntryTimes &times) {
    if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
    // Must come after unzOpenCurrentFile, since minizip reads the local extra field of the open
    // entry; its times override those from the central directory.
    applyLocalTimes(zip, times);
    std::vector<char> piece(kInflatePiece);
    bool ok = true;
    for (;;) {
        // unzReadCurrentFile returns 0 at the end of the entry and a negative code on damaged
        // data.
        const int got = unzReadCurrentFile(zip, piece.data(), static_cast<unsigned>(piece.size()));
        if (got < 0) ok = false;
        if (got <= 0) break;
        if (write(fd, piece.data(), static_cast<size_t>(got)) != got) {
            ok = false;
            break;
        }
    }
    // Closing is checked even after a failure; minizip reports a checksum mismatch here, so a
    // complete read with a wrong checksum still fails.
    return unzCloseCurrentFile(zip) == UNZ_OK && ok;
}

bool writeFile(unzFile zip, const EntryInfo &entry, const std::string &target, std::string &why) {
    const std::size_t slash = target.rfind('/');
    // Example: target "/u/a/f.txt" gives the temporary "/u/a/.f.txt.XXXXXX" in the same folder, so
    // the later rename stays on one file system.
    std::string temp = target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    EntryTimes times = entry.times;
    bool ok = inflateInto(zip, fd, times);
    if (!ok) why = "damaged entry data";
    const timespec stamps[2] = {{times.accessed, 0}, {times.modified, 0}};
    ok = ok && fchmod(fd, entry.mode) == 0 && futimens(fd, stamps) == 0;
    ok = close(fd) == 0 && ok;
    // rename replaces any existing target in one step, so a failed entry leaves the old file as it
    // was.
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
        why = std::strerror(errno);
        ok = false;
    }
    if (!ok) unlink(temp.c_str());
    if (!ok && why.empty()) why = "write error";
    return ok;
}

void extractEntry(unzFile zip, const EntryInfo &entry, const std::string &root, UnpackReport &report) {
    const std::string cleaned = cleanEntryName(entry.storedName);
    const auto relative = relativeEntryPath(cleaned);
    auto skip = [&](const std::string &why) { report.skipped.push_back(entry.storedName + ": " + why); };
    if (!relative) return skip("name leaves the extraction folder");
    if (entry.symlink) return skip("symbolic link");
    std::string why;
    if (entry.directory) {
        if (!makeFolders(root, *relative, report.foldersMade, why)) skip(why);
        return;
    }
    const std::size_t slash = relative->rfind('/');
    if (slash != std::string::npos && !makeFolders(root, relative->substr(0, slash), report.foldersMade, why))
        return skip(why);
    if (!writeFile(zip, entry, root + *relative, why)) return skip(why);
    ++report.filesWritten;
}

std::uint32_t readLe32(const unsigned char *p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

}  // namespace

void applyExtendedTimestamp(const unsigned char *extra, std::size_t size, EntryTimes &times) {
    // Each block is a 2-byte id and a 2-byte size, both little-endian, then the data; the walk
    // stops when fewer than 4 bytes remain.
    for (std::size_t pos = 0; pos + 4 <= size;) {
        const unsigned id = extra[pos] | extra[pos + 1] << 8;
        const std::size_t length = extra[pos + 2] | extra[pos + 3] << 8;
        const unsigned char *data = extra + pos + 4;
        // A size running past the buffer is clamped so reads stay inside it; pos then jumps past
        // the end and the loop ends.
        const std::size_t available = std::min(length, size - pos - 4);
        if (id == 0x5455 && available >= 1) {
            const unsigned flags = data[0];
            std::size_t at = 1;
            std::time_t *fields[3] = {&times.modified, &times.accessed, &times.created};
            // Flag bits 0, 1 and 2 mark modification, access and creation time, and the flagged
            // fields follow in that order, 4 bytes each. Example: flags 3 with 9 data bytes sets
            // modified from bytes 1 to 4 and accessed from bytes 5 to 8.
            for (int bit = 0; bit < 3; ++bit) {
                if (!(flags & (1u << bit)) || at + 4 > available) continue;
                *fields[bit] = static_cast<std::time_t>(readLe32(data + at));
                at += 4;
            }
        }
        pos += 4 + length;
    }
}

UnpackReport unpackArchive(const std::string &archivePath, const std::string &root) {
    UnpackReport report;
    unzFile zip = unzOpen64(archivePath.c_str());
    if (!zip) return report;
    report.opened = true;
    for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip)) {
        EntryInfo entry;
        if (!readEntry(zip, entry)) {
            // storedName is still empty here, so the message begins with "?".
            report.skipped.push_back(entry.storedName + "?: unreadable entry information or a name over 259 bytes");
            continue;
        }
        extractEntry(zip, entry, root, report);
    }
    unzClose(zip);
    return report;
}

}  // namespace telvora
