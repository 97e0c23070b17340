// One bulk record resolved: its six items taken from the chosen fields, the address given to the
// assignment's attempts (assignPostcode), and the outcome that decides its line and its counters.
#pragma once

#include <QString>
#include <array>

#include "logic/assign/PostcodeAssigner.h"
#include "logic/bulk/BulkJob.h"
#include "logic/fileio/Record.h"

namespace assign {
class ProvinceLookup;
}

namespace bulk {


struct Resolved {
    std::array<QString, ItemCount> items;  // trimmed, as read
    bool found = false;
    QString postcode;    // the five digits when found, else the first six characters the engine left
    int type = 0;        // failure type 1..8; 0 with !found: the engine said found without a postcode
    QString dbError;     // a province look-up error of the second attempt
    bool errorInside = false;  // an error inside an attempt made the record a type-8 failure
    bool blank = false;  // a blank line of a stream: neither found nor failed, the engine not asked
};

struct ResolveRules {
    std::array<int, ItemCount> columns{};
    bool textRun = true;  // a text run also refuses the postcode "00000"
    assign::EngineCall askEngine;  // empty: the address engine
};

// 주소1, followed by a blank and 주소2 when 주소2 is not empty.
QString addressOf(const std::array<QString, ItemCount> &items);

// Never throws: an error inside an attempt makes the record a type-8 failure. A blank line
// (isBlankLine) is answered as blank.
Resolved resolveRecord(const fileio::Record &record, const ResolveRules &rules, assign::ProvinceLookup &provinces);

}  // namespace bulk
