// CP949 <-> UTF-8 through the C library's iconv ("CP949" maps every Hangul syllable, which
// Qt's and ICU's codecs of that name do not), for the desktop program, the data builder, the
// tests and the benchmarks. Header-only; the engine converts with its own, hidden copy.
#pragma once

#include <cerrno>
#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

namespace kestrion::cp949 {

// One iconv descriptor, reused for several pieces of one job. A descriptor carries shift state
// and is not thread-safe: each thread and each call makes its own.
class Iconv {
public:
    Iconv(const char *to, const char *from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (valid()) iconv_close(cd_);
    }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Where a conversion stopped: the input is done, or `src` points at a sequence that has no
    // form in the target (Invalid) or is cut off by the end of the input (Cut).
    enum class Stop { Done, Invalid, Cut, Failed };

    // Converts from `src` on into `dst` (which must have room for all of it), advancing both,
    // up to the end of the input or the first sequence that cannot be converted. Starts afresh:
    // no shift state is carried over from an earlier call.
    Stop convert(const char *&src, size_t &srcLeft, char *&dst, size_t &dstLeft) {
        if (!valid()) return Stop::Failed;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char *in = const_cast<char *>(src);
        const size_t result = iconv(cd_, &in, &srcLeft, &dst, &dstLeft);
        const int error = errno;
        src = in;
        if (result != static_cast<size_t>(-1)) return srcLeft == 0 ? Stop::Done : Stop::Failed;
        if (error == EILSEQ) return Stop::Invalid;
        if (error == EINVAL) return Stop::Cut;
        return Stop::Failed;
    }

    // Converts the whole of `in` and appends the result to `out`; false, with `out` unchanged,
    // when any byte of it cannot be converted (also a sequence cut at the end).
    bool append(std::string_view in, std::string &out) {
        // Four bytes out per byte in covers every conversion between CP949 and UTF-8.
        std::string buffer(in.size() * 4 + 8, '\0');
        const char *src = in.data();
        size_t srcLeft = in.size();
        char *dst = buffer.data();
        size_t dstLeft = buffer.size();
        if (convert(src, srcLeft, dst, dstLeft) != Stop::Done) return false;
        out.append(buffer.data(), buffer.size() - dstLeft);
        return true;
    }

private:
    iconv_t cd_;
};

// The UTF-8 text of CP949 `bytes`; nothing when any byte sequence is not valid CP949.
inline std::optional<std::string> toUtf8(std::string_view bytes) {
    std::string out;
    if (!Iconv("UTF-8", "CP949").append(bytes, out)) return std::nullopt;
    return out;
}

// The CP949 bytes of UTF-8 `text`; nothing when a character has no CP949 form.
inline std::optional<std::string> fromUtf8(std::string_view text) {
    std::string out;
    if (!Iconv("CP949", "UTF-8").append(text, out)) return std::nullopt;
    return out;
}

}  // namespace kestrion::cp949
