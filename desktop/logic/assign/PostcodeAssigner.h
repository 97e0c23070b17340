// Assigning a postcode to one address: the engine is asked with the address cleaned of its
// bracketed notes, and once more after the second-chance rewrite when that fails; when both
// fail, the lookup's reading of the cleaned address may still name one place (LookUpAttempt.h).
// The workbench run, dorvanta-cli assign and bulk mode all use it, from as many threads as they
// like.
#pragma once

#include <QString>
#include <functional>

namespace assign {

class ProvinceLookup;

inline constexpr int kFailureTypes = 8;

// "유형1".."유형8"; 0 gives "성공".
QString failureTypeText(int type);
// The description shown beside a type's count, e.g. "(사서함 없음)" for 7.
QString failureTypeCaption(int type);
// The failure type of an engine result that is not a success: 1..8 stay, any other code is 8.
int failureTypeOf(int code);

// One engine call on `text` without its leading blanks, judged by the success rule: found when
// the call returned 0 and its output is five characters other than "00000".
struct EngineAnswer {
    bool found = false;
    int code = -1;   // the engine's result
    QString output;  // the engine's output text (the postcode when found)
};
EngineAnswer askEngine(const QString &text);

struct Assignment {
    bool found = false;
    QString postcode;            // the five digits when found
    int code = -1;               // engine result of the attempt that decides the failure type;
                                 // 0 when the lookup found the postcode
    int failureType = 0;         // 0 when found, else 1..8 (failureTypeOf(code))
    bool secondAttempt = false;  // the second attempt was made
    bool thirdAttempt = false;   // the lookup was asked
    QString output;              // the engine's output text of the last engine attempt
    QString dbError;             // a database error of the second or third attempt, empty normally
};

// The engine result that names a failure: the first attempt's when it got further than the
// second (codes 3 to 8 or 10, the place was found, against any other: 1 or 2, the place was not
// understood), else the second's.
int decidingCode(int firstCode, int secondCode);

// Three attempts: cleanBrackets(address), then secondChanceRewrite of that when the first failed,
// then lookUpPostcode of the cleaned address when both failed, unless the engine read it to the
// road as a plain road address (PlainRoadAddress.h).
// Safe to call from several threads at once; `provinces` queries through each thread's own
// connection.
Assignment assignPostcode(const QString &address, ProvinceLookup &provinces);

// The same two attempts through `ask`, whose `found` decides each attempt (bulk text runs and
// spreadsheet runs judge "00000" differently).
using EngineCall = std::function<EngineAnswer(const QString &text)>;
Assignment assignPostcode(const QString &address, ProvinceLookup &provinces, const EngineCall &ask);

}  // namespace assign
