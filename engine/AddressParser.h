// CAddressParser: one per request. Normalises and tokenises a free-text address, resolves it
// to a postcode over the loaded trees, and runs the search commands.
#pragma once

#include <string>

#include "HaAddrList.h"

class CAddressParser {
public:
    CAddressParser();
    virtual ~CAddressParser();

    void setWorkingFolder(const std::string &folder) { workingFolder_ = folder; }
    int ParseAddress(const std::u16string &address, int *postCode, int *addressType);
    // True when the command ran; its records are then formatted by procSrchResult.
    bool cmdAddSrch(int type, const char16_t *word, const char16_t *province, const char16_t *district,
                    const char16_t *subArea, int mainNo, int subNo, int reserved);
    std::u16string procSrchResult(int type);

private:
    std::string workingFolder_;
};
