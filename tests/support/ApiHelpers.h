// Helpers for tests that drive the engine through its C interface.
#pragma once

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "LibKestrionPost.h"

namespace testfx {

// Conversions between UTF-8 (the tests' source text) and CP949 (the engine's C boundary).
std::string cp949(const std::string &utf8);
std::string fromCp949(const std::string &bytes);

// Records what the engine shows through its message handler, as UTF-8.
struct Messages {
    static std::mutex mu;
    static std::vector<std::string> captions, texts;
    static void handler(const char *caption, const char *text);
    static void clear();
};

// Points the engine at `folder` (holding ZipDB/) and starts it; returns Kestrion_init's result.
int startEngine(const std::string &folder);
// Polls until every required store is loaded; false when that does not happen within `seconds`.
bool waitUntilReady(double seconds = 20.0);

}  // namespace testfx
