// Load time of a national-sized data set, from Kestrion_init until every store is ready, next to
// a plain read of the same files (the floor any loader has to pay).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "BenchData.h"
#include "LibKestrionPost.h"

namespace {

int64_t readAllFiles(const std::string &folder) {
    std::vector<char> buffer(1 << 20);
    int64_t bytes = 0;
    for (const auto &entry : std::filesystem::directory_iterator(folder + "/ZipDB")) {
        FILE *f = std::fopen(entry.path().c_str(), "rb");
        size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) bytes += static_cast<int64_t>(n);
        std::fclose(f);
    }
    return bytes;
}

// Both benchmarks read from the page cache: the files are read once before either runs.
const std::string &dataFolder() {
    static const std::string folder = [] {
        std::string f = benchdata::ensureDataSet(1.0);
        readAllFiles(f);
        return f;
    }();
    return folder;
}

void quiet(const char *, const char *) {}

double peakRssMiB() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_RawRead(benchmark::State &state) {
    int64_t bytes = 0;
    for (auto _ : state) bytes += readAllFiles(dataFolder());
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EngineLoad(benchmark::State &state) {
    setenv("KESTRION_HOME", dataFolder().c_str(), 1);
    Kestrion_setMessageHandler(&quiet);
    std::vector<char> out(KESTRION_SEARCH_BUFFER_SIZE);
    int64_t bytes = 0;
    for (const auto &entry : std::filesystem::directory_iterator(dataFolder() + "/ZipDB"))
        bytes += static_cast<int64_t>(entry.file_size());
    for (auto _ : state) {
        if (Kestrion_init() != 0) state.SkipWithError("data files missing");
        // Poll gently: a busy caller would take a core from the load threads.
        while (Kestrion_cmdAddSrch(0, "", "", "", "", 0, 0, 0, out.data()) == -1)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    state.SetBytesProcessed(bytes * static_cast<int64_t>(state.iterations()));
    state.counters["peak_rss_MiB"] = peakRssMiB();
    state.counters["data_MiB"] = static_cast<double>(bytes) / (1 << 20);
}
BENCHMARK(BM_EngineLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
