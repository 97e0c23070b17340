// The four C exports of the update library.
#include <cstdio>
#include <string>

#include "telvoradll.h"
#include "updatelib/core/DownloadRun.h"
#include "updatelib/core/WindowModule.h"

namespace {

// Shown by the window module's about function, or printed to standard error when there is no such
// function or it returns false.
constexpr char kAboutText[] = "도르반타 업데이트 DLL 입니다.";
// The update archive, below the program's folder.
constexpr char kUpdateArchive[] = "db/roadaddr.zip";

// Holds one export's arguments, options and report, so that runWith can reach all three through
// the single void pointer handed back by window.run.
struct Call {
    telvora::DownloadArgs args;
    telvora::RunOptions options;
    telvora::RunReport report;
};

// A null C string becomes an empty string, so the list checks see empty lists rather than a null
// pointer.
std::string text(const char *value) { return value ? std::string(value) : std::string(); }

// The archive is found below programFolder() and unpacked below currentFolder(); only downloadURL
// passes unpack as true.
Call makeCall(const char *base, const char *files, const char *sizes, const char *folders, bool unpack) {
    Call call;
    call.args = {text(base), text(files), text(sizes), text(folders)};
    call.options.unpack = unpack;
    call.options.archivePath = telvora::programFolder() + kUpdateArchive;
    call.options.extractRoot = telvora::currentFolder();
    return call;
}

// Without a sink (nullptr), the run reports no progress.
int runWith(void *context, telvora::ProgressSink *sink) {
    auto *call = static_cast<Call *>(context);
    call->options.sink = sink;
    return telvora::runDownload(call->args, call->options, &call->report);
}

// Failures and skipped archive entries go to standard error; the caller sees the result only.
void tell(const Call &call) {
    if (!call.report.error.empty()) std::fprintf(stderr, "telvoradll: %s\n", call.report.error.c_str());
    for (const std::string &entry : call.report.unpacked.skipped)
        std::fprintf(stderr, "telvoradll: 압축파일 항목을 건너뜁니다: %s\n", entry.c_str());
}

}  // namespace

extern "C" {

int AddInteger(int a, int b) { return a + b; }

int about(void) {
    const telvora::WindowModule window = telvora::loadWindowModule();
    if (!window.about || !window.about(kAboutText)) std::fprintf(stderr, "%s\n", kAboutText);
    return 0;
}

int downloadURL(const char *base, const char *files, const char *sizes, const char *folders) {
    Call call = makeCall(base, files, sizes, folders, true);
    const telvora::WindowModule window = telvora::loadWindowModule();
    int result = 0;
    // When the window module has no run function, or run returns false, the download runs here
    // without progress.
    if (!window.run || !window.run(runWith, &call, &result)) result = runWith(&call, nullptr);
    tell(call);
    return result;
}

// The hidden run never loads the window module and never unpacks.
int downloadURLhidden(const char *base, const char *files, const char *sizes, const char *folders) {
    Call call = makeCall(base, files, sizes, folders, false);
    const int result = runWith(&call, nullptr);
    tell(call);
    return result;
}

}  // extern "C"
