#include "logic/bulk/RecordAssigner.h"

#include "logic/base/Blanks.h"
#include "logic/bulk/RecordSource.h"

namespace bulk {
namespace {

// One engine call judged by the bulk rule: found when the call returned 0 with a five-character
// output that, in text runs, is not "00000".
assign::EngineAnswer ask(const QString &text, const ResolveRules &rules) {
    assign::EngineAnswer answer = rules.askEngine ? rules.askEngine(text) : assign::askEngine(text);
    answer.found = answer.code == 0 && answer.output.size() == 5 &&
                   (!rules.textRun || answer.output != QLatin1String("00000"));
    return answer;
}

}  // namespace

QString addressOf(const std::array<QString, ItemCount> &items) {
    const QString &addr2 = items[Addr2];
    return addr2.isEmpty() ? items[Addr1] : items[Addr1] + QLatin1Char(' ') + addr2;
}

Resolved resolveRecord(const fileio::Record &record, const ResolveRules &rules, assign::ProvinceLookup &provinces) {
    Resolved r;
    if (isBlankLine(record)) {
        r.blank = true;
        return r;
    }
    for (int item = 0; item < ItemCount; ++item)
        r.items[static_cast<size_t>(item)] = blanks::trimBlanks(record.field(rules.columns[static_cast<size_t>(item)]));
    try {
        const assign::Assignment last = assign::assignPostcode(
            addressOf(r.items), provinces, [&rules](const QString &text) { return ask(text, rules); });
        r.dbError = last.dbError;
        r.found = last.found;
        r.postcode = last.output.left(6);
        r.type = last.found || last.code == 0 ? 0 : assign::failureTypeOf(last.code);
    } catch (...) {  // an error inside the second attempt fails this record only
        r.found = false;
        r.postcode.clear();
        r.type = assign::kFailureTypes;
        r.errorInside = true;
    }
    return r;
}

}  // namespace bulk
