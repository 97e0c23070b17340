/*
 * Builds the manifest text: a header, the data date, an optional sample marker, one line per
 * source read and one hashed line per output file. The output files are hashed on two threads that
 * share an atomic index. The manifest is written only after every hash has succeeded.
 */
#include "Manifest.h"

#include <openssl/evp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>

#include "ZipDbFormat.h"

namespace zipdb {

namespace fs = std::filesystem;

const std::vector<std::string> &manifestFiles() {
    // Built once, on the first call: the format's files under ZipDB/, then the database last.
    static const std::vector<std::string> files = [] {
        std::vector<std::string> names;
        for (const char *name : kestrion::zipdb_format::kFiles) names.push_back(std::string("ZipDB/") + name);
        names.push_back("db/telvora.db");
        return names;
    }();
    return files;
}

bool isDataDate(const std::string &text) {
    int y = 0;
    unsigned m = 0, d = 0;
    char rest = 0;
    // The length and the dash positions are checked first, so sscanf only has to split out the
    // digits. The calendar check then rejects a month 13 or a day past the month's end.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    if (std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &rest) != 3) return false;
    return std::chrono::year_month_day{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}}.ok();
}

std::optional<std::string> sha256OfFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
    std::vector<char> buf(1 << 20);
    // The last partial read sets failbit and ends the loop, but its gcount bytes are still hashed.
    while (in) {
        in.read(buf.data(), std::streamsize(buf.size()));
        if (in.gcount() > 0 && EVP_DigestUpdate(ctx.get(), buf.data(), size_t(in.gcount())) != 1) return std::nullopt;
    }
    // bad() marks a real read error; end of file alone leaves it clear.
    if (in.bad()) return std::nullopt;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) return std::nullopt;
    std::string hex;
    // Two lower-case hex digits per byte, 64 characters for SHA-256.
    for (unsigned int i = 0; i < length; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

namespace {

bool wasSkipped(const SourceSet &sources, const std::string &path) {
    return std::any_of(sources.skippedFiles.begin(), sources.skippedFiles.end(),
                       [&](const Notice &n) { return n.ref.file == path; });
}

}  // namespace

bool writeManifest(const std::string &dataFolder, const std::string &date, bool sample, const SourceSet &sources,
                   std::string &error) {
    std::string text = std::string(kManifestHeader) + "\n" + "date " + date + "\n";
    if (sample) text += "kind sample\n";
    for (const std::string &path : sources.readPaths) {
        if (wasSkipped(sources, path)) continue;
        std::error_code ec;
        const uintmax_t size = fs::file_size(path, ec);
        // Only the file name is written, not its folder; a size that cannot be read is written as
        // 0.
        text += "source " + std::to_string(ec ? 0 : size) + " " + fs::path(path).filename().string() + "\n";
    }
    // The files are hashed two at a time, each taken by whichever thread is free.
    const std::vector<std::string> &files = manifestFiles();
    std::vector<uintmax_t> sizes(files.size());
    std::vector<std::optional<std::string>> hashes(files.size());
    std::atomic<size_t> next{0};
    const auto hashFiles = [&] {
        // The atomic increment gives each index to exactly one thread.
        for (size_t i; (i = next++) < files.size();) {
            const std::string path = dataFolder + "/" + files[i];
            std::error_code ec;
            sizes[i] = fs::file_size(path, ec);
            // A file whose size cannot be read keeps no hash, and the loop below turns that into
            // the error.
            if (!ec) hashes[i] = sha256OfFile(path);
        }
    };
    std::future<void> other = std::async(std::launch::async, hashFiles);
    hashFiles();
    other.get();
    for (size_t i = 0; i < files.size(); ++i) {
        if (!hashes[i]) {
            error = files[i] + " 파일을 읽어 목록(manifest)을 만들지 못했습니다";
            return false;
        }
        text += "file " + *hashes[i] + " " + std::to_string(sizes[i]) + " " + files[i] + "\n";
    }
    std::ofstream out(dataFolder + "/ZipDB/" + kManifestName, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    // Checked after close, so a failed write and a failed close both count.
    if (!out) {
        error = "ZipDB/manifest 파일을 쓰지 못했습니다";
        return false;
    }
    return true;
}

}  // namespace zipdb
