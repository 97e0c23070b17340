// Unpacking the update archive below an extraction root: entry names cleaned and kept inside the
// root, attributes mapped to this platform's permissions, times from the DOS fields or the "UT"
// extra field. Each file is written to a temporary file beside its target and replaces it only
// when it inflated completely with the right checksum.
#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace telvora {

inline constexpr std::size_t kInflatePiece = 16 * 1024;

struct UnpackReport {
    bool opened = false;               // the archive could be opened
    int filesWritten = 0;
    int foldersMade = 0;
    std::vector<std::string> skipped;  // "name: reason" for every entry not written
};

// `root` ends with "/". Entries are extracted in directory order; a failed entry is skipped.
UnpackReport unpackArchive(const std::string &archivePath, const std::string &root);

// Times and permissions an entry carries, as read from its header.
struct EntryTimes {
    std::time_t modified = 0;
    std::time_t accessed = 0;
    std::time_t created = 0;  // kept for the record: this platform sets no creation time
};

// Applies an "UT" extra field found in `extra` (a sequence of id/size/data blocks) to `times`.
void applyExtendedTimestamp(const unsigned char *extra, std::size_t size, EntryTimes &times);

}  // namespace telvora
