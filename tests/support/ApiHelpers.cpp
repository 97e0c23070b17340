/*
 * Wraps the engine's C interface for tests: CP949 conversions that give an empty string when
 * conversion fails, a mutex-guarded static record of the captions and texts the engine reports,
 * engine start-up, and a readiness poll. startEngine sets the home folder and registers the
 * handler before calling Kestrion_init. waitUntilReady then polls a search call until it stops
 * returning -1.
 */
#include "ApiHelpers.h"

#include <chrono>
#include <thread>

#include "Cp949Iconv.h"

namespace testfx {

std::string cp949(const std::string &utf8) { return kestrion::cp949::fromUtf8(utf8).value_or(std::string()); }
std::string fromCp949(const std::string &bytes) { return kestrion::cp949::toUtf8(bytes).value_or(std::string()); }

std::mutex Messages::mu;
std::vector<std::string> Messages::captions, Messages::texts;

void Messages::handler(const char *caption, const char *text) {
    std::lock_guard<std::mutex> lock(mu);
    captions.push_back(fromCp949(caption));
    texts.push_back(fromCp949(text));
}

void Messages::clear() {
    std::lock_guard<std::mutex> lock(mu);
    captions.clear();
    texts.clear();
}

int startEngine(const std::string &folder) {
    setenv("KESTRION_HOME", folder.c_str(), 1);
    Kestrion_setMessageHandler(&Messages::handler);
    return Kestrion_init();
}

bool waitUntilReady(double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::vector<char> out(KESTRION_SEARCH_BUFFER_SIZE);
    while (std::chrono::steady_clock::now() < deadline) {
        // Type 0 is accepted and does nothing: -1 only while the data is loading.
        if (Kestrion_cmdAddSrch(0, "", "", "", "", 0, 0, 0, out.data()) != -1) {
            // Drops the messages shown while loading, so a test sees only its own.
            Messages::clear();
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

}  // namespace testfx
