// The C exports: conversion at the boundary, readiness, bounded output.
#include "LibKestrionPost.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>

#include "AddressParser.h"
#include "EngineReformer.h"
#include "Platform.h"

namespace {

// An address longer than this is never handed to the parser: parseAddress answers it with 1, type
// -1 and an empty out.
constexpr size_t kMaxAddressUnits = 511;  // the parser's input buffer holds 511 units and a NUL
// The sleep before parseAddress returns -1 while the data is not ready or a reload is pending.
constexpr auto kNotReadyWait = std::chrono::milliseconds(500);

CEngineReformer g_engine;
// Calls hold it shared; a reload by a second Kestrion_init holds it exclusively, so no call
// reads a store while it is emptied. The lock prefers readers, so a reload first raises
// g_reloading, which turns new calls away as "not loaded" until the reload has started.
std::shared_mutex g_reloadLock;
std::atomic<bool> g_reloading{false};
std::string g_workingFolder;  // guarded by g_reloadLock; empty until a successful init

// KESTRION_HOME when set and not empty, else the host folder, with trailing slashes cut:
// "/opt/k//" gives "/opt/k/ZipDB".
std::string dataFolder() {
    const char *home = std::getenv("KESTRION_HOME");
    std::string base = home && *home ? std::string(home) : globalLib().hostFolder();
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/ZipDB";
}

std::u16string fromBoundary(const char *text) { return text ? kestrion::cp949ToUtf16(text) : std::u16string(); }

// One parse once the data is ready; `text` gives the address in UTF-16 (converted only then).
template <typename Text>
int parseAddress(const Text &text, char *out, int *addressType) {
    try {
        std::shared_lock<std::shared_mutex> lock(g_reloadLock, std::defer_lock);
        // Taken only when no reload waits; otherwise the lock stays unowned and the call is
        // answered as not ready.
        if (!g_reloading) lock.lock();
        if (!lock.owns_lock() || !g_engine.isReady()) {
            // Released before the sleep, so a waiting reload is not held off by it.
            if (lock.owns_lock()) lock.unlock();
            std::this_thread::sleep_for(kNotReadyWait);
            return -1;
        }
        const std::u16string address = text();
        // Fewer than two units, also from a null pointer or from input that does not convert from
        // CP949, return 9 and leave out and addressType untouched.
        if (address.size() < 2) return 9;
        int type = -1;
        int result = 1;
        int postCode = 0;
        if (address.size() <= kMaxAddressUnits) {
            CAddressParser parser;
            parser.setWorkingFolder(g_workingFolder);
            result = parser.ParseAddress(address, &postCode, &type);
            // A success without a post code counts as result 10, so out only receives a code that
            // is not zero.
            if (result == 0 && postCode == 0) result = 10;
        }
        if (addressType) *addressType = type;
        if (out) {
            // Five digits and a NUL: out must hold 6 bytes.
            if (result == 0)
                std::snprintf(out, 6, "%05d", postCode);
            else
                out[0] = '\0';
        }
        return result;
    } catch (...) {
        kestrion::traceException("LibKestrionPost", __LINE__, "Kestrion_ParseAddress");
        if (out) out[0] = '\0';
        return 1;
    }
}

}  // namespace

extern "C" {

// Raising g_reloading before the exclusive lock turns new calls away while it waits; once the lock
// is held no call can enter, so the flag drops again.
int Kestrion_init(void) {
    g_reloading = true;
    std::unique_lock<std::shared_mutex> lock(g_reloadLock);
    g_reloading = false;
    g_workingFolder.clear();
    if (!g_engine.init(dataFolder())) return -1;
    char cwd[4096];
    // Set only after a successful load; if getcwd fails it stays empty while init still returns 0.
    if (getcwd(cwd, sizeof cwd)) g_workingFolder = cwd;
    return 0;
}

int Kestrion_ParseAddress(const char *address, char *out, int *addressType) {
    return parseAddress([address] { return fromBoundary(address); }, out, addressType);
}

// The units are taken as they are, up to the first zero unit, with no CP949 step.
int Kestrion_ParseAddressUtf16(const uint16_t *address, char *out, int *addressType) {
    return parseAddress(
        [address] {
            std::u16string text;
            if (!address) return text;
            size_t size = 0;
            while (address[size]) ++size;
            text.resize(size);
            for (size_t i = 0; i < size; ++i) text[i] = static_cast<char16_t>(address[i]);
            return text;
        },
        out, addressType);
}

// A call that finds the data not ready shows a message and returns -1 at once, without the sleep
// of parseAddress. A null argument reaches the parser as null, not as an empty text.
int Kestrion_cmdAddSrch(int type, const char *word, const char *province, const char *district,
                        const char *subArea, int mainNo, int subNo, int reserved, char *out) {
    try {
        std::shared_lock<std::shared_mutex> lock(g_reloadLock, std::defer_lock);
        if (!g_reloading) lock.lock();
        if (!lock.owns_lock() || !g_engine.isReady()) {
            if (lock.owns_lock()) lock.unlock();
            kestrion::showMessage(kestrion::kLibraryName,
                                  u"주소 DB 데이터가\n정상적으로 로드되지 않았습니다. \n잠시 기다려 주십시오...");
            return -1;
        }
        std::u16string w = fromBoundary(word), p = fromBoundary(province), d = fromBoundary(district),
                       s = fromBoundary(subArea);
        CAddressParser parser;
        bool ran = parser.cmdAddSrch(type, word ? w.c_str() : nullptr, province ? p.c_str() : nullptr,
                                     district ? d.c_str() : nullptr, subArea ? s.c_str() : nullptr, mainNo, subNo,
                                     reserved);
        // An answer that does not convert to CP949 becomes empty.
        std::string answer = ran ? kestrion::utf16ToCp949(parser.procSrchResult(type)) : std::string();
        kestrion::copyAnswer(answer, out, KESTRION_SEARCH_BUFFER_SIZE);
        return ran ? 1 : 0;
    } catch (...) {
        kestrion::traceException("LibKestrionPost", __LINE__, "Kestrion_cmdAddSrch");
        if (out) out[0] = '\0';
        return 0;
    }
}

int Kestrion_about(void) {
    kestrion::showMessage(kestrion::kLibraryName, u"LibKestrionPost DLL 입니다. 1.0 Beta");
    return 0;
}

// Stored atomically; a null handler makes showMessage write to stderr instead.
void Kestrion_setMessageHandler(Kestrion_MessageHandler handler) { kestrion::setMessageHandler(handler); }

}  // extern "C"
