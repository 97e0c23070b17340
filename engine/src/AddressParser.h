// CAddressParser: one per request. Normalises and tokenises a free-text address, resolves it
// to a postcode over the loaded trees, and runs the search commands.
//
// A parser is built for every call, so construction must stay cheap: the fixed buffers are
// left uninitialised (lengths say what is valid) and the search record pool is created only
// when a search command needs it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "HaAddrList.h"
#include "HaAddrTree.h"
#include "HuMemSpool.h"
#include "TextPool.h"

// Result of ParseAddress (the boundary adds -1, 9 and 10).
enum EAddressParser : int {
    kParseFound = 0,
    kParseBadProvince = 1,     // first word not a province, too long, or over-long input
    kParseNameNotFound = 2,    // region, road or village name unknown; no box office
    kParseNumberNotFound = 3,  // no numbered entry covers the number
    kParseIncomplete = 4,      // every word matched a name, no number part left
    kParseBadNumber = 5,       // the number word has a shape that is not accepted
    kParseDongOutOfRange = 6,  // building dong outside the building's dong range
    kParseBoxNotFound = 7,     // box not found or no box number after the box word
    kParseNoBuilding = 8,      // a dong word or a name where a building number belongs
};

enum EAddressType : int {
    kAddressUnknown = -1,
    kAddressLot = 0,
    kAddressRoad = 1,
    kAddressBox = 2,
};

// True when the code string of a word (CAddressParser::GetCode) is one of `codes`.
inline bool codeIsOneOf(std::string_view code, std::initializer_list<std::string_view> codes) {
    for (std::string_view c : codes)
        if (code == c) return true;
    return false;
}

class CAddressParser {
public:
    static constexpr int kInputUnits = 512;  // 511 characters and the NUL
    static constexpr int kFirstWordMax = 7;
    static constexpr int kRemainderMax = 127;
    static constexpr int kTokenUnits = 256;  // 255 characters and the NUL
    // A search command's word and place fields: 43 characters and the NUL, the width of a synonym.
    static constexpr size_t kCommandFieldUnits = kestrion::zipdb_format::kSynonymUnits;
    static constexpr int kMaxTokens = 50;
    static constexpr int kCodeBytes = 80;  // 79 code letters and the NUL
    static constexpr int kListScanMax = 100000;
    static constexpr int kBoxScanMax = 10000;
    static constexpr int kCollectedMax = 2000;

    CAddressParser();
    virtual ~CAddressParser();
    CAddressParser(const CAddressParser &) = delete;
    CAddressParser &operator=(const CAddressParser &) = delete;

    // The folder that may hold admin.txt; the text must outlive the parser.
    void setWorkingFolder(std::string_view folder) { workingFolder_ = folder; }
    int ParseAddress(const std::u16string &address, int *postCode, int *addressType);
    // True when the command ran; its records are then formatted by procSrchResult.
    bool cmdAddSrch(int type, const char16_t *word, const char16_t *province, const char16_t *district,
                    const char16_t *subArea, int mainNo, int subNo, int reserved);
    std::u16string procSrchResult(int type);

    // ---- preparation steps, public so that their results can be inspected ----
    // Copies the address into the input buffer; false when it does not fit.
    bool SetInput(std::u16string_view address);
    bool PrescanMetroArea();
    void PreprocessForParentheses();
    // Splits the input into words, strips commas, applies admin.txt and checks the province:
    // kParseFound, or kParseBadProvince when the first word is not a province or a word
    // would not fit its buffer.
    int PrepareWords();
    std::u16string_view inputView() const { return {input_, inputLen_}; }
    int tokenCount() const { return tokenCount_; }
    std::u16string_view token(int i) const { return tokens_[i].view(); }

    // ---- character classes and number readers (pure) ----
    static bool IsParentheses(char16_t c);
    static char GetCode(char16_t c);
    // Writes the collapsed code string of `word` into `out` (kCodeBytes bytes, NUL-terminated).
    static void GetCodeStr(char *out, std::u16string_view word);
    static void GetMainSubNumber(std::u16string_view word, std::string_view code, int *main, int *sub);
    static void GetMainSubNumberInPOBox(std::u16string_view word, std::string_view code, int *box, int *sub);
    static bool IsDong(std::u16string_view word, int *number);
    static bool IsDongRange(std::u16string_view text, int *first, int *last);
    static bool CheckRange(const __AddressNode *entry, int main);
    // A node's name equals the word; cheaper than comparing nameView() on long sibling chains.
    static bool NameIs(const __AddressNode *node, std::u16string_view word) {
        const size_t n = word.size();
        if (n >= kestrion::zipdb_format::kNameUnits || (n > 0 && node->name()[0] != word[0])) return false;
        return node->name()[n] == u'\0' && std::char_traits<char16_t>::compare(node->name(), word.data(), n) == 0;
    }
    // How many digits (0 to 2) stand before a final 동 (or 리 with riToo): 신림12동 gives 2.
    static int DongNumberDigits(std::u16string_view word, bool riToo);
    int GetAddressType() const;
    // Display name of a range kind in road-name answers (홀수, 짝수, 전체, ...).
    static std::u16string_view cvtTypeRD2Str(int rangeKind);

private:
    struct Token {
        uint16_t len;
        int unmatched;  // 1 while no tree node has been matched to the word
        char16_t text[kTokenUnits];
        std::u16string_view view() const { return {text, len}; }
    };

    struct SearchCommand {
        int type;
        char16_t word[kCommandFieldUnits];
        char16_t province[kCommandFieldUnits];
        char16_t district[kCommandFieldUnits];
        char16_t subArea[kCommandFieldUnits];
        int mainNo;
        int subNo;
        int reserved;
    };

    // Word handling (AddressParser.cpp).
    bool AppendToken(std::u16string_view word);
    void RemoveComma(Token &token);
    void RemoveSpace(size_t start, size_t end);
    int SubstituteAdminDong(Token &token);
    void StripDongNumber(int index);
    void EraseFront(int index, size_t count);
    void DeleteToken(int index);
    bool SetToken(int index, std::u16string_view text);

    // Resolution (AddressResolver.cpp: walks and boxes; AddressMatcher.cpp: numbers and buildings).
    int Parse(int *postCode, int *addressType);
    int ResolveBox(int boxIndex, int *postCode, int *addressType);
    int RoadNameAttempt(int *postCode, int *addressType, int *walkResult);
    __AddressNode *AdjustLegalAddress(const CHaAddrTree &tree, __AddressNode *province, __AddressNode **parentOut,
                                      int *walkResult);
    void SecondLegalPass(const CHaAddrTree &tree, __AddressNode *province, int *walkResult) const;
    int GetNewPostCode(__AddressNode *matched, __AddressNode *parent, int addressType, int *postCode);
    int LotNumber(__AddressNode *matched, __AddressNode *parent, int f, bool mountain, int *postCode);
    int RoadNumber(__AddressNode *matched, int f, bool underground, int *postCode);
    int GetNewPostCodeWithRange(const __AddressNode *place, int *postCode, bool underground, int main, int sub,
                                bool mountain) const;
    int GetNewPostCodeWithDong(const __AddressNode *leaf, int *postCode, int dong) const;
    int SearchFromGDP(const __AddressNode *place, int k, int *postCode, int result) const;
    int SearchSynonyms(const __AddressNode *group, int k, int *postCode, int result) const;
    __AddressNode *GetPONode(__AddressNode *province) const;
    bool IsSpecialJibunAdmin(int k) const;
    int FirstUnmatched() const;
    bool NextWordIsDong(int k, int *dong) const;

    // Search commands (AddressSearch.cpp) and their formatters (AddressSearchFormat.cpp).
    bool procSrchANOGR(const SearchCommand &cmd);
    bool procSrchANOLN(const SearchCommand &cmd);
    bool procSrchANOPO(const SearchCommand &cmd);
    bool procSrchANORN(const SearchCommand &cmd);
    bool CollectNumbered(const SearchCommand &cmd, CHaAddrList &list, int treeKind, bool roadRules);
    int srchFromTree(int kind, std::u16string_view word, const char16_t *province, const char16_t *district,
                     const char16_t *subArea, AddressListArray &out, int buildingKey, bool emptyFirst);
    void srchFromTreeSub(int kind, const __AddressNode *node, std::u16string_view word, std::u16string_view prefix,
                         std::u16string_view name, std::u16string_view lower, AddressListArray &out, int depth,
                         int buildingKey);
    bool AddBuildingRecords(const __AddressNode *group, std::u16string_view path, AddressListArray &out,
                            int buildingKey);
    bool AddEntryRecord(const __AddressNode *entry, std::u16string_view path, AddressListArray &out);
    // A zeroed record from the parser's pool holding `text` and the numbers of `entry`; the kind
    // flags and range kind come from `kind` (the entry itself, or a building's group).
    __AddressListData *NewRecord(std::u16string_view text, const __AddressNode *entry, const __AddressNode *kind);
    std::u16string procSrchResultANOGR() const;
    std::u16string procSrchResultANOLN() const;
    std::u16string procSrchResultANOPO() const;
    std::u16string procSrchResultANORN() const;

    char16_t input_[kInputUnits];
    size_t inputLen_ = 0;
    int tokenCount_ = 0;
    Token tokens_[kMaxTokens];
    std::string_view workingFolder_;

    AddressListArray resultList_;
    AddressListRecords listRecords_;  // the records of the last list search, which resultList_ points at
    std::unique_ptr<CHuMemSpool<__AddressListData>> pool_;  // only for search commands
    std::unique_ptr<kestrion::TextPool> texts_;                // the texts of pool_'s records
    bool listMode_ = false;
};
