#include "logic/bulk/RecordAssigner.h"

#include <exception>

#include "logic/assign/CleanupRules.h"
#include "logic/fileio/TextFields.h"

namespace bulk {
namespace {

struct Attempt {
    bool found = false;
    int code = -1;
    QString output;
};

Attempt ask(const QString &text, const ResolveRules &rules) {
    const assign::EngineAnswer answer = rules.askEngine ? rules.askEngine(text) : assign::askEngine(text);
    Attempt a;
    a.code = answer.code;
    a.output = answer.output;
    a.found = answer.code == 0 && answer.output.size() == 5 &&
              (!rules.textRun || answer.output.left(6) != QLatin1String("00000"));
    return a;
}

// Both attempts: the address cleaned of bracketed notes, then its second-chance rewrite.
Attempt twoAttempts(const QString &address, const ResolveRules &rules, assign::ProvinceLookup &provinces,
                    QString &dbError) {
    QString cleaned;
    Attempt first;
    try {
        cleaned = assign::cleanBrackets(address);
        first = ask(cleaned, rules);
    } catch (const std::exception &) {
        first = Attempt{};  // an error in the first attempt counts as a failed attempt
    }
    if (first.found) return first;
    return ask(assign::secondChanceRewrite(cleaned, provinces, &dbError), rules);
}

}  // namespace

QString addressOf(const std::array<QString, ItemCount> &items) {
    const QString &addr2 = items[Addr2];
    return addr2.isEmpty() ? items[Addr1] : items[Addr1] + QLatin1Char(' ') + addr2;
}

Resolved resolveRecord(const fileio::Record &record, const ResolveRules &rules, assign::ProvinceLookup &provinces) {
    Resolved r;
    for (int item = 0; item < ItemCount; ++item)
        r.items[static_cast<size_t>(item)] = fileio::trimBlanks(record.field(rules.columns[static_cast<size_t>(item)]));
    try {
        const Attempt last = twoAttempts(addressOf(r.items), rules, provinces, r.dbError);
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
