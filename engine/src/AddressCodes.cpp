// Character classes (code strings) and the number readers that tell lot numbers, building
// numbers, box numbers and building-dong numbers apart.
#include <climits>
#include <cstdint>

#include "AddressParser.h"

namespace {

// Accepts the plain space and every character from tab through carriage return, which is the
// white-space set that "%d" skips.
bool isScanSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// Reads an integer the way the C library's "%d" does: white space, an optional sign, then
// decimal digits up to the first character that is not one. Values beyond the int range
// saturate instead of overflowing. False (and `pos` unchanged) when no digit is found.
bool scanInt(std::u16string_view s, size_t &pos, int &out) {
    // Scans with a copy of the position, so a failed read leaves `pos` where it was.
    size_t p = pos;
    while (p < s.size() && isScanSpace(s[p])) ++p;
    bool negative = false;
    if (p < s.size() && (s[p] == u'+' || s[p] == u'-')) negative = s[p++] == u'-';
    const size_t digits = p;
    int64_t value = 0;
    // Once the value passes INT_MAX, later digits are still read but no longer added. The value
    // therefore stays below INT_MAX * 10 + 10 and fits int64_t, and "99999999999" ends at the
    // saturated INT_MAX.
    for (; p < s.size() && s[p] >= u'0' && s[p] <= u'9'; ++p)
        if (value <= INT_MAX) value = value * 10 + (s[p] - u'0');
    // A lone sign, or white space with no digit after it, fails here before `out` is touched.
    if (p == digits) return false;
    if (negative) value = -value;
    // Clamps to the int range. For "-2147483648" the value 2147483648 is still built in full, then
    // negated to exactly INT_MIN.
    out = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
    pos = p;
    return true;
}

// "%d-%d": the second number is read only after a literal '-'.
void scanPair(std::u16string_view s, size_t pos, int *first, int *second) {
    if (!scanInt(s, pos, *first)) return;
    // Only a literal '-' starts the second number. If it is missing, or no digit follows it,
    // `*second` keeps the caller's value.
    if (pos < s.size() && s[pos] == u'-') scanInt(s, ++pos, *second);
}

}  // namespace

char CAddressParser::GetCode(char16_t c) {
    if (c >= u'0' && c <= u'9') return 'N';
    switch (c) {
    case u'-':
    case u'/':
    case u'~': return '-';
    case u'산': return 'S';
    case u'번': return 'B';
    case u'지': return 'J';
    case u'동': return 'D';
    case u'호': return 'H';
    case u'로':
    case u'리': return 'R';
    default: return 'C';
    }
}

// Equal neighbouring codes collapse into one letter, so "123-45번지" becomes "N-NBJ" and "서울"
// becomes "C".
void CAddressParser::GetCodeStr(char *out, std::u16string_view word) {
    size_t n = 0;
    char last = '\0';
    for (char16_t c : word) {
        char code = GetCode(c);
        if (code == last) continue;
        // Stops at 79 letters so the terminating NUL always fits in the kCodeBytes buffer.
        if (n == static_cast<size_t>(kCodeBytes - 1)) break;
        out[n++] = code;
        last = code;
    }
    out[n] = '\0';
}

void CAddressParser::GetMainSubNumber(std::u16string_view word, std::string_view code, int *main, int *sub) {
    if (codeIsOneOf(code, {"N", "NB", "NH", "NBJ"})) {
        size_t pos = 0;
        scanInt(word, pos, *main);
        *sub = 0;
    } else if (codeIsOneOf(code, {"SN", "SNB", "SNBJ"})) {
        // "산12-3" read from index 1 gives main 12, because the 산 is a single UTF-16 unit.
        size_t pos = 1;  // "%c" skips the 산
        scanInt(word, pos, *main);
        *sub = 0;
    } else if (codeIsOneOf(code, {"N-N", "N-NB", "N-NH", "N-NBJ"})) {
        scanPair(word, 0, main, sub);
    } else if (codeIsOneOf(code, {"SN-N", "SN-NB", "SN-NH", "SN-NBJ"})) {
        scanPair(word, 1, main, sub);
    }
}

void CAddressParser::GetMainSubNumberInPOBox(std::u16string_view word, std::string_view code, int *box, int *sub) {
    if (code == "N" || code == "NH") {
        size_t pos = 0;
        scanInt(word, pos, *box);
        *sub = 0;
    } else if (code == "N-N" || code == "N-NH") {
        scanPair(word, 0, box, sub);
    }
}

bool CAddressParser::IsDong(std::u16string_view word, int *number) {
    char code[kCodeBytes];
    GetCodeStr(code, word);
    // Only the number before any '-' is kept. "101동" has code "ND" and gives 101, and "101-2"
    // gives 101 as well.
    if (!codeIsOneOf(code, {"N", "ND", "N-N", "N-NH"})) return false;
    size_t pos = 0;
    scanInt(word, pos, *number);
    return true;
}

bool CAddressParser::IsDongRange(std::u16string_view text, int *first, int *last) {
    *first = *last = -1;
    char code[kCodeBytes];
    GetCodeStr(code, text);
    std::string_view c(code);
    if (c != "N-N" && c != "N-ND") return false;
    if (c == "N-ND") text.remove_suffix(1);
    // The length check guarantees that the copy below fits in `buf`.
    if (text.size() >= static_cast<size_t>(kTokenUnits)) return false;
    char16_t buf[kTokenUnits];
    // '~' and '/' are rewritten to '-' because scanPair accepts only '-', so "101~115" gives first
    // 101 and last 115.
    for (size_t i = 0; i < text.size(); ++i) buf[i] = (text[i] == u'~' || text[i] == u'/') ? u'-' : text[i];
    scanPair(std::u16string_view(buf, text.size()), 0, first, last);
    return true;
}

bool CAddressParser::CheckRange(const __AddressNode *entry, int main) {
    switch (entry->rangeKind()) {
    case 1:
    // Range kinds 1 and 4 admit only odd main numbers, and kinds 2 and 5 admit only even ones.
    // Main 13 passes kind 1 but fails kind 2, and any other kind admits every number.
    case 4: return main % 2 == 1;
    case 2:
    case 5: return main % 2 == 0;
    default: return true;
    }
}

int CAddressParser::DongNumberDigits(std::u16string_view word, bool riToo) {
    if (word.size() < 2) return 0;
    const char16_t suffix = word.back();
    if (suffix != u'동' && !(riToo && suffix == u'리')) return 0;
    auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    if (!isDigit(word[word.size() - 2])) return 0;
    // At most two digits are counted. "역삼1동" gives 1, while both "신림12동" and "123동" give 2.
    return word.size() >= 3 && isDigit(word[word.size() - 3]) ? 2 : 1;
}

void CAddressParser::StripDongNumber(int index) {
    Token &t = tokens_[index];
    const int digits = DongNumberDigits(t.view(), true);
    if (digits == 0) return;
    // Moves the final 동 or 리 back over the digits. "역삼1동" (length 4, 1 digit) copies index 3 to
    // index 2 and becomes "역삼동".
    t.text[t.len - 1 - digits] = t.text[t.len - 1];
    t.len = static_cast<uint16_t>(t.len - digits);
    t.text[t.len] = u'\0';
}
