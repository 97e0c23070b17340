// Preparation of an address: first-word normalisation, bracket gluing, splitting into words,
// comma stripping, the admin.txt substitution and the province check.
#include "AddressParser.h"

#include <cstring>

#include "AddressAdminFile.h"
#include "Platform.h"

namespace {

constexpr std::u16string_view kTooManyTokens = u"too many tokens...\n";

struct ProvinceAlias {
    std::u16string_view from;
    std::u16string_view to;
};

// Rows are tried in order; no rewritten name matches a later row, so the first hit decides.
constexpr ProvinceAlias kProvinceAliases[] = {
    {u"서울", u"서울특별시"},       {u"세종", u"세종특별자치시"},   {u"부산", u"부산광역시"},
    {u"인천", u"인천광역시"},       {u"대전", u"대전광역시"},       {u"대구", u"대구광역시"},
    {u"광주", u"광주광역시"},       {u"울산", u"울산광역시"},       {u"서울시", u"서울특별시"},
    {u"부산시", u"부산광역시"},     {u"인천시", u"인천광역시"},     {u"대전시", u"대전광역시"},
    {u"대구시", u"대구광역시"},     {u"광주시", u"광주광역시"},     {u"울산시", u"울산광역시"},
    {u"세종시", u"세종특별자치시"}, {u"경북", u"경상북도"},         {u"경남", u"경상남도"},
    {u"충북", u"충청북도"},         {u"충남", u"충청남도"},         {u"전북", u"전북특별자치도"},
    {u"전라북도", u"전북특별자치도"}, {u"전남", u"전라남도"},       {u"경기", u"경기도"},
    {u"강원", u"강원특별자치도"},   {u"강원도", u"강원특별자치도"}, {u"제주", u"제주특별자치도"},
    {u"제주도", u"제주특별자치도"},
};

// After aliasing, PrepareWords accepts a request only when its first word equals one of these
// names exactly.
constexpr std::u16string_view kProvinces[] = {
    u"서울특별시", u"부산광역시", u"대구광역시", u"대전광역시", u"광주광역시", u"인천광역시",
    u"울산광역시", u"세종특별자치시", u"경기도", u"강원특별자치도", u"충청북도", u"충청남도",
    u"경상북도", u"경상남도", u"전북특별자치도", u"전라남도", u"제주특별자치도",
};

// kAdminNotOpened stops further lookups, kAdminDone ends substitution for the request, and
// kAdminTooLong fails the whole parse.
enum AdminOutcome { kAdminNotOpened, kAdminDone, kAdminTooLong };

}  // namespace

CAddressParser::CAddressParser() = default;
CAddressParser::~CAddressParser() = default;

int CAddressParser::ParseAddress(const std::u16string &address, int *postCode, int *addressType) {
    // Null out-pointers are redirected to local sinks, so every later step can write through them
    // without checking.
    int postSink = 0, typeSink = 0;
    if (!postCode) postCode = &postSink;
    if (!addressType) addressType = &typeSink;
    if (!SetInput(address) || !PrescanMetroArea()) {
        *addressType = kAddressUnknown;
        return kParseBadProvince;
    }
    return Parse(postCode, addressType);
}

bool CAddressParser::SetInput(std::u16string_view address) {
    // The input is a C string: whatever follows an embedded NUL is not part of it.
    size_t nul = address.find(u'\0');
    if (nul != std::u16string_view::npos) address = address.substr(0, nul);
    // At most 511 units are accepted, leaving room for the NUL that follows.
    if (address.size() >= static_cast<size_t>(kInputUnits)) return false;
    std::memcpy(input_, address.data(), address.size() * sizeof(char16_t));
    inputLen_ = address.size();
    input_[inputLen_] = u'\0';
    return true;
}

bool CAddressParser::PrescanMetroArea() {
    size_t pos = 0;
    while (pos < inputLen_ && input_[pos] != u' ') ++pos;
    // Only ' ' ends the first word here, and a first word longer than 7 units fails the request.
    if (pos > static_cast<size_t>(kFirstWordMax)) return false;
    std::u16string_view first(input_, pos);
    while (pos < inputLen_ && input_[pos] == u' ') ++pos;
    // Over-long remainders are refused rather than cut: a cut address could resolve wrongly.
    if (inputLen_ - pos > static_cast<size_t>(kRemainderMax)) return false;

    // The rebuilt text is at most 7 + 1 + 127 = 135 units, because no alias target exceeds 7, so
    // it fits this buffer.
    char16_t rebuilt[kInputUnits];
    size_t n = 0;
    // Input that starts with a space has an empty first word, and the remainder is then copied
    // without a leading space.
    if (!first.empty()) {
        for (const ProvinceAlias &alias : kProvinceAliases) {
            if (first == alias.from) {
                first = alias.to;
                break;
            }
        }
        first.copy(rebuilt, first.size());
        n = first.size();
        rebuilt[n++] = u' ';
    }
    std::memcpy(rebuilt + n, input_ + pos, (inputLen_ - pos) * sizeof(char16_t));
    n += inputLen_ - pos;
    // The text is built in a separate buffer because the aliased first word may be longer than the
    // original and would overwrite the remainder.
    std::memcpy(input_, rebuilt, n * sizeof(char16_t));
    inputLen_ = n;
    input_[inputLen_] = u'\0';
    return true;
}

bool CAddressParser::IsParentheses(char16_t c) {
    return c == u'(' || c == u')' || c == u'[' || c == u']' || c == u'{' || c == u'}';
}

// Every bracket after the first pulls the text together by one space, so a remark such as
// "(세종로, 정부청사)" stays one word. The start is never reset and the walk goes on at the
// next position of the shifted text, as the data preparation tools expect.
void CAddressParser::PreprocessForParentheses() {
    size_t start = 0;
    bool haveStart = false;
    for (size_t i = 0; i < inputLen_; ++i) {
        if (!IsParentheses(input_[i])) continue;
        if (!haveStart) {
            start = i;
            haveStart = true;
            continue;
        }
        RemoveSpace(start, i);
    }
}

// Removes only the first space after `start`, wherever it lies up to the end of the input. When
// there is none, nothing changes.
void CAddressParser::RemoveSpace(size_t start, size_t /*end*/) {
    for (size_t i = start + 1; i < inputLen_; ++i) {
        if (input_[i] != u' ') continue;
        std::memmove(input_ + i, input_ + i + 1, (inputLen_ - i) * sizeof(char16_t));  // with the NUL
        --inputLen_;
        return;
    }
}

// Strips at most one leading and one trailing comma: ",강남구," becomes "강남구", and "," becomes empty.
void CAddressParser::RemoveComma(Token &token) {
    if (token.len > 0 && token.text[0] == u',') {
        std::memmove(token.text, token.text + 1, (token.len - 1) * sizeof(char16_t));
        --token.len;
    }
    if (token.len > 0 && token.text[token.len - 1] == u',') --token.len;
    token.text[token.len] = u'\0';
}

bool CAddressParser::SetToken(int index, std::u16string_view text) {
    // A text of 256 or more units is refused and the slot is left as it was.
    if (text.size() >= static_cast<size_t>(kTokenUnits)) return false;
    Token &t = tokens_[index];
    text.copy(t.text, text.size());
    t.len = static_cast<uint16_t>(text.size());
    t.text[t.len] = u'\0';
    return true;
}

void CAddressParser::EraseFront(int index, size_t count) {
    Token &t = tokens_[index];
    // The count is clamped, so erasing more units than the word holds leaves it empty.
    if (count > t.len) count = t.len;
    std::memmove(t.text, t.text + count, (t.len - count) * sizeof(char16_t));
    t.len = static_cast<uint16_t>(t.len - count);
    t.text[t.len] = u'\0';
}

void CAddressParser::DeleteToken(int index) {
    for (int i = index; i + 1 < tokenCount_; ++i) {
        // Each copy fits, because it comes from a slot of the same size. The slot past the new
        // count keeps stale text.
        SetToken(i, token(i + 1));
        tokens_[i].unmatched = tokens_[i + 1].unmatched;
    }
    --tokenCount_;
}

bool CAddressParser::AppendToken(std::u16string_view word) {
    if (!SetToken(tokenCount_, word)) return false;
    tokens_[tokenCount_].unmatched = 1;
    RemoveComma(tokens_[tokenCount_]);
    ++tokenCount_;
    return true;
}

int CAddressParser::PrepareWords() {
    tokenCount_ = 0;
    bool adminDone = false;
    bool adminMissing = false;  // a file that did not open stays missing for this request
    // `seen` counts every word, including those dropped beyond kMaxTokens.
    int seen = 0;
    size_t pos = 0;
    while (pos < inputLen_) {
        if (input_[pos] == u' ') {
            ++pos;
            continue;
        }
        size_t end = pos;
        while (end < inputLen_ && input_[end] != u' ') ++end;
        std::u16string_view word(input_ + pos, end - pos);
        pos = end;
        // Every word past the limit prints the message again and is skipped. The words already
        // kept still go on to the province check.
        if (++seen > kMaxTokens) {
            kestrion::showMessage(kestrion::kLibraryName, kTooManyTokens);
            continue;
        }
        // A word of 256 or more units fails the whole request as kParseBadProvince.
        if (!AppendToken(word)) return kParseBadProvince;
        const int index = tokenCount_ - 1;
        std::u16string_view current = token(index);
        // Only a word ending in 동 among the first four is looked up. After one lookup that finds
        // the file, whether it matched or not, no later word is looked up.
        if (!adminDone && !adminMissing && index <= 3 && !current.empty() && current.back() == u'동') {
            switch (SubstituteAdminDong(tokens_[index])) {
            case kAdminDone: adminDone = true; break;
            case kAdminNotOpened: adminMissing = true; break;
            default: return kParseBadProvince;
            }
        }
    }
    if (tokenCount_ == 0) return kParseBadProvince;
    // The match is exact, so aliases such as 서울 work only because PrescanMetroArea has already
    // rewritten them.
    for (std::u16string_view province : kProvinces)
        if (token(0) == province) return kParseFound;
    return kParseBadProvince;
}

// Replaces the word by its legal dong from admin.txt, if the file lists it.
int CAddressParser::SubstituteAdminDong(Token &token) {
    // Without a working folder the file counts as missing.
    if (workingFolder_.empty()) return kAdminNotOpened;
    std::u16string_view right;
    switch (kestrion::findAdminDong(workingFolder_, token.view(), &right)) {
    case kestrion::AdminLookup::kMissing: return kAdminNotOpened;
    // A word not listed still counts as done, which ends admin lookups for the rest of the
    // request.
    case kestrion::AdminLookup::kNoMatch: return kAdminDone;
    default: break;
    }
    // A replacement of 256 or more units is refused, and PrepareWords then fails the request.
    if (right.size() >= static_cast<size_t>(kTokenUnits)) return kAdminTooLong;
    right.copy(token.text, right.size());
    token.len = static_cast<uint16_t>(right.size());
    token.text[token.len] = u'\0';
    return kAdminDone;
}

int CAddressParser::GetAddressType() const {
    if (tokenCount_ == 0 || token(tokenCount_ - 1).empty()) return kAddressUnknown;
    // The last character of the last word decides the type: "서울특별시 강남구 역삼동" is a lot address, and
    // a final 로 or 길 makes it a road address.
    switch (token(tokenCount_ - 1).back()) {
    case u'동':
    case u'리':
    case u'면':
    case u'읍': return kAddressLot;
    case u'로':
    case u'길': return kAddressRoad;
    default: return kAddressUnknown;
    }
}
