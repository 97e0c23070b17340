/*
 * Turns stored archive entry names into relative paths. cleanEntryName strips drives, leading
 * separators and everything through a separator-dot-dot-separator step, repeating until nothing
 * changes. relativeEntryPath then splits the result and refuses any name that could still leave
 * the root. entryNameToUtf8 converts names without the UTF-8 flag from CP949 with iconv. Backslash
 * and slash count as separators alike throughout.
 */
#include "updatelib/core/EntryNames.h"

#include <iconv.h>
#include <vector>

namespace telvora {
namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// Position just past the first separator, "..", separator; npos when there is none.
std::size_t pastFirstParentStep(const std::string &name) {
    // Example: "a/../b" matches at i=1 and returns 5, so the caller keeps "b". A leading "../" has
    // no separator before it and does not match.
    for (std::size_t i = 0; i + 3 < name.size(); ++i)
        if (isSeparator(name[i]) && name[i + 1] == '.' && name[i + 2] == '.' && isSeparator(name[i + 3])) return i + 4;
    return std::string::npos;
}

bool isAscii(const std::string &text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

std::string cleanEntryName(std::string name) {
    // Example: "C:\..\x" loses "C:", then its leading "\", leaving "..\x". Nothing changes on the
    // next pass, so relativeEntryPath later refuses it for its ".." part.
    for (std::string before; before != name;) {
        before = name;
        if (name.size() >= 2 && name[1] == ':') name.erase(0, 2);
        if (!name.empty() && isSeparator(name[0])) name.erase(0, 1);
        const std::size_t past = pastFirstParentStep(name);
        if (past != std::string::npos) name.erase(0, past);
    }
    return name;
}

std::optional<std::string> relativeEntryPath(const std::string &cleaned) {
    std::string path;
    std::size_t start = 0;
    // Running to start == size also takes the last part after a trailing separator; "a//b/./c"
    // becomes "a/b/c".
    while (start <= cleaned.size()) {
        std::size_t end = start;
        while (end < cleaned.size() && !isSeparator(cleaned[end])) ++end;
        const std::string part = cleaned.substr(start, end - start);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") path += (path.empty() ? "" : "/") + part;
        start = end + 1;
    }
    // A name that still starts with a separator or a drive is refused, as is one with no parts at
    // all.
    if (path.empty() || (!cleaned.empty() && (isSeparator(cleaned[0]) || (cleaned.size() > 1 && cleaned[1] == ':'))))
        return std::nullopt;
    return path;
}

std::string entryNameToUtf8(const std::string &stored, bool utf8Flag) {
    if (utf8Flag || isAscii(stored)) return stored;
    iconv_t cd = iconv_open("UTF-8", "CP949");
    if (cd == reinterpret_cast<iconv_t>(-1)) return stored;
    std::vector<char> out(stored.size() * 2 + 4);
    char *in = const_cast<char *>(stored.data());
    std::size_t inLeft = stored.size();
    char *outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // Any conversion failure, including running out of output room, leaves the stored bytes as
    // they are.
    if (done == static_cast<std::size_t>(-1)) return stored;
    return std::string(out.data(), outPtr);
}

}  // namespace telvora
