// Helpers for the parser tests: engine sessions over a small data set, and parse and search
// calls through the C interface with UTF-8 in and out.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "GlobalLib.h"
#include "TestFixtures.h"

namespace testfx {

CStringArrayW names(std::initializer_list<const char *> utf8);

struct Parsed {
    int result;
    int type;
    std::string out;  // UTF-8
};
Parsed parse(const std::string &addressUtf8);

struct Searched {
    int rc;
    std::string text;  // UTF-8
};
Searched search(int type, const std::string &word, const std::string &province, const std::string &district,
                const std::string &subArea, int mainNo = 0, int subNo = 0);

// A data set in its own folder; start() loads it into the engine with that folder as the
// working folder (where admin.txt is looked for) and waits until it is ready.
class EngineSession {
public:
    explicit EngineSession(const std::function<void(DataSet &)> &fill);
    bool start();
    const std::string &folder() const { return dir_.path(); }

private:
    TempDir dir_;
};

}  // namespace testfx
