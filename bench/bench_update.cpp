// The update library on large files, each figure beside its baseline in the same run:
//  - download of a 200 MB file from a loopback HTTP server (telvora fetchToFile) vs `curl -o`;
//  - unpacking of a 200 MB archive (telvora unpackArchive) vs `unzip -o -q`.
// Reported per iteration: our wall time (the benchmark's time), the baseline's, their ratio,
// and the peak resident memory of each (ours measured from a reset peak, the baseline's from
// the child's own accounting).
//
//   bin/bench_update [--benchmark_filter=...]    (data under $KESTRION_BENCH_DATA or ./bench-data)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

#include "LoopbackServer.h"
#include "TempFolder.h"
#include "ZipMaker.h"
#include "updatelib/core/HttpDownload.h"
#include "updatelib/core/Unpack.h"

extern char **environ;

namespace {

constexpr std::size_t kBigFile = 200u << 20;

std::string benchFolder() {
    const char *root = std::getenv("KESTRION_BENCH_DATA");
    const std::string folder = std::string(root && *root ? root : "bench-data") + "/update/";
    std::filesystem::create_directories(folder);
    return folder;
}

// Text-like lines, so that the archive compresses as address data does.
std::string textPiece(std::size_t &line) {
    std::string piece;
    char buffer[160];
    while (piece.size() < (1u << 20)) {
        const int n = std::snprintf(buffer, sizeof buffer, "%zu|서울특별시 강남구 테헤란로%zu길 %zu|%05zu|%zu\n", line,
                                    line % 97, line % 1301, (line * 7919) % 100000, line * 31);
        piece.append(buffer, static_cast<std::size_t>(n));
        ++line;
    }
    return piece;
}

std::string bigFile() {
    const std::string path = benchFolder() + "big.bin";
    if (std::filesystem::exists(path) && std::filesystem::file_size(path) == kBigFile) return path;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::size_t line = 0, written = 0;
    while (written < kBigFile) {
        std::string piece = textPiece(line);
        piece.resize(std::min(piece.size(), kBigFile - written));
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        written += piece.size();
    }
    return path;
}

std::string bigArchive() {
    const std::string path = benchFolder() + "roadaddr.zip";
    if (std::filesystem::exists(path)) return path;
    updatefx::ZipEntry entry;
    entry.name = "roadaddr/big.txt";
    std::size_t line = 0, written = 0;
    entry.generate = [&] {
        if (written >= kBigFile) return std::string();
        std::string piece = textPiece(line);
        piece.resize(std::min(piece.size(), kBigFile - written));
        written += piece.size();
        return piece;
    };
    if (!updatefx::makeZip(path + ".tmp", {entry})) std::abort();
    std::filesystem::rename(path + ".tmp", path);
    return path;
}

// Resets the process's peak resident size; the next peakMb() reads the peak since then.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
double peakMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

struct ChildRun {
    double seconds = 0, peakMb = 0;
    int status = -1;
};

ChildRun runChild(std::vector<std::string> args) {
    std::vector<char *> argv;
    for (std::string &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return run;
    rusage usage{};
    wait4(pid, &run.status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

template <typename F>
double timed(F &&f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Counters are averages over the iterations; the ratio is taken pair by pair.
void report(benchmark::State &state, double ours, double oursPeak, const ChildRun &base, const char *name) {
    state.SetIterationTime(ours);
    const auto add = [&](const std::string &key, double value) {
        state.counters[key] = benchmark::Counter(state.counters[key].value + value, benchmark::Counter::kAvgIterations);
    };
    add(std::string(name) + "_s", base.seconds);
    add("ratio", ours / base.seconds);
    add("peak_MB", oursPeak);
    add(std::string(name) + "_peak_MB", base.peakMb);
}

void BM_Download200MB(benchmark::State &state) {
    updatefx::LoopbackServer server;
    server.serveFile("big.bin", bigFile());
    updatefx::TempFolder out;
    const std::string url = server.base() + "big.bin";
    bool baselineFirst = false;
    for (auto _ : state) {
        // The two take turns going first, so that neither always pays for the other's writes.
        ChildRun base;
        const auto runBase = [&] { base = runChild({"curl", "-s", "-f", "-o", out / "curl.bin", url}); };
        if (baselineFirst) runBase();
        resetPeak();
        telvora::FetchResult got;
        const double ours = timed([&] { got = telvora::fetchToFile(url, out / "ours.bin", {}); });
        const double oursPeak = peakMb();
        if (!baselineFirst) runBase();
        baselineFirst = !baselineFirst;
        if (!got.ok || base.status != 0 || std::filesystem::file_size(out / "curl.bin") != kBigFile) {
            state.SkipWithError("download failed");
            return;
        }
        report(state, ours, oursPeak, base, "curl");
        std::filesystem::remove(out / "ours.bin");
        std::filesystem::remove(out / "curl.bin");
    }
}
BENCHMARK(BM_Download200MB)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

void BM_Unpack200MB(benchmark::State &state) {
    const std::string archive = bigArchive();
    updatefx::TempFolder ours, theirs;
    bool baselineFirst = false;
    for (auto _ : state) {
        ChildRun base;
        const auto runBase = [&] { base = runChild({"unzip", "-o", "-q", archive, "-d", theirs.path()}); };
        if (baselineFirst) runBase();
        resetPeak();
        telvora::UnpackReport unpacked;
        const double seconds = timed([&] { unpacked = telvora::unpackArchive(archive, ours.path()); });
        const double oursPeak = peakMb();
        if (!baselineFirst) runBase();
        baselineFirst = !baselineFirst;
        if (unpacked.filesWritten != 1 || base.status != 0) {
            state.SkipWithError("unpacking failed");
            return;
        }
        report(state, seconds, oursPeak, base, "unzip");
        std::filesystem::remove_all(ours / "roadaddr");
        std::filesystem::remove_all(theirs / "roadaddr");
    }
}
BENCHMARK(BM_Unpack200MB)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
