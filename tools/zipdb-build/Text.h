// Text helpers of the data builder: encoding detection of a source file, CP949 and UTF-8
// decoding into the engine's UTF-16, and field splitting.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zipdb {

enum class Encoding { Utf8Bom, Utf8, Cp949 };

// A BOM means UTF-8; otherwise a file that is valid UTF-8 throughout is UTF-8, else CP949.
Encoding detectEncoding(std::string_view bytes);
const char *encodingName(Encoding encoding);

// Decodes one line; nothing when the bytes are not valid in the encoding.
std::optional<std::u16string> decodeLine(std::string_view bytes, Encoding encoding);

std::u16string fromUtf8(std::string_view utf8);
std::string toUtf8(std::u16string_view text);

// Splits at `delimiter`, keeping empty fields; each field loses surrounding blanks.
std::vector<std::u16string> splitKeepEmpty(std::u16string_view line, char16_t delimiter);
// Splits at spaces, dropping empty pieces.
std::vector<std::u16string> splitWords(std::u16string_view text);
std::u16string joinWords(const std::vector<std::u16string> &words, std::u16string_view separator = u" ");

// A non-negative decimal of ASCII digits (empty text: nothing).
std::optional<long long> parseNumber(std::u16string_view text);

}  // namespace zipdb
