// kestrion-parse: resolves addresses with the engine from a terminal.
// Each argument (or each line of standard input when there is none) is one address in UTF-8;
// the output is one line per address: postcode, result code, address type and the address,
// separated by TABs.
#include <iconv.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "LibKestrionPost.h"

namespace {

// Sizes the output at four bytes per input byte plus four, so a 3-byte input gets a 16-byte
// buffer. `ok` turns false when iconv reports an error. The string is then cut to the bytes
// actually written, so a failed conversion still returns its converted prefix.
std::string convert(const char *to, const char *from, const std::string &in, bool &ok) {
    iconv_t cd = iconv_open(to, from);
    std::string out(in.size() * 4 + 4, '\0');
    char *src = const_cast<char *>(in.data());
    char *dst = out.data();
    size_t srcLeft = in.size(), dstLeft = out.size();
    ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    out.resize(out.size() - dstLeft);
    return out;
}

// Engine messages arrive in CP949 and are turned into UTF-8 on standard error. A conversion
// failure is ignored, so a partly converted message is still printed.
void printMessage(const char *caption, const char *text) {
    bool ok;
    std::cerr << "[" << convert("UTF-8", "CP949", caption, ok) << "] " << convert("UTF-8", "CP949", text, ok)
              << "\n";
}

// Polls with an empty search every 10 ms until the engine stops answering -1, meaning its data is
// loaded. Gives up once `seconds` have passed.
bool waitUntilReady(double seconds) {
    std::vector<char> out(KESTRION_SEARCH_BUFFER_SIZE);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (Kestrion_cmdAddSrch(0, "", "", "", "", 0, 0, 0, out.data()) == -1) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void parseOne(const std::string &address) {
    bool ok;
    std::string bytes = convert("CP949", "UTF-8", address, ok);
    char out[1024] = {};
    int type = -1;
    // When the address cannot be put into CP949, the engine is not called: result code 1 is
    // printed with an empty postcode and type -1.
    int result = ok ? Kestrion_ParseAddress(bytes.c_str(), out, &type) : 1;
    std::printf("%s\t%d\t%d\t%s\n", out, result, type, address.c_str());
}

}  // namespace

int main(int argc, char **argv) {
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::printf(
            "사용법: kestrion-parse [주소...]\n"
            "주소마다 우편번호, 결과 코드, 주소 유형, 주소를 탭으로 나누어 한 줄씩 출력합니다.\n"
            "주소를 주지 않으면 표준 입력의 줄마다 처리합니다.\n"
            "데이터: 프로그램 옆의 ZipDB 폴더, 또는 KESTRION_HOME 아래의 ZipDB 폴더.\n");
        return 0;
    }
    Kestrion_setMessageHandler(&printMessage);
    // A missing data file only warns here; whether the program goes on is decided by the wait for
    // readiness below.
    if (Kestrion_init() != 0) std::fprintf(stderr, "주소 데이터 파일 중 없는 것이 있습니다 (ZipDB 폴더를 확인하세요).\n");
    if (!waitUntilReady(120)) {
        std::fprintf(stderr, "주소 데이터를 불러오지 못했습니다.\n");
        return 2;
    }
    if (argc > 1) {
        for (int i = 1; i < argc; ++i) parseOne(argv[i]);
    } else {
        std::string line;
        while (std::getline(std::cin, line)) {
            // Drops the carriage return of CRLF input so it does not reach the address; blank
            // lines print nothing.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) parseOne(line);
        }
    }
    return 0;
}
