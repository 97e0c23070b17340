// The input form of the fuzz targets that read a zip archive: either the archive's own bytes
// (they start with "PK"), or a list of parts the target packs into an archive itself, so that the
// fuzzer mutates part names and contents instead of compressed bytes and checksums.
//
// A part is a header line "@@<header>\n" followed by its bytes up to the next "\n@@" or the end
// of the input; the header is the part's name, optionally followed by TAB-separated fields the
// target reads. The seed maker writes the same form (join).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fuzzparts {

struct Part {
    std::string header;
    std::string data;
};

inline bool isRawArchive(std::string_view input) { return input.substr(0, 2) == "PK"; }

inline std::vector<Part> split(std::string_view input) {
    std::vector<Part> parts;
    if (input.substr(0, 2) != "@@") return parts;
    std::size_t at = 0;
    while (at < input.size()) {
        const std::size_t headerEnd = input.find('\n', at + 2);
        Part part;
        part.header = std::string(input.substr(at + 2, headerEnd == std::string_view::npos ? headerEnd : headerEnd - at - 2));
        if (headerEnd == std::string_view::npos) {
            parts.push_back(std::move(part));
            break;
        }
        const std::size_t next = input.find("\n@@", headerEnd);
        const std::size_t end = next == std::string_view::npos ? input.size() : next;
        part.data = std::string(input.substr(headerEnd + 1, end - headerEnd - 1));
        parts.push_back(std::move(part));
        at = next == std::string_view::npos ? input.size() : next + 1;
    }
    return parts;
}

inline std::string join(const std::vector<Part> &parts) {
    std::string out;
    for (const Part &p : parts) {
        if (!out.empty()) out += '\n';
        out += "@@" + p.header + "\n" + p.data;
    }
    return out;
}

// The TAB-separated fields of a header; the first is the name.
inline std::vector<std::string> headerFields(const std::string &header) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = header.find('\t', start);
        fields.push_back(header.substr(start, tab == std::string::npos ? tab : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return fields;
}

}  // namespace fuzzparts
