#include "ParserHelpers.h"

#include <unistd.h>

#include <cstring>

#include <vector>

#include "ApiHelpers.h"

namespace testfx {

CStringArrayW names(std::initializer_list<const char *> utf8) {
    CStringArrayW out;
    for (const char *s : utf8) out.push_back(u16(s));
    return out;
}

Parsed parse(const std::string &addressUtf8) {
    char out[1024];
    std::memset(out, 'Z', sizeof out);
    out[sizeof out - 1] = '\0';
    int type = 77;
    const std::string address = cp949(addressUtf8);
    int result = Kestrion_ParseAddress(address.c_str(), out, &type);
    return {result, type, fromCp949(out)};
}

Searched search(int type, const std::string &word, const std::string &province, const std::string &district,
                const std::string &subArea, int mainNo, int subNo) {
    std::vector<char> out(KESTRION_SEARCH_BUFFER_SIZE, 'Z');
    const std::string w = cp949(word), p = cp949(province), d = cp949(district), s = cp949(subArea);
    int rc = Kestrion_cmdAddSrch(type, w.c_str(), p.c_str(), d.c_str(), s.c_str(), mainNo, subNo, 0, out.data());
    return {rc, fromCp949(out.data())};
}

EngineSession::EngineSession(const std::function<void(DataSet &)> &fill) { writeDataSet(dir_.path(), fill); }

bool EngineSession::start() {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd) || chdir(dir_.path().c_str()) != 0) return false;
    int rc = startEngine(dir_.path());
    bool restored = chdir(cwd) == 0;
    return rc == 0 && restored && waitUntilReady();
}

}  // namespace testfx
