#include "AddressParser.h"

CAddressParser::CAddressParser() = default;
CAddressParser::~CAddressParser() = default;

// Resolution is not built yet: every address is reported as not recognised.
int CAddressParser::ParseAddress(const std::u16string &, int *, int *addressType) {
    if (addressType) *addressType = -1;
    return 1;
}

// Search commands are not built yet: every command is refused.
bool CAddressParser::cmdAddSrch(int, const char16_t *, const char16_t *, const char16_t *, const char16_t *, int,
                                int, int) {
    return false;
}

std::u16string CAddressParser::procSrchResult(int) { return {}; }
