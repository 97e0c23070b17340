#include "ApiHelpers.h"

#include <chrono>
#include <thread>

#include <iconv.h>

namespace testfx {

std::string convert(const char *to, const char *from, const std::string &in) {
    iconv_t cd = iconv_open(to, from);
    std::string out(in.size() * 4 + 4, '\0');
    char *src = const_cast<char *>(in.data());
    char *dst = out.data();
    size_t srcLeft = in.size(), dstLeft = out.size();
    size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    if (rc == static_cast<size_t>(-1)) return {};
    out.resize(out.size() - dstLeft);
    return out;
}

std::string cp949(const std::string &utf8) { return convert("CP949", "UTF-8", utf8); }
std::string fromCp949(const std::string &bytes) { return convert("UTF-8", "CP949", bytes); }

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
            Messages::clear();
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

}  // namespace testfx
