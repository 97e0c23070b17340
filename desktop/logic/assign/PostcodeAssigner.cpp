#include "logic/assign/PostcodeAssigner.h"

#include <array>
#include <exception>

#include "logic/base/EngineParse.h"
#include "logic/base/Blanks.h"
#include "logic/assign/CleanupRules.h"
#include "logic/assign/LookUpAttempt.h"
#include "logic/assign/PlainRoadAddress.h"

namespace assign {

QString failureTypeText(int type) {
    return type == 0 ? QStringLiteral("성공") : QStringLiteral("유형") + QString::number(type);
}

QString failureTypeCaption(int type) {
    static const std::array<const char16_t *, kFailureTypes> captions = {
        u"(특별시/광역시/도가 없거나 유효하지 않음)",
        u"(유효한 행정주소가 아님)",
        u"(지번범위나 건물번호 범위에서 찾을 수 없음)",
        u"(행정구역을 제외한 상세 주소정보가 없음)",
        u"(지번 정보 검출에 실패하거나 건물명이 아닌 경우)",
        u"(건물명은 맞지만 동 범위가 틀린 경우)",
        u"(사서함 없음)",
        u"(알 수 없음)",
    };
    return type >= 1 && type <= kFailureTypes ? QString::fromUtf16(captions[static_cast<size_t>(type - 1)]) : QString();
}

int failureTypeOf(int code) {
    return code >= 1 && code <= kFailureTypes ? code : kFailureTypes;
}

EngineAnswer askEngine(const QString &text) {
    const EngineParse parsed = ParseWithEngine(blanks::trimLeadingBlanks(text));
    EngineAnswer a;
    a.code = parsed.code;
    a.output = parsed.output;
    a.found = a.code == 0 && a.output.size() == 5 && a.output != QLatin1String("00000");
    return a;
}

Assignment assignPostcode(const QString &address, ProvinceLookup &provinces) {
    return assignPostcode(address, provinces, askEngine);
}

int decidingCode(int firstCode, int secondCode) {
    // 3..8: the engine knew the place and missed the rest; 10: it found the address without a
    // postcode. Not ready (-1) and too short (9) tell nothing.
    const auto placeFound = [](int code) { return (code >= 3 && code <= kFailureTypes) || code == 10; };
    return placeFound(firstCode) && !placeFound(secondCode) ? firstCode : secondCode;
}

Assignment assignPostcode(const QString &address, ProvinceLookup &provinces, const EngineCall &ask) {
    Assignment result;
    QString cleaned;
    EngineAnswer answer;
    bool firstAsked = false;
    try {
        cleaned = cleanBrackets(address);
        answer = ask(cleaned);
        firstAsked = true;
    } catch (const std::exception &) {
        answer = EngineAnswer{};  // an error in the first attempt counts as a failed attempt
    }
    result.found = answer.found;
    result.code = answer.code;
    const int firstCode = answer.code;
    if (!answer.found) {
        result.secondAttempt = true;
        // The engine answers a text the same way every time: a rewrite that changed nothing is
        // not asked again.
        const QString rewritten = secondChanceRewrite(cleaned, provinces, &result.dbError);
        if (!firstAsked || rewritten != cleaned) answer = ask(rewritten);
        result.found = answer.found;
        result.code = answer.found || !firstAsked ? answer.code : decidingCode(firstCode, answer.code);
    }
    result.output = answer.output;
    if (answer.found) {
        result.postcode = answer.output;
        return result;
    }
    // The lookup reads a plain road address as the engine did: it cannot find what the engine
    // could not, and asking it costs a thousand engine calls.
    if (firstAsked && engineReadAsFarAsLookUp(firstCode, answer.code, cleaned)) {
        result.failureType = failureTypeOf(result.code);
        return result;
    }
    result.thirdAttempt = true;
    const LookUpAnswer looked = lookUpPostcode(cleaned, provinces);
    if (result.dbError.isEmpty()) result.dbError = looked.dbError;
    if (looked.found) {
        result.found = true;
        result.postcode = looked.postcode;
        result.output = looked.postcode;
        result.code = 0;
    } else {
        result.failureType = failureTypeOf(result.code);
    }
    return result;
}

}  // namespace assign
