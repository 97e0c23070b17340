// Shared engine utilities: the diagnostic trace, background-thread slots, file helpers
// (CHgUtil) and the process-wide holder of the host program's folder (CGlobalLib).
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using CStringArrayW = std::vector<std::u16string>;

namespace kestrion {

// Trace: a location line "[%s : %d]\n@@ ERROR @@ ==> " followed by a message line.
// Both write nothing unless the trace is switched on (see Platform.h).
void traceLocation(const char *file, int line);
void traceMessage(const char *format, const char *arg);
void traceMessage(const char *format, const char *arg, int number);
// Location plus "Exception!!! %s\n" with the operation's name.
void traceException(const char *file, int line, const char *operation);

// Converts a NUL-terminated fixed-width UTF-16 field to a view, never reading past `capacity`.
inline std::u16string_view fieldView(const char16_t *field, size_t capacity) {
    size_t n = 0;
    while (n < capacity && field[n] != u'\0') ++n;
    return {field, n};
}
// Copies text into a fixed-width field of `capacity` units: cut to capacity-1, NUL-padded.
inline void fieldCopy(char16_t *field, size_t capacity, std::u16string_view text) {
    size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
    for (size_t i = 0; i < n; ++i) field[i] = text[i];
    for (size_t i = n; i < capacity; ++i) field[i] = u'\0';
}

}  // namespace kestrion

// One background activity of a store (load, save or clear). The stop flags are checked by
// the work function between records, so a stop is cooperative: stop() waits for the thread
// to end instead of terminating it.
class ThreadSlot {
public:
    using Procedure = void (*)(ThreadSlot *slot);

    ThreadSlot() = default;
    ~ThreadSlot() { stop(false); }
    ThreadSlot(const ThreadSlot &) = delete;
    ThreadSlot &operator=(const ThreadSlot &) = delete;

    // Starts `procedure(this)` on a new thread; a thread still attached to the slot is
    // stopped and joined first. False when the procedure is missing or no thread starts.
    bool start(Procedure procedure, void *owner, const char *name, int userValue);
    // Raises the stop flags and waits for the thread to end. A thread is never terminated
    // from outside, with or without `force`.
    bool stop(bool force);
    // Waits for the thread to end without asking it to stop.
    void wait();

    // Lowers the calling thread's scheduling priority by `steps` nice levels (at most to the
    // lowest). The engine's list and map loads call it: a tree costs several times as much to
    // load per byte (nodes, names, child index), so with the trees first the longest load is
    // not left running alone at the end while the loads beside it had taken turns with it.
    static void lowerCallerPriority(int steps);
    static constexpr int kBehindTreeLoads = 5;

    bool stopRequested() const { return stopRequest_.load(std::memory_order_relaxed); }
    bool running() const { return running_.load(std::memory_order_acquire); }
    void *owner() const { return owner_; }
    int userValue() const { return userValue_; }

private:
    std::atomic<bool> stopRequest_{false};
    std::atomic<bool> stopRequest2_{false};
    std::atomic<bool> running_{false};
    void *owner_ = nullptr;
    int userValue_ = 0;
    std::thread thread_;
    char name_[64] = {};
};

// File helpers. Paths are native (UTF-8) strings on this platform.
class CHgUtil {
public:
    bool fileExists(const std::string &path, bool asFolder = false) const;
    bool fileExists(const std::u16string &path, bool asFolder = false) const;
    bool fileDelete(const std::string &path) const;
    static int64_t fileSize(FILE *stream);
    // Reads until `count` bytes are read or a read returns nothing; -1 for bad arguments.
    static int64_t readAll(FILE *stream, void *buffer, int64_t count);
    // Writes until `count` bytes are written; a write of nothing is traced and ends the call.
    static int64_t writeAll(FILE *stream, const void *buffer, int64_t count);
    // Splits at any character of `delimiters`. Without keepEmpty, runs of delimiters count as
    // one; each piece loses trailing line feeds. False for no delimiters or an empty text.
    static bool splitFields(std::u16string_view text, std::u16string_view delimiters, CStringArrayW &out,
                            bool keepEmpty = false);
    // A warning through the engine's message handler.
    static void warningBox(std::u16string_view caption, std::u16string_view text);
};

// Process-wide: the host program's folder and the file helper.
class CGlobalLib {
public:
    CGlobalLib();
    const CHgUtil &util() const { return util_; }
    const std::string &hostFolder() const { return hostFolder_; }
    const std::u16string &hostFolderW() const { return hostFolderW_; }

private:
    CHgUtil util_;
    std::string hostFolder_;
    std::u16string hostFolderW_;
};

CGlobalLib &globalLib();

namespace kestrion {
// Copies `text` and its NUL into `out` of `capacity` bytes; when it does not fit, the copy ends
// after the last whole record ("|") that fits, so the reader never gets half a record.
void copyAnswer(const std::string &text, char *out, size_t capacity);
}  // namespace kestrion
