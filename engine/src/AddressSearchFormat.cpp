// Result text of the search commands: one record per result with a postcode, each ending
// in "|", fields separated by commas (by semicolons for lot numbers).
#include <cstdio>

#include "AddressParser.h"

namespace {

// Counts records already written, not records scanned, and is checked once each record is
// complete.
constexpr int kLotRecordsBeforeStop = 2000;

void appendAscii(std::u16string &out, const char *text, int n) {
    // Each byte is widened as is; only the digits and minus sign from snprintf pass through here.
    for (int i = 0; i < n; ++i) out += static_cast<char16_t>(text[i]);
}

void appendInt(std::u16string &out, int value) {
    char buf[16];
    appendAscii(out, buf, std::snprintf(buf, sizeof buf, "%d", value));
}

void appendPostCode(std::u16string &out, int postCode) {
    char buf[16];
    // Pads to five digits, so 6236 is written as "06236".
    appendAscii(out, buf, std::snprintf(buf, sizeof buf, "%05d", postCode));
}

// main*10000+sub as "main" or "main-sub"; nothing for 0 or less.
void appendNumber(std::u16string &out, int value) {
    if (value <= 0) return;
    // 120003 becomes "12-3" and 120000 becomes "12".
    appendInt(out, value / 10000);
    if (value % 10000 >= 1) {
        out += u'-';
        appendInt(out, value % 10000);
    }
}

}  // namespace

std::u16string_view CAddressParser::cvtTypeRD2Str(int rangeKind) {
    // Kinds 1/4 and 2/5 are the same odd and even pairs that passesParity filters on.
    switch (rangeKind) {
    case 1:
    case 4: return u"홀수";
    case 2:
    case 5: return u"짝수";
    case 6: return u"해당주소";
    case 7: return u"MULTIPLE";
    default: return u"전체";
    }
}

std::u16string CAddressParser::procSrchResult(int type) {
    switch (type) {
    case 1: return procSrchResultANOGR();
    case 2: return procSrchResultANOLN();
    case 3: return procSrchResultANOPO();
    case 4: return procSrchResultANORN();
    default: return {};
    }
}

std::u16string CAddressParser::procSrchResultANOGR() const {
    std::u16string out;
    CStringArrayW pieces;
    for (const __AddressListData *r : resultList_) {
        // Records without a postcode are skipped; the other three formatters skip them the same
        // way.
        if (r->postCode < 1) continue;
        pieces.clear();
        // Tree records split into the path and the group name; a list record with no "|" yields
        // the path field alone.
        CHgUtil::splitFields(r->textView(), u"|", pieces);
        appendPostCode(out, r->postCode);
        out += u',';
        if (!pieces.empty()) out += pieces[0];
        // Tree records carry the building number; list records have it in their text.
        if (!listMode_ && r->numFrom > 0) {
            out += u' ';
            appendNumber(out, r->numFrom);
        }
        out += u',';
        for (size_t i = 1; i < pieces.size(); ++i) out += pieces[i];
        out += u',';
        // A dong range of 1010003 gives "101" here and "3" in the next field; either field stays
        // empty when its part is 0.
        if (r->dongRange > 0) appendInt(out, r->dongRange / 10000);
        out += u',';
        if (r->dongRange % 10000 > 0) appendInt(out, r->dongRange % 10000);
        out += u'|';
    }
    return out;
}

std::u16string CAddressParser::procSrchResultANOLN() const {
    std::u16string out;
    int written = 0;
    for (const __AddressListData *r : resultList_) {
        if (r->postCode < 1) continue;
        appendPostCode(out, r->postCode);
        out += u';';
        out += r->textView();
        out += u';';
        if (r->kindFlags & kNodeMountain) out += u'산';
        out += u';';
        appendNumber(out, r->numFrom);
        out += u';';
        appendNumber(out, r->numTo);
        out += u'|';
        // The stop is tested after the record, against the count before it: 2,002 at most.
        if (written++ > kLotRecordsBeforeStop) break;
    }
    return out;
}

std::u16string CAddressParser::procSrchResultANOPO() const {
    std::u16string out;
    for (const __AddressListData *r : resultList_) {
        if (r->postCode < 1) continue;
        appendPostCode(out, r->postCode);
        out += u',';
        out += r->textView();
        out += u',';
        appendNumber(out, r->numFrom);
        out += u',';
        appendNumber(out, r->numTo);
        // Each box record ends with an empty field before its "|".
        out += u",|";
    }
    return out;
}

std::u16string CAddressParser::procSrchResultANORN() const {
    std::u16string out;
    for (const __AddressListData *r : resultList_) {
        if (r->postCode < 1) continue;
        appendPostCode(out, r->postCode);
        out += u',';
        out += r->textView();
        out += u',';
        // Road records carry an underground marker field, empty for ordinary buildings.
        if (r->kindFlags & kNodeUnderground) out += u"지하";
        out += u',';
        appendNumber(out, r->numFrom);
        out += u',';
        appendNumber(out, r->numTo);
        out += u',';
        out += cvtTypeRD2Str(r->rangeKind);
        out += u'|';
    }
    return out;
}
