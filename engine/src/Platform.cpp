/*
 * Converts text between CP949 and UTF-16 through one iconv descriptor per thread and direction,
 * passes messages to a settable handler, finds the executable's folder and writes trace lines.
 * Each UTF-16 string is packed into or read from little-endian bytes by hand around the iconv
 * step. Messages reach the handler as CP949; the default handler turns them into UTF-8 for stderr.
 */
#include "Platform.h"

#include <iconv.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace kestrion {
namespace {

// One iconv descriptor per thread and direction: descriptors are not thread-safe,
// and opening one per call costs more than the conversion of a short address.
class IconvHandle {
public:
    // If iconv_open fails, cd_ keeps the error value: convert then returns false and the
    // destructor closes nothing.
    IconvHandle(const char *to, const char *from) : cd_(iconv_open(to, from)) {}
    ~IconvHandle() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    IconvHandle(const IconvHandle &) = delete;
    IconvHandle &operator=(const IconvHandle &) = delete;

    // Converts the whole input; false on any error (invalid, incomplete or unmappable input).
    bool convert(const char *in, size_t inBytes, std::string &out) {
        out.clear();
        if (cd_ == reinterpret_cast<iconv_t>(-1)) return false;
        // Resets the shift state, so a conversion that failed earlier leaves nothing behind in the
        // descriptor.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        // A first guess at the room needed: 10 input bytes get 36 bytes, doubled on each E2BIG.
        out.resize(inBytes * 2 + 16);
        char *src = const_cast<char *>(in);
        size_t srcLeft = inBytes;
        size_t used = 0;
        while (true) {
            // Rebuilt from used on every pass, since the resize below can move the buffer.
            char *dst = out.data() + used;
            size_t dstLeft = out.size() - used;
            // Once the input is used up, the null form only writes the closing shift sequence.
            size_t rc = iconv(cd_, srcLeft ? &src : nullptr, srcLeft ? &srcLeft : nullptr, &dst, &dstLeft);
            used = out.size() - dstLeft;
            if (rc != static_cast<size_t>(-1)) {
                if (srcLeft == 0) break;
                continue;
            }
            // Invalid or incomplete input fails the whole conversion, and the callers then return
            // an empty string.
            if (errno != E2BIG) return false;
            out.resize(out.size() * 2);
        }
        out.resize(used);
        return true;
    }

private:
    iconv_t cd_;
};

IconvHandle &toUtf16Handle() {
    // Opened on first use in each thread and closed when that thread ends.
    thread_local IconvHandle handle("UTF-16LE", "CP949");
    return handle;
}
IconvHandle &fromUtf16Handle() {
    thread_local IconvHandle handle("CP949", "UTF-16LE");
    return handle;
}

void defaultMessageHandler(const char *caption, const char *text) {
    std::string c = utf16ToUtf8(cp949ToUtf16(caption ? caption : ""));
    std::string t = utf16ToUtf8(cp949ToUtf16(text ? text : ""));
    std::fprintf(stderr, "[%s] %s\n", c.c_str(), t.c_str());
}

std::atomic<MessageHandler> g_handler{nullptr};

}  // namespace

std::u16string cp949ToUtf16(std::string_view bytes) {
    if (bytes.empty()) return {};
    std::string raw;
    if (!toUtf16Handle().convert(bytes.data(), bytes.size(), raw)) return {};
    std::u16string out(raw.size() / 2, u'\0');
    // Little-endian pairs: the bytes 0x41, 0x00 give u'A'.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                       (static_cast<unsigned char>(raw[2 * i + 1]) << 8));
    return out;
}

std::string utf16ToCp949(std::u16string_view text) {
    if (text.empty()) return {};
    std::string raw(text.size() * 2, '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        raw[2 * i] = static_cast<char>(text[i] & 0xFF);
        raw[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    std::string out;
    if (!fromUtf16Handle().convert(raw.data(), raw.size(), out)) return {};
    return out;
}

void setMessageHandler(MessageHandler handler) { g_handler.store(handler); }

void showMessage(std::u16string_view caption, std::u16string_view text) {
    MessageHandler handler = g_handler.load();
    std::string c = utf16ToCp949(caption);
    std::string t = utf16ToCp949(text);
    (handler ? handler : defaultMessageHandler)(c.c_str(), t.c_str());
}

std::string executableFolder() {
    std::string path(4096, '\0');
    // readlink writes no NUL, so n cuts the path: "/usr/bin/app" gives "/usr/bin", "/app" gives
    // "/", and a failure gives ".".
    ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0) return ".";
    path.resize(static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return path;  // no separator: kept whole
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool traceEnabled() {
    // Read once per process, so a later change of KESTRION_TRACE is not seen; any non-empty value
    // except "0" turns tracing on.
    static const bool enabled = [] {
        const char *v = std::getenv("KESTRION_TRACE");
        return v && *v && std::string_view(v) != "0";
    }();
    return enabled;
}

void traceWrite(const std::string &line) {
    if (!traceEnabled()) return;
    // Keeps lines written from different threads apart; no newline is added to a line.
    static std::mutex mu;
    std::lock_guard<std::mutex> lock(mu);
    std::fputs(line.c_str(), stderr);
}

}  // namespace kestrion
