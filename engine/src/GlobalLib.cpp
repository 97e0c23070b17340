/*
 * Provides trace helpers that write only when tracing is enabled, a thread slot that runs one
 * procedure at a time with cooperative stop flags, and file and text utilities. It also provides
 * the lazily built global library object and copyAnswer, which cuts result text at a record
 * boundary. ThreadSlot::start always stops and joins any earlier thread before launching a new
 * one.
 */
#include "GlobalLib.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Platform.h"

namespace kestrion {

void traceLocation(const char *file, int line) {
    if (!traceEnabled()) return;
    char buf[512];
    // Writes only the location header; the message that follows it comes from the next
    // traceMessage call.
    std::snprintf(buf, sizeof buf, "[%s : %d]\n@@ ERROR @@ ==> ", file, line);
    traceWrite(buf);
}

void traceMessage(const char *format, const char *arg) {
    if (!traceEnabled()) return;
    char buf[1024];
    std::snprintf(buf, sizeof buf, format, arg);
    traceWrite(buf);
}

void traceMessage(const char *format, const char *arg, int number) {
    if (!traceEnabled()) return;
    char buf[1024];
    std::snprintf(buf, sizeof buf, format, arg, number);
    traceWrite(buf);
}

void traceException(const char *file, int line, const char *operation) {
    traceLocation(file, line);
    traceMessage("Exception!!! %s\n", operation);
}

}  // namespace kestrion

bool ThreadSlot::start(Procedure procedure, void *owner, const char *name, int userValue) {
    if (!procedure) return false;
    // Joins any thread still held by this slot, so a slot never owns two threads at once.
    stop(false);
    stopRequest_ = false;
    stopRequest2_ = false;
    owner_ = owner;
    userValue_ = userValue;
    std::memset(name_, 0, sizeof name_);
    if (name) std::strncpy(name_, name, sizeof name_ - 1);
    try {
        // Set before the thread exists so the caller sees the slot as running at once; the thread
        // clears it when the procedure returns.
        running_.store(true, std::memory_order_release);
        thread_ = std::thread([this, procedure] {
            procedure(this);
            running_.store(false, std::memory_order_release);
        });
    } catch (...) {
        // Thread creation threw, so nothing will clear the flag; it is reset here instead.
        running_ = false;
        kestrion::traceException("GlobalLib", __LINE__, "ThreadSlot::start");
        return false;
    }
    return true;
}

// Nothing is forced: the flags are raised and the call blocks until the procedure notices them and
// returns.
bool ThreadSlot::stop(bool /*force*/) {
    stopRequest_ = true;
    stopRequest2_ = true;
    wait();
    return true;
}

void ThreadSlot::lowerCallerPriority(int steps) {
    // On Linux a thread's nice value is its own, addressed by its thread id.
    const auto self = static_cast<id_t>(::gettid());
    // errno is reset because -1 is a valid nice value, so only errno shows whether getpriority
    // failed.
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, self);
    // Clamped at 19, the lowest Linux priority; for example, nice 17 with 5 steps becomes 19.
    if (errno == 0) ::setpriority(PRIO_PROCESS, self, std::min(nice + steps, 19));
}

void ThreadSlot::wait() {
    // Never joins from the slot's own thread, since that would wait on itself.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

bool CHgUtil::fileExists(const std::string &path, bool asFolder) const {
    std::string p = path;
    // A single "/" is kept, so the root still tests as a folder.
    if (asFolder && p.size() > 1 && p.back() == '/') p.pop_back();
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return false;
    return asFolder ? S_ISDIR(st.st_mode) : true;
}

bool CHgUtil::fileExists(const std::u16string &path, bool asFolder) const {
    return fileExists(kestrion::utf16ToUtf8(path), asFolder);
}

bool CHgUtil::fileDelete(const std::string &path) const {
    try {
        if (!fileExists(path)) return false;
        return ::unlink(path.c_str()) == 0;
    } catch (...) {
        kestrion::traceException("GlobalLib", __LINE__, "CHgUtil::fileDelete");
        return false;
    }
}

int64_t CHgUtil::fileSize(FILE *stream) {
    if (!stream) return 0;
    // Restores the stream position after seeking to the end, and reports 0 when ftell fails.
    long here = std::ftell(stream);
    std::fseek(stream, 0, SEEK_END);
    long size = std::ftell(stream);
    std::fseek(stream, here, SEEK_SET);
    return size < 0 ? 0 : size;
}

int64_t CHgUtil::readAll(FILE *stream, void *buffer, int64_t count) {
    if (!stream || !buffer || count < 1) return -1;
    auto *p = static_cast<unsigned char *>(buffer);
    int64_t done = 0;
    while (done < count) {
        size_t n = std::fread(p + done, 1, static_cast<size_t>(count - done), stream);
        // At end of file or on a read error, the count read so far is returned rather than -1.
        if (n == 0) break;
        done += static_cast<int64_t>(n);
    }
    return done;
}

int64_t CHgUtil::writeAll(FILE *stream, const void *buffer, int64_t count) {
    if (!stream || !buffer || count < 1) return -1;
    auto *p = static_cast<const unsigned char *>(buffer);
    int64_t done = 0;
    while (done < count) {
        size_t n = std::fwrite(p + done, 1, static_cast<size_t>(count - done), stream);
        // A write that makes no progress is traced and ends the loop; the caller sees a short
        // count.
        if (n == 0) {
            kestrion::traceLocation("GlobalLib", __LINE__);
            char ptr[32];
            std::snprintf(ptr, sizeof ptr, "%p", static_cast<void *>(stream));
            kestrion::traceMessage("fail to fwrite() fp:0x%s\n", ptr);
            break;
        }
        done += static_cast<int64_t>(n);
    }
    return done;
}

bool CHgUtil::splitFields(std::u16string_view text, std::u16string_view delimiters, CStringArrayW &out,
                          bool keepEmpty) {
    // With empty text or no delimiters, out is left untouched and false is returned.
    if (delimiters.empty() || text.empty()) return false;
    out.clear();
    auto trimLineFeeds = [](std::u16string piece) {
        while (!piece.empty() && (piece.back() == u'\n' || piece.back() == u'\r')) piece.pop_back();
        return piece;
    };
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        bool atEnd = i == text.size();
        if (!atEnd && delimiters.find(text[i]) == std::u16string_view::npos) continue;
        std::u16string piece(text.substr(start, i - start));
        // With keepEmpty, "a||b" gives "a", "", "b"; without it, "a", "b". Empty pieces at the
        // very start or end are dropped either way.
        if (!piece.empty()) {
            out.push_back(trimLineFeeds(std::move(piece)));
        } else if (keepEmpty && start > 0 && !atEnd) {
            out.emplace_back();  // an empty piece between two adjacent delimiters stays
        }
        start = i + 1;
    }
    return true;
}

void CHgUtil::warningBox(std::u16string_view caption, std::u16string_view text) {
    kestrion::showMessage(caption, text);
}

CGlobalLib::CGlobalLib() : hostFolder_(kestrion::executableFolder()) {
    hostFolderW_ = kestrion::utf8ToUtf16(hostFolder_);
}

CGlobalLib &globalLib() {
    // Never destroyed: load threads still running at process exit may use it while the
    // stores' destructors stop them.
    static CGlobalLib *instance = new CGlobalLib;
    return *instance;
}

void kestrion::copyAnswer(const std::string &text, char *out, size_t capacity) {
    if (!out || capacity == 0) return;
    size_t n = text.size();
    // Cuts after the last "|" that still leaves room for the terminator; with capacity 10,
    // "12345|6789|abc" becomes "12345|". With no such bar, the output is empty.
    if (n + 1 > capacity) {
        size_t bar = capacity >= 2 ? text.rfind('|', capacity - 2) : std::string::npos;
        n = bar == std::string::npos ? 0 : bar + 1;
    }
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}
