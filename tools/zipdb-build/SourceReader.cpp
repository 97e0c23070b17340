/*
 * Reads source files, folders and .zip archives into a SourceSet. readSources turns the paths into
 * jobs, with each folder expanded to its sorted top-level files. It reads up to two jobs at a time
 * on async threads, each into a separate SourcePart. The parts are appended in job order, reading
 * stops at the first failing job, and joinRoadAddressSet runs once everything is in. For each file
 * or archive member, readSourceBytes detects the encoding, strips a UTF-8 BOM and splits the bytes
 * into lines. It then hands delivery-code files to their own reader, or recognises the format and
 * parses every line. Each line either becomes a row in the matching list or a rejected notice.
 */
#include "SourceReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>

#include "DeliveryCodes.h"
#include "RoadAddressSet.h"
#include "RowParsers.h"
#include "SourceFormats.h"
#include "Text.h"
#include "ZipArchive.h"

namespace zipdb {

namespace fs = std::filesystem;

namespace {

// The views point into `bytes`, so the buffer must outlive them. Blank lines are kept as empty
// views, so index + 1 stays the line number. A final newline adds no empty line, because the loop
// ends once start reaches the size.
std::vector<std::string_view> splitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The whole file in one buffer of its size: a large source is held once, not copied.
bool readWholeFile(const std::string &path, std::string &bytes) {
    // Opening at the end lets tellg give the size; a file that cannot be opened yields -1 and
    // returns false.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0) return false;
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(bytes.data(), size));
}

bool isArchive(const std::string &path) {
    // The extension is compared in lower case, so ".ZIP" counts as an archive too.
    std::string ext = fs::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".zip";
}

// Parses a row with `parse` and appends it to `list` when it is good.
template <typename Row, typename Parse>
bool parseInto(std::vector<Row> &list, Parse parse, const std::vector<std::u16string> &fields,
               const FormatLayout &layout, const SourceRef &ref, std::string &reason) {
    // The ref fills the row's first member and parse fills the rest. A rejected row is never
    // appended, so the list only changes on success.
    Row row{ref};
    if (!parse(fields, layout, row, reason)) return false;
    list.push_back(std::move(row));
    return true;
}

// Parses one data row of a recognised file into the matching list of `out`.
bool parseRow(const std::vector<std::u16string> &fields, const FormatLayout &layout, const SourceRef &ref,
              SourceSet &out, std::string &reason) {
    // Rows of the road-address set go into the same list as the postal DB's rows. Their further
    // lots are kept apart until joinRoadAddressSet joins them.
    switch (layout.format) {
        case SourceFormat::RoadAddressDb:
            return parseInto(out.roadAddresses, parseRoadAddressRow, fields, layout, ref, reason);
        case SourceFormat::RoadRange:
            return parseInto(out.roadRanges, parseRoadRangeRow, fields, layout, ref, reason);
        case SourceFormat::LotRange:
            return parseInto(out.lotRanges, parseLotRangeRow, fields, layout, ref, reason);
        case SourceFormat::PoBox:
            return parseInto(out.poBoxes, parsePoBoxRow, fields, layout, ref, reason);
        case SourceFormat::RoadAddressSet:
            return parseInto(out.roadAddresses, parseRoadAddressSetRow, fields, layout, ref, reason);
        case SourceFormat::RoadAddressSetLot:
            return parseInto(out.furtherLots, parseFurtherLotRow, fields, layout, ref, reason);
    }
    return false;
}

// Blank lines are skipped without counting in rowsRead. Each line either counts as accepted or
// adds one notice marked as rejected, with the decoder's or the parser's reason. The PooledName is
// made once per file and shared by every row's ref.
void readRows(const std::vector<std::string_view> &lines, size_t first, Encoding encoding,
              const FormatLayout &layout, FileStats &stats, SourceSet &out) {
    const PooledName file(stats.file);
    for (size_t i = first; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SourceRef ref{file, static_cast<int>(i + 1)};
        ++stats.rowsRead;
        std::string reason;
        std::optional<std::u16string> text = decodeLine(lines[i], encoding);
        if (!text) {
            reason = std::string(encodingName(encoding)) + " 문자로 읽을 수 없는 바이트가 있습니다";
        } else if (parseRow(splitKeepEmpty(*text, layout.delimiter), layout, ref, out, reason)) {
            ++stats.rowsAccepted;
            continue;
        }
        out.notices.push_back({ref, reason, true});
    }
}

// One source's bytes, from a file or an archive member; `name` is what the report shows.
bool readSourceBytes(const std::string &name, const std::string &bytes, SourceSet &out, std::string &error,
                     bool skipUnknown) {
    // The BOM is three bytes. Line numbers are unaffected, because it sits on the first line.
    Encoding encoding = detectEncoding(bytes);
    std::string_view body(bytes);
    if (encoding == Encoding::Utf8Bom) body.remove_prefix(3);
    std::vector<std::string_view> lines = splitLines(body);
    auto first = std::find_if(lines.begin(), lines.end(), [](std::string_view l) { return !l.empty(); });
    if (first == lines.end()) {
        if (skipUnknown) {
            out.skippedFiles.push_back({{name, 0}, "빈 파일입니다"});
            return true;
        }
        error = name + ": 빈 파일입니다";
        return false;
    }
    std::optional<std::u16string> head = decodeLine(*first, encoding);
    // The delivery-code check comes before format recognition. Reading then starts at the line
    // after that header, and the reader's result is returned as this file's result.
    if (head && isDeliveryCodeHeader(*head)) return readDeliveryCodes(name, lines, first - lines.begin() + 1, encoding, out);
    // This default reason only remains when the first line could not be decoded, because
    // recogniseFormat overwrites it otherwise.
    std::string why = "첫 줄을 읽을 수 없습니다";
    std::optional<FormatLayout> layout = head ? recogniseFormat(*head, why) : std::nullopt;
    if (!layout) {
        if (skipUnknown) {
            out.skippedFiles.push_back({{name, 0}, why});
            return true;
        }
        error = name + ": " + why;
        return false;
    }
    FileStats stats{name, formatName(layout->format), encodingName(encoding)};
    // The header line is skipped only when there is one. A headerless file's first non-empty line
    // is its first data row.
    size_t firstRow = static_cast<size_t>(first - lines.begin()) + (layout->hasHeader ? 1 : 0);
    readRows(lines, firstRow, encoding, *layout, stats, out);
    out.files.push_back(stats);
    return true;
}

}  // namespace

// The path is recorded before reading, so readPaths also lists a file whose read fails. Each
// archive member is read on its own, with its own encoding, format and skip rule.
bool readSourceFile(const std::string &path, SourceSet &out, std::string &error, bool skipUnknown) {
    out.readPaths.push_back(path);
    if (isArchive(path)) {
        // Members report as "archive.zip:member".
        return forEachZipMember(
            path,
            [&](const std::string &member, std::string &&bytes, std::string &err) {
                return readSourceBytes(path + ":" + member, bytes, out, err, skipUnknown);
            },
            error);
    }
    std::string bytes;
    if (!readWholeFile(path, bytes)) {
        error = path + ": 파일을 읽을 수 없습니다";
        return false;
    }
    return readSourceBytes(path, bytes, out, error, skipUnknown);
}

namespace {

// One source to read: a file named on the command line, a file of a folder (skipped with a
// warning when its format is unknown) or a path that does not exist.
struct SourceJob {
    // A top-level file of a folder, found by sourceJobs.
    std::string path;
    // True for files found in a folder, so that an unrecognised file there is skipped rather than
    // failing the build.
    bool skipUnknown = false;
    // Set for a named path that is neither a folder nor a regular file; readJob then fails it
    // without reading.
    bool missing = false;
};

// Only the folder's own regular files are listed, not subfolders, and names starting with '.' are
// left out.
std::vector<SourceJob> sourceJobs(const std::vector<std::string> &paths) {
    std::vector<SourceJob> jobs;
    for (const std::string &path : paths) {
        std::error_code ec;
        if (fs::is_directory(path, ec)) {
            // Sorted, so that the same folder always builds the same files.
            std::vector<std::string> files;
            for (const fs::directory_entry &e : fs::directory_iterator(path, ec))
                if (e.is_regular_file() && e.path().filename().string().front() != '.')
                    files.push_back(e.path().string());
            std::sort(files.begin(), files.end());
            for (std::string &f : files) jobs.push_back({std::move(f), true, false});
        } else {
            jobs.push_back({path, false, !fs::is_regular_file(path, ec)});
        }
    }
    return jobs;
}

// One job's result, filled on a worker thread. It shares nothing with other jobs until it is
// appended.
struct SourcePart {
    SourceSet rows;
    std::string error;
    bool ok = false;
};

// A missing path always fails, whatever the job's skip setting.
SourcePart readJob(const SourceJob &job) {
    SourcePart part;
    if (job.missing)
        part.error = job.path + ": 원본 파일이나 폴더가 없습니다";
    else
        part.ok = readSourceFile(job.path, part.rows, part.error, job.skipUnknown);
    return part;
}

// When the target is empty, the swap moves the whole list at once. Otherwise the elements are
// moved across and the source's storage is released right away rather than when the part is
// destroyed.
template <typename T>
void appendMoved(std::vector<T> &to, std::vector<T> &from) {
    if (to.empty()) {
        to.swap(from);
        return;
    }
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    std::vector<T>().swap(from);
}

// Every list of SourceSet must be listed here; a list left out would lose the rows of each part.
void appendPart(SourceSet &out, SourceSet &part) {
    appendMoved(out.roadAddresses, part.roadAddresses);
    appendMoved(out.roadRanges, part.roadRanges);
    appendMoved(out.lotRanges, part.lotRanges);
    appendMoved(out.poBoxes, part.poBoxes);
    appendMoved(out.deliveryCodes, part.deliveryCodes);
    appendMoved(out.furtherLots, part.furtherLots);
    appendMoved(out.files, part.files);
    appendMoved(out.notices, part.notices);
    appendMoved(out.readPaths, part.readPaths);
    appendMoved(out.skippedFiles, part.skippedFiles);
}

}  // namespace

// Example with four jobs: jobs 0 and 1 start; getting 0 starts 2, getting 1 starts 3. At most two
// reads run at once. On failure, rows already appended stay in `out`, and jobs after the next two
// are never started. `reading` must stay declared after `jobs`, so that its futures (which wait
// for their threads) are destroyed before the jobs they reference.
bool readSources(const std::vector<std::string> &paths, SourceSet &out, std::string &error) {
    // Two files are read at a time, each into a part of its own; the parts join the result in
    // the files' order, so the rows and notices come out as if read one after the other.
    const std::vector<SourceJob> jobs = sourceJobs(paths);
    constexpr size_t kReadAhead = 2;
    std::vector<std::future<SourcePart>> reading(jobs.size());
    // Indices past the last job are ignored, so the read-ahead near the end starts nothing.
    const auto start = [&](size_t i) {
        if (i < jobs.size()) reading[i] = std::async(std::launch::async, readJob, std::cref(jobs[i]));
    };
    for (size_t i = 0; i < kReadAhead; ++i) start(i);
    for (size_t i = 0; i < jobs.size(); ++i) {
        SourcePart part = reading[i].get();
        start(i + kReadAhead);
        if (!part.ok) {
            error = part.error;
            return false;  // the files still being read are waited for by their futures
        }
        appendPart(out, part.rows);
    }
    // Runs only after every source is read, so further lots from any file can reach their
    // buildings.
    joinRoadAddressSet(out);
    return true;
}

}  // namespace zipdb
