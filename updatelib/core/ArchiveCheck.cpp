/*
 * Checks an archive by its name's last four characters, case-folded, and by inflating every entry
 * through one 16 KiB buffer with minizip. The first entry that fails to open, inflate or close
 * ends the walk, and the archive is closed before returning.
 */
#include "updatelib/core/ArchiveCheck.h"

#include <cctype>
#include <minizip/unzip.h>
#include <vector>

namespace telvora {

bool isZipName(const std::string &path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char &c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".zip";
}

bool archiveIntact(const std::string &path) {
    unzFile zip = unzOpen64(path.c_str());
    if (!zip) return false;
    std::vector<char> buffer(16 * 1024);
    bool ok = true;
    // An archive with no entries passes: the loop body never runs and ok stays true.
    for (int at = unzGoToFirstFile(zip); ok && at == UNZ_OK; at = unzGoToNextFile(zip)) {
        if (unzOpenCurrentFile(zip) != UNZ_OK) {
            ok = false;
            break;
        }
        int got = 0;
        // The data is thrown away; the loop ends with got at 0 for a clean end, or negative for an
        // inflate error.
        while ((got = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0) {
        }
        // Closing an entry read to its end reports a CRC mismatch.
        ok = got == 0 && unzCloseCurrentFile(zip) == UNZ_OK;
    }
    unzClose(zip);
    return ok;
}

}  // namespace telvora
