/*
 * Reads every file member of a zip archive through minizip's unzip API. forEachZipMember opens the
 * archive, has listMembers record each member's decoded name and directory position, and sorts
 * them by name. It then seeks back to each position to inflate the whole member and hand it to the
 * caller's callback; the first failure ends the walk with its message.
 */
#include "ZipArchive.h"

#include <unzip.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Text.h"

namespace zipdb {

namespace {

// General-purpose flag bits of a zip entry: bit 11 marks a UTF-8 name, bit 0 encryption.
constexpr unsigned long kUtf8NameFlag = 0x800;
constexpr unsigned long kEncryptedFlag = 0x1;

struct Member {
    std::string name;
    unz64_file_pos pos{};
    bool encrypted = false;
};

struct UnzipCloser {
    void operator()(void *zf) const { unzClose(zf); }
};
using Archive = std::unique_ptr<void, UnzipCloser>;

std::string damaged(const std::string &path) {
    return path + ": 압축 파일이 손상되었거나 zip 파일이 아닙니다";
}

// The central directory in name order; directories are left out.
bool listMembers(unzFile zf, const std::string &path, std::vector<Member> &members, std::string &error) {
    int rc = unzGoToFirstFile(zf);
    for (; rc == UNZ_OK; rc = unzGoToNextFile(zf)) {
        unz_file_info64 info{};
        // The first call only learns the name length; the second reads the name into a buffer of
        // exactly that size.
        if (unzGetCurrentFileInfo64(zf, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) break;
        std::string raw(info.size_filename, '\0');
        if (unzGetCurrentFileInfo64(zf, &info, raw.data(), raw.size(), nullptr, 0, nullptr, 0) != UNZ_OK) break;
        if (raw.empty() || raw.back() == '/') continue;
        Member m{decodeMemberName(raw, (info.flag & kUtf8NameFlag) != 0), {}, (info.flag & kEncryptedFlag) != 0};
        if (unzGetFilePos64(zf, &m.pos) != UNZ_OK) break;
        members.push_back(std::move(m));
    }
    // A break leaves rc at UNZ_OK, so a failed read of the directory is reported as damage just
    // like a failed step.
    if (rc != UNZ_END_OF_LIST_OF_FILE) {
        error = damaged(path);
        return false;
    }
    std::sort(members.begin(), members.end(), [](const Member &a, const Member &b) { return a.name < b.name; });
    return true;
}

// The whole member; a CRC mismatch or an inflate error is a damaged archive.
bool readMember(unzFile zf, const std::string &where, const Member &m, std::string &bytes, std::string &error) {
    if (m.encrypted) {
        error = where + ": 암호가 걸린 항목은 읽을 수 없습니다";
        return false;
    }
    if (unzGoToFilePos64(zf, &m.pos) != UNZ_OK || unzOpenCurrentFile(zf) != UNZ_OK) {
        error = where + ": 압축 항목을 열 수 없습니다 (파일이 손상되었습니다)";
        return false;
    }
    // Read in 64 KiB chunks until unzReadCurrentFile returns 0 at the end or a negative error.
    char buffer[1 << 16];
    int n = 0;
    while ((n = unzReadCurrentFile(zf, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
    // Closing is where a CRC mismatch shows up, so it is checked even after a clean read.
    int closed = unzCloseCurrentFile(zf);
    if (n < 0 || closed != UNZ_OK) {
        error = where + ": 압축 항목이 손상되었습니다" + (closed == UNZ_CRCERROR ? " (CRC 불일치)" : "");
        return false;
    }
    return true;
}

}  // namespace

std::string decodeMemberName(const std::string &raw, bool utf8Flag) {
    if (!utf8Flag) {
        // Without the flag CP949 is tried first, then UTF-8; with it only UTF-8.
        if (std::optional<std::u16string> name = decodeLine(raw, Encoding::Cp949)) return toUtf8(*name);
    }
    if (std::optional<std::u16string> name = decodeLine(raw, Encoding::Utf8)) return toUtf8(*name);
    // Neither encoding fits: keep the name readable in the report.
    std::string out;
    // Each non-ASCII byte becomes '?', so a broken name still prints.
    for (char c : raw) out += static_cast<unsigned char>(c) < 0x80 ? c : '?';
    return out;
}

bool forEachZipMember(const std::string &path,
                      const std::function<bool(const std::string &, std::string &&, std::string &)> &read,
                      std::string &error) {
    // Archive closes the file on every return below.
    Archive zf(unzOpen64(path.c_str()));
    if (!zf) {
        error = damaged(path);
        return false;
    }
    std::vector<Member> members;
    if (!listMembers(zf.get(), path, members, error)) return false;
    for (const Member &m : members) {
        std::string bytes;
        if (!readMember(zf.get(), path + ":" + m.name, m, bytes, error)) return false;
        if (!read(m.name, std::move(bytes), error)) return false;
    }
    return true;
}

}  // namespace zipdb
