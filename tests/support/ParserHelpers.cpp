/*
 * Wraps the engine's C entry points for tests, converting UTF-8 to CP949 or UTF-16 on the way in
 * and back to UTF-8 on the way out. parse() calls both the CP949 and the UTF-16 parse entries and
 * checks that they agree, and EngineSession writes a data set to its own temporary folder and
 * starts the engine from there.
 */
#include "ParserHelpers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <mutex>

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
    // The buffer is filled with 'Z' and terminated, so text the parser leaves unwritten shows as
    // Z's rather than stack bytes; type 77 likewise shows a type that was never set.
    std::memset(out, 'Z', sizeof out);
    out[sizeof out - 1] = '\0';
    int type = 77;
    const std::string address = cp949(addressUtf8);
    size_t messagesBefore = 0;
    {
        std::lock_guard<std::mutex> lock(Messages::mu);
        messagesBefore = Messages::texts.size();
    }
    int result = Kestrion_ParseAddress(address.c_str(), out, &type);
    // The UTF-16 entry answers every address the same way, with the same messages (taken back
    // out, so callers see one call's).
    std::vector<uint16_t> units;
    for (const char16_t unit : u16(addressUtf8)) units.push_back(unit);
    units.push_back(0);
    char outUtf16[1024];
    std::memset(outUtf16, 'Z', sizeof outUtf16);
    outUtf16[sizeof outUtf16 - 1] = '\0';
    int typeUtf16 = 77;
    const int resultUtf16 = Kestrion_ParseAddressUtf16(units.data(), outUtf16, &typeUtf16);
    EXPECT_EQ(resultUtf16, result) << addressUtf8;
    EXPECT_EQ(typeUtf16, type) << addressUtf8;
    EXPECT_STREQ(outUtf16, out) << addressUtf8;
    {
        std::lock_guard<std::mutex> lock(Messages::mu);
        // Both calls add the same messages, so the new ones split in half; the second half must
        // equal the first and is then cut off, leaving one call's messages; captions are cut to
        // that length only when they reach it.
        const size_t added = (Messages::texts.size() - messagesBefore) / 2;
        for (size_t i = 0; i < added; ++i)
            EXPECT_EQ(Messages::texts[messagesBefore + added + i], Messages::texts[messagesBefore + i]) << addressUtf8;
        EXPECT_EQ(Messages::texts.size(), messagesBefore + 2 * added) << addressUtf8;
        Messages::texts.resize(messagesBefore + added);
        Messages::captions.resize(std::min(Messages::captions.size(), messagesBefore + added));
    }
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
    // The engine looks in the working folder, so it is switched to the data set's folder for
    // startEngine and switched back even when starting fails.
    if (!getcwd(cwd, sizeof cwd) || chdir(dir_.path().c_str()) != 0) return false;
    int rc = startEngine(dir_.path());
    bool restored = chdir(cwd) == 0;
    return rc == 0 && restored && waitUntilReady();
}

}  // namespace testfx
