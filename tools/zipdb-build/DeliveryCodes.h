// The delivery-code file: one "postcode|delivery code" pair a line under the header
// "우편번호|집배코드". It is recognised by that header alone and read apart from the address
// formats, because its rows feed only the address database's POSTAL_CODE table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "SourceRecords.h"
#include "Text.h"

namespace zipdb {

bool isDeliveryCodeHeader(const std::u16string &firstLine);

// Reads the rows after the header (`lines[firstRow]` on) into out.deliveryCodes; malformed rows
// become notices. Always true: a file with a recognised header has nothing fatal left.
bool readDeliveryCodes(const std::string &path, const std::vector<std::string_view> &lines, size_t firstRow,
                       Encoding encoding, SourceSet &out);

}  // namespace zipdb
