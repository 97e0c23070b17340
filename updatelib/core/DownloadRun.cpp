/*
 * Runs one download pass. It splits the "|" lists and lets checkLists refuse them before any
 * request. Then, for each file in turn, it makes the file's folder, updates the progress sink and
 * fetches base+file into folder+file. The first failure ends the run, and its reason goes into the
 * report; files fetched before it stay where they are. Once every file has arrived and unpack is
 * set, the update archive is unpacked. Progress wraps the optional sink, so each step can report
 * without a null check.
 */
#include "updatelib/core/DownloadRun.h"

#include <cstdio>
#include <sys/stat.h>

#include "updatelib/core/ListSplit.h"

namespace telvora {
namespace {

class Progress {
public:
    explicit Progress(ProgressSink *sink) : sink_(sink) {}
    void status(const std::string &text) const { if (sink_) sink_->status(text); }
    void fileLine(const std::string &text) const { if (sink_) sink_->fileLine(text); }
    void range(std::int64_t maximum) const { if (sink_) sink_->range(maximum); }
    void position(std::int64_t value) const { if (sink_) sink_->position(value); }
    bool present() const { return sink_ != nullptr; }

private:
    ProgressSink *sink_;
};

// The pattern takes one %s; a result longer than 4095 bytes is cut off.
std::string format(const char *pattern, const std::string &value) {
    char text[4096];
    std::snprintf(text, sizeof text, pattern, value.c_str());
    return text;
}

// Lists that differ in length or exceed their limits are refused before any request.
std::string checkLists(const DownloadArgs &args, const std::vector<std::string> &files,
                       const std::vector<std::string> &folders) {
    // The raw argument texts are measured before any splitting.
    for (const std::string *text : {&args.base, &args.files, &args.sizes, &args.folders})
        if (text->size() > kMaxArgument) return "an argument is longer than 4,095 bytes";
    if (files.size() != folders.size()) return "the file and folder lists differ in length";
    if (files.size() > kMaxEntries) return "more than 256 files";
    for (std::size_t j = 0; j < files.size(); ++j) {
        if (files[j].size() > kMaxFileName || folders[j].size() > kMaxFolder) return files[j] + ": name too long";
        // Example: a 2000-byte base with a 100-byte file name makes 2100 bytes, which is over
        // kMaxPath (2047), so the run is refused.
        if (args.base.size() + files[j].size() > kMaxPath || folders[j].size() + files[j].size() > kMaxPath)
            return files[j] + ": address or path too long";
    }
    return {};
}

// One level only: the parent must exist.
bool ensureFolder(const std::string &folder) {
    // An empty folder means the current directory; the local path is then just the file name.
    if (folder.empty()) return true;
    struct stat st{};
    // An existing directory is accepted as it is; an existing file of the same name fails.
    if (stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    // Only the last component is created, so mkdir fails when the parent is missing.
    return mkdir(folder.c_str(), 0777) == 0;
}

int fail(RunReport *report, int result, const std::string &why) {
    if (report) report->error = why;
    return result;
}

}  // namespace

std::string fileLineText(const std::string &name, std::int64_t kb, std::size_t index, std::size_t count) {
    char text[2048];
    // Example: "a.zip ... 512 Kbyte (2/3)" for the second of three files listed at 512 KB.
    std::snprintf(text, sizeof text, "%s ... %d Kbyte (%d/%d)", name.c_str(), static_cast<int>(kb),
                  static_cast<int>(index), static_cast<int>(count));
    return text;
}

int runDownload(const DownloadArgs &args, const RunOptions &options, RunReport *report) {
    const Progress progress(options.sink);
    progress.status(kStatusStart);
    const std::vector<std::string> files = splitList(args.files);
    const std::vector<std::string> folders = splitList(args.folders);
    const std::string bad = checkLists(args, files, folders);
    // Refused lists return kRunBadLists before any folder is made or any request is sent.
    if (!bad.empty()) return fail(report, kRunBadLists, bad);
    const std::vector<std::int64_t> sizes = splitSizes(args.sizes);
    for (std::size_t j = 0; j < files.size(); ++j) {
        if (!ensureFolder(folders[j]))
            return fail(report, kRunBadLists, format(options.unpack ? kFolderFailedVisible : kFolderFailedHidden, folders[j]));
        // A size list shorter than the file list gives 0 KB for the files left over.
        const std::int64_t kb = j < sizes.size() ? sizes[j] : 0;
        progress.fileLine(fileLineText(files[j], kb, j + 1, files.size()));
        progress.status(kStatusWorking);
        // The range is in bytes, so the byte counts from the piece callback share its scale; 512
        // KB gives 524288.
        progress.range(kb * 1024);
        progress.position(0);
        PieceCallback onPiece;
        if (progress.present()) onPiece = [&](std::uint64_t written) { progress.position(static_cast<std::int64_t>(written)); };
        const FetchResult got = fetchToFile(args.base + files[j], folders[j] + files[j], onPiece, options.fetch);
        if (!got.ok) return fail(report, kRunFailed, got.error);
        // The bar is set full on success, even when the received size differs from the listed one.
        progress.position(kb * 1024);
    }
    if (options.unpack) {
        progress.status(kStatusUnpacking);
        // The unpack outcome goes only into the report; the run still returns kRunOk.
        const UnpackReport unpacked = unpackArchive(options.archivePath, options.extractRoot);
        if (report) report->unpacked = unpacked;
        progress.status(kStatusDone);
    }
    return kRunOk;
}

}  // namespace telvora
