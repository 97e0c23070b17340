// Feeds update archives to the update library's unpacker: either a whole archive, or a list of
// entries (FuzzParts.h) packed here, each header "name[\tu|d[\tattributes hex[\t8]]]": made on
// Unix or DOS, the external attributes, the UTF-8 name flag. Every input is unpacked into a
// fresh folder "root/" beside the archive, then both are walked.
//
// Invariants, beyond "no crash":
//   - nothing is written outside the root, whatever the names: the folder holding the root and
//     the archive holds nothing else afterwards;
//   - the root holds no symbolic link and nothing but files and folders;
//   - the folders found are the folders the report says were made, and there are no more files
//     than it says were written (a later entry of the same name replaces an earlier one);
//   - for an entry list: the archive opens, every entry is written or skipped, and every file
//     holds the bytes of one of the entries.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "FuzzParts.h"
#include "TempFolder.h"
#include "ZipMaker.h"
#include "updatelib/core/Unpack.h"

namespace {

namespace fs = std::filesystem;

updatefx::ZipEntry entryOf(const fuzzparts::Part &part) {
    const std::vector<std::string> fields = fuzzparts::headerFields(part.header);
    updatefx::ZipEntry e;
    e.name = fields[0];
    e.data = part.data;
    e.stored = true;
    if (fields.size() > 1 && fields[1] == "u") {
        e.versionMadeBy = updatefx::kMadeOnUnix;
        e.externalAttributes = 0100644u << 16;
    }
    if (fields.size() > 2) e.externalAttributes = static_cast<std::uint32_t>(std::strtoul(fields[2].c_str(), nullptr, 16));
    e.utf8Name = fields.size() > 3 && fields[3] == "8";
    return e;
}

struct Found {
    int files = 0, folders = 0;
    std::set<std::string> contents;
};

void walk(const std::string &folder, Found &found) {
    std::error_code ec;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder, ec)) {
        struct stat st{};
        FUZZ_CHECK(lstat(entry.path().c_str(), &st) == 0);
        FUZZ_CHECK(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
        if (S_ISDIR(st.st_mode)) {
            ++found.folders;
            walk(entry.path().string(), found);
        } else {
            ++found.files;
            found.contents.insert(updatefx::readFile(entry.path().string()));
        }
    }
    FUZZ_CHECK(!ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    updatefx::TempFolder folder;
    const std::string archive = folder / "update.zip";
    const std::string root = folder / "root/";
    FUZZ_CHECK(mkdir(root.c_str(), 0755) == 0);

    std::vector<updatefx::ZipEntry> entries;
    if (fuzzparts::isRawArchive(input)) {
        updatefx::writeFile(archive, std::string(input));
    } else {
        for (const fuzzparts::Part &part : fuzzparts::split(input)) entries.push_back(entryOf(part));
        if (entries.empty() || !updatefx::makeZip(archive, entries)) return 0;
    }
    const telvora::UnpackReport report = telvora::unpackArchive(archive, root);

    FUZZ_CHECK(updatefx::listFolder(folder.path()) == (std::vector<std::string>{"root", "update.zip"}));
    Found found;
    walk(root, found);
    FUZZ_CHECK(found.folders == report.foldersMade);
    FUZZ_CHECK(found.files <= report.filesWritten);
    if (entries.empty()) return 0;
    FUZZ_CHECK(report.opened);
    FUZZ_CHECK(report.filesWritten + report.skipped.size() <= entries.size());
    std::set<std::string> given;
    for (const updatefx::ZipEntry &e : entries) given.insert(e.data);
    for (const std::string &content : found.contents) FUZZ_CHECK(given.count(content) == 1);
    return 0;
}
