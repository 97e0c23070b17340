/*
 * Turns source bytes into the engine's UTF-16 and cuts the decoded lines into fields.
 * detectEncoding picks one encoding for a whole file, by a BOM or by a strict UTF-8 check of every
 * byte, and decodeLine then applies it line by line, passing CP949 through a per-thread converter
 * into UTF-8 first. The split and join helpers share one set of blanks, which includes the
 * full-width space.
 */
#include "Text.h"

#include "Cp949Iconv.h"
#include "Utf.h"

namespace zipdb {

namespace {

// Length of the UTF-8 sequence starting at `i`, 0 when it is not a valid sequence: overlong
// forms, surrogates (U+D800..U+DFFF) and code points past U+10FFFF are not UTF-8.
size_t utf8SequenceLength(std::string_view s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char b = byte(0);
    // The lead byte fixes the length: 0x80..0xC1 (continuation bytes and overlong two-byte leads)
    // and 0xF5 and above are never leads.
    const size_t n = b < 0x80                 ? 1
                     : b >= 0xC2 && b <= 0xDF ? 2
                     : (b & 0xF0) == 0xE0     ? 3
                     : b >= 0xF0 && b <= 0xF4 ? 4
                                              : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((byte(k) & 0xC0) != 0x80) return 0;
    // The second byte rules out what the lead alone cannot: E0 80 80 is an overlong three-byte
    // form, ED A0 80 a surrogate, F4 90 80 80 a code point past U+10FFFF.
    if ((b == 0xE0 && byte(1) < 0xA0) || (b == 0xED && byte(1) >= 0xA0) || (b == 0xF0 && byte(1) < 0x90) ||
        (b == 0xF4 && byte(1) >= 0x90))
        return 0;
    return n;
}

bool isValidUtf8(std::string_view s) {
    // Empty text counts as valid, so an empty file without a BOM is detected as UTF-8.
    for (size_t i = 0; i < s.size();) {
        size_t n = utf8SequenceLength(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\x3000'; }

std::u16string trimmed(std::u16string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return std::u16string(s.substr(b, e - b));
}

}  // namespace

Encoding detectEncoding(std::string_view bytes) {
    // Only the BOM is checked here; the rest of the file is validated line by line in decodeLine.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return Encoding::Utf8Bom;
    return isValidUtf8(bytes) ? Encoding::Utf8 : Encoding::Cp949;
}

const char *encodingName(Encoding encoding) {
    switch (encoding) {
        case Encoding::Utf8Bom: return "UTF-8(BOM)";
        case Encoding::Utf8: return "UTF-8";
        case Encoding::Cp949: return "CP949";
    }
    return "";
}

std::optional<std::u16string> decodeLine(std::string_view bytes, Encoding encoding) {
    if (encoding != Encoding::Cp949) {
        if (!isValidUtf8(bytes)) return std::nullopt;
        return fromUtf8(bytes);
    }
    // One converter per reading thread for all its lines: opening one costs more than a line.
    thread_local kestrion::cp949::Iconv fromCp949("UTF-8", "CP949");
    std::string utf8;
    if (!fromCp949.append(bytes, utf8)) return std::nullopt;
    return fromUtf8(utf8);
}

std::u16string fromUtf8(std::string_view s) { return kestrion::utf8ToUtf16(s); }

std::string toUtf8(std::u16string_view text) { return kestrion::utf16ToUtf8(text); }

std::vector<std::u16string> splitKeepEmpty(std::u16string_view line, char16_t delimiter) {
    std::vector<std::u16string> out;
    size_t start = 0;
    while (true) {
        size_t pos = line.find(delimiter, start);
        // The last field runs to the end of the line: "a, ,b" at ',' gives a, empty, b, and an
        // empty line gives one empty field.
        out.push_back(trimmed(line.substr(start, pos == std::u16string_view::npos ? line.npos : pos - start)));
        if (pos == std::u16string_view::npos) break;
        start = pos + 1;
    }
    return out;
}

std::vector<std::u16string> splitWords(std::u16string_view text) {
    std::vector<std::u16string> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text[i])) ++i;
        size_t start = i;
        while (i < text.size() && !isBlank(text[i])) ++i;
        if (i > start) out.emplace_back(text.substr(start, i - start));
    }
    return out;
}

std::u16string joinWords(const std::vector<std::u16string> &words, std::u16string_view separator) {
    std::u16string out;
    for (const std::u16string &w : words) {
        if (w.empty()) continue;
        if (!out.empty()) out += separator;
        out += w;
    }
    return out;
}

std::optional<long long> parseNumber(std::u16string_view text) {
    // At most twelve digits keep the value far inside long long; leading zeros pass, so "007"
    // gives 7.
    if (text.empty() || text.size() > 12) return std::nullopt;
    long long value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return value;
}

}  // namespace zipdb
