// Postcode resolution: the name walks over the lot-number and road-name trees, the choice
// between them, and post-office boxes.
#include <cstring>

#include "AddressParser.h"
#include "EngineReformer.h"

namespace {

constexpr std::u16string_view kBoxWord = u"사서함";

// Lot-number areas whose legal dong names end in 로 like road names.
constexpr std::u16string_view kSpecialJibunAdmin[4][5] = {
    {u"서울특별시", u"종로구", u"세종로", u"", u""},
    {u"대구광역시", u"중구", u"남성로", u"", u""},
    {u"대구광역시", u"중구", u"시장북로", u"", u""},
    {u"", u"", u"", u"", u""},
};

bool isUnclassified(const __AddressNode *node) { return CAddressParser::NameIs(node, kPlaceholderName); }

bool endsWithRoad(std::u16string_view word) { return !word.empty() && (word.back() == u'로' || word.back() == u'길'); }

bool endsWith(std::u16string_view word, std::u16string_view suffix) {
    return word.size() >= suffix.size() && word.substr(word.size() - suffix.size()) == suffix;
}

}  // namespace

int CAddressParser::Parse(int *postCode, int *addressType) {
    *addressType = kAddressLot;
    PreprocessForParentheses();
    if (PrepareWords() != kParseFound) {
        *addressType = kAddressUnknown;
        return kParseBadProvince;
    }
    int boxIndex = -1;
    for (int i = 0; i < tokenCount_ && boxIndex < 0; ++i)
        if (token(i).find(kBoxWord) != std::u16string_view::npos) boxIndex = i;

    int walkResult = 0;
    __AddressNode *parent = nullptr;
    __AddressNode *province = m_AddrTreeLN.treeFind(token(0));
    __AddressNode *matched = AdjustLegalAddress(m_AddrTreeLN, province, &parent, &walkResult);
    const int u = FirstUnmatched();
    if (u < 0) {
        *addressType = GetAddressType();
        return kParseIncomplete;
    }
    if (boxIndex >= 0) return ResolveBox(boxIndex, postCode, addressType);

    // A name with a number (역삼1동, 신림12리) is itself the key word; otherwise the last
    // matched name is.
    char code[kCodeBytes];
    GetCodeStr(code, token(u));
    std::string_view c(code);
    const int key = c.size() >= 3 && (c.ends_with("NR") || c.ends_with("ND")) ? u : u - 1;
    *addressType = kAddressLot;

    if (!matched) {
        if (DongNumberDigits(token(key), true) == 0) return RoadNameAttempt(postCode, addressType, &walkResult);
        StripDongNumber(key);
        matched = AdjustLegalAddress(m_AddrTreeLN, province, &parent, &walkResult);
        if (!matched) {
            *addressType = kAddressUnknown;
            return kParseNameNotFound;
        }
    }
    const bool roadKey = endsWithRoad(token(key));
    int result = walkResult;
    if (!roadKey || IsSpecialJibunAdmin(key)) result = GetNewPostCode(matched, parent, kAddressLot, postCode);
    if (result != kParseFound && roadKey) return RoadNameAttempt(postCode, addressType, &walkResult);
    return result;
}

int CAddressParser::RoadNameAttempt(int *postCode, int *addressType, int *walkResult) {
    *addressType = kAddressRoad;
    __AddressNode *parent = nullptr;
    __AddressNode *matched = AdjustLegalAddress(m_AddrTreeRD, m_AddrTreeRD.treeFind(token(0)), &parent, walkResult);
    if (matched) return GetNewPostCode(matched, parent, kAddressRoad, postCode);
    if (*walkResult == kParseIncomplete) return kParseIncomplete;
    if (*walkResult == kParseNameNotFound) *addressType = kAddressUnknown;
    return kParseNameNotFound;
}

int CAddressParser::FirstUnmatched() const {
    for (int i = 0; i < tokenCount_; ++i)
        if (tokens_[i].unmatched) return i;
    return -1;
}

// The legal walk: matches the words after the province one level at a time, passing through
// "미구분" placeholders, until a node whose children are numbered entries, boxes or buildings.
// At each level the tree skips straight to the next placeholder or the next name node called
// the word; a chain that ends inside a placeholder goes on after the placeholder.
__AddressNode *CAddressParser::AdjustLegalAddress(const CHaAddrTree &tree, __AddressNode *province,
                                                  __AddressNode **parentOut, int *walkResult) {
    tokens_[0].unmatched = 0;
    for (int i = 1; i < tokenCount_; ++i) tokens_[i].unmatched = 1;
    if (!province || !province->firstChild()) {
        *walkResult = kParseNameNotFound;
        return nullptr;
    }
    ChildCursor cursor{province->firstChild(), 0}, placeholder{nullptr, 0};
    __AddressNode *parent = province, *matched = nullptr;
    bool done = false;
    for (int i = 1; i < tokenCount_ && !done && cursor.node;) {
        cursor = tree.treeNextNameOrPlaceholder(cursor, token(i));
        if (!cursor.node) {
            if (placeholder.node) cursor = {placeholder.node->nextSibling(), placeholder.pos + 1};
            placeholder = {nullptr, 0};
            if (!cursor.node) {
                *walkResult = kParseNameNotFound;
                matched = nullptr;
                done = true;
            }
            continue;
        }
        if (isUnclassified(cursor.node)) {
            placeholder = cursor;
            cursor = {cursor.node->firstChild(), 0};
            continue;
        }
        tokens_[i++].unmatched = 0;
        matched = cursor.node;
        __AddressNode *child = cursor.node->firstChild();
        if (!child) {
            *walkResult = kParseIncomplete;
            return nullptr;
        }
        if (child->kindFlags() != kNodeName) {
            done = true;
        } else {
            parent = cursor.node;
            for (cursor = {child, 0}; cursor.node && isUnclassified(cursor.node);
                 cursor = {cursor.node->firstChild(), 0})
                placeholder = cursor;
        }
    }
    if (!matched) SecondLegalPass(tree, province, walkResult);
    *parentOut = parent;
    if (FirstUnmatched() < 0) {
        *walkResult = kParseIncomplete;
        return nullptr;
    }
    return matched;
}

// Walks the words again without the placeholder rule; it only decides the walk result.
void CAddressParser::SecondLegalPass(const CHaAddrTree &tree, __AddressNode *province, int *walkResult) const {
    const __AddressNode *parent = province;
    for (int i = 1; i < tokenCount_; ++i) {
        const __AddressNode *found = tree.treeFindChild(parent, token(i));
        if (!found) {
            *walkResult = kParseNameNotFound;
            return;
        }
        if (!found->firstChild()) return;
        parent = found;
    }
}

bool CAddressParser::IsSpecialJibunAdmin(int k) const {
    if (k < 0 || k >= 5 || k >= tokenCount_) return false;
    for (const auto &row : kSpecialJibunAdmin) {
        bool all = true;
        for (int j = 0; j <= k && all; ++j) all = row[j] == token(j);
        if (all) return true;
    }
    return false;
}

int CAddressParser::ResolveBox(int boxIndex, int *postCode, int *addressType) {
    *addressType = kAddressBox;
    // A village name before the box word is not part of the box tree's path.
    if (boxIndex > 0 && !token(boxIndex - 1).empty() && token(boxIndex - 1).back() == u'리') {
        DeleteToken(boxIndex - 1);
        --boxIndex;
    }
    __AddressNode *office = GetPONode(m_AddrTreePO.treeFind(token(0)));
    if (!office) return kParseNameNotFound;
    for (; office; office = office->nextSibling()) {
        if (!NameIs(office, token(boxIndex))) continue;
        if (boxIndex == tokenCount_ - 1) return kParseBoxNotFound;
        char code[kCodeBytes];
        GetCodeStr(code, token(boxIndex + 1));
        int box = 0, sub = 0;
        GetMainSubNumberInPOBox(token(boxIndex + 1), code, &box, &sub);
        for (const __AddressNode *range = office->firstChild(); range; range = range->nextSibling()) {
            const int first = range->numFrom() / 10000, last = range->numTo() / 10000;
            if (last != 0 ? (first <= box && box <= last) : first == box) {
                *postCode = range->postCode();
                return kParseFound;
            }
        }
    }
    return kParseBoxNotFound;
}

// Follows the words down the box tree until the level whose children are box offices.
__AddressNode *CAddressParser::GetPONode(__AddressNode *province) const {
    if (!province) return nullptr;
    __AddressNode *node = province;
    std::u16string_view last = token(0);
    for (int i = 1; i < tokenCount_; ++i) {
        node = CHaAddrTree::treeFind(node, token(i));
        if (!node) return nullptr;
        last = token(i);
        if (node->firstChild() && node->firstChild()->kindFlags() == kNodePostOffice) break;
    }
    if (last == node->nameView() && endsWith(last, kBoxWord)) return node;
    return node->firstChild();
}
