// Texts of the address database's rows as the source records give them: area names, numbers
// as shown ("12", "12-3"), and the English names gathered from every source that has them.
#pragma once

#include <unordered_map>
#include <string>
#include <vector>

#include "SourceRecords.h"
#include "SqliteDb.h"

namespace zipdb {

std::string postCodeText(int postCode);                                   // "06234"
std::string numberText(int main, int sub);                                // "12", or "12-3" with a sub number
std::string rangeText(int fromMain, int fromSub, int toMain, int toSub);  // "1~100", or "12" alone
std::u16string districtName(const Place &place);                          // "고양시 일산동구"; empty for 세종
std::u16string withoutBlanks(std::u16string_view text);                   // "고양시일산동구"
std::u16string searchWordOf(std::u16string_view name);  // blanks removed, Latin letters in capitals
// The dong or eup/myeon of a lot address, and the village below it (empty without one).
std::u16string emdOf(const std::vector<std::u16string> &legalDong);
std::u16string riOf(const std::vector<std::u16string> &legalDong);
// UTF-8, or NULL for an empty text.
OptText textOrNull(std::u16string_view text);

// English names by Korean place: the first non-empty name a source gives for each province,
// district, eup/myeon/dong and road. The box file and the postal rows of a dong area have no
// English of their own and take them from here.
class EnglishNames {
public:
    explicit EnglishNames(const SourceSet &sources);
    std::u16string province(const Place &place) const;
    std::u16string district(const Place &place) const;
    std::u16string town(const Place &place, const std::u16string &town) const;
    std::u16string road(const Place &place, const std::u16string &road) const;

private:
    void add(const Place &place, const std::u16string &town, const std::u16string &road, const PlaceEnglish &e);
    std::u16string find(const std::u16string &key) const;

    std::unordered_map<std::u16string, std::u16string> names_;
};

}  // namespace zipdb
