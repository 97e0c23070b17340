// Parse throughput of Kestrion_ParseAddress over the national-sized benchmark data set (over two
// million tree nodes), single-threaded and with two threads, for a realistic mix of road-name,
// lot-number, building-name, box and failing addresses; next to it the floor of a plain hash
// lookup of the same addresses' normalised keys. Also the latency of Kestrion_cmdAddSrch for a
// district-wide road search and for searches over the whole country ("전체", the flat lists).
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "BenchData.h"
#include "BenchRandom.h"
#include "Cp949Iconv.h"
#include "LibKestrionPost.h"

namespace {

using benchdata::kNumbersPerPlace;
using benchdata::kPlacesPerDistrict;
using benchdata::kProvinces;

constexpr double kScale = 1.0;
constexpr size_t kMixSize = 8192;

std::string toCp949(const std::string &utf8) { return kestrion::cp949::fromUtf8(utf8).value_or(std::string()); }

// Province names as people write them: the official name, and for Seoul often the short one.
std::string writtenProvince(int p, Lcg &rng) { return p == 0 && rng.next(4) == 0 ? "서울" : benchdata::provinceName(p); }

// One address of the mix: 35% road name, 35% lot number, 10% building name with a building
// dong, 5% post-office box, 15% failing (unknown name, unlisted number, no province).
std::string mixAddress(Lcg &rng) {
    const int p = rng.next(kProvinces), d = rng.next(benchdata::districtsPerProvince(kScale));
    const int j = rng.next(kPlacesPerDistrict), k = 1 + rng.next(kNumbersPerPlace);
    const std::string head = writtenProvince(p, rng) + " " + benchdata::districtName(p, d) + " ";
    const int kind = rng.next(100);
    if (kind < 35) return head + benchdata::roadName(j) + " " + std::to_string(2 * k - 1);
    if (kind < 70) return head + benchdata::dongName(j) + " " + std::to_string(k) + (k % 3 == 0 ? "번지" : "");
    if (kind < 80)
        return head + benchdata::roadName(j) + " " + benchdata::buildingName(j) + " " + std::to_string(101 + k % 10) +
               "동";
    if (kind < 85) return head + benchdata::officeName(p, d) + " " + std::to_string(1 + k % 200);
    if (kind < 90) return head + "없는마을동 " + std::to_string(k);
    if (kind < 95) return head + benchdata::dongName(j) + " " + std::to_string(kNumbersPerPlace + k);
    return "Seoul " + benchdata::districtName(p, d) + " " + benchdata::dongName(j) + " " + std::to_string(k);
}

struct Mix {
    std::vector<std::string> utf8;
    std::vector<std::string> cp949;
};

const Mix &mix() {
    static const Mix m = [] {
        Mix built;
        Lcg rng;
        for (size_t i = 0; i < kMixSize; ++i) {
            built.utf8.push_back(mixAddress(rng));
            built.cp949.push_back(toCp949(built.utf8.back()));
        }
        return built;
    }();
    return m;
}

void quiet(const char *, const char *) {}

// Loads the data set once for the whole run.
bool engineReady() {
    static const bool ready = [] {
        setenv("KESTRION_HOME", benchdata::ensureDataSet(kScale).c_str(), 1);
        Kestrion_setMessageHandler(&quiet);
        if (Kestrion_init() != 0) return false;
        std::vector<char> out(KESTRION_SEARCH_BUFFER_SIZE);
        while (Kestrion_cmdAddSrch(0, "", "", "", "", 0, 0, 0, out.data()) == -1)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return true;
    }();
    return ready;
}

void BM_ParseAddress(benchmark::State &state) {
    if (!engineReady()) return state.SkipWithError("data files missing");
    const Mix &m = mix();
    size_t i = static_cast<size_t>(state.thread_index()) * 997;
    int64_t found = 0;
    char out[1024];
    for (auto _ : state) {
        int type = 0;
        found += Kestrion_ParseAddress(m.cp949[i % kMixSize].c_str(), out, &type) == 0;
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["found_share"] =
        benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()),
                           benchmark::Counter::kAvgThreads);
}
BENCHMARK(BM_ParseAddress)->Threads(1)->Threads(2)->UseRealTime();

// The floor: the same addresses, normalised to a key (first word spelled out, single spaces)
// and looked up in a hash map of the resolvable ones.
std::string normalisedKey(const std::string &address) {
    std::string key;
    key.reserve(address.size() + 8);
    size_t i = 0;
    if (address.compare(0, 7, "서울 ") == 0) {
        key = "서울특별시";
        i = 6;
    }
    for (; i < address.size(); ++i)
        if (address[i] != ' ' || (!key.empty() && key.back() != ' ')) key += address[i];
    return key;
}

void BM_HashLookupBaseline(benchmark::State &state) {
    if (!engineReady()) return state.SkipWithError("data files missing");
    const Mix &m = mix();
    static const std::unordered_map<std::string, int> table = [&] {
        std::unordered_map<std::string, int> t;
        char out[1024];
        for (size_t k = 0; k < kMixSize; ++k) {
            int type = 0;
            if (Kestrion_ParseAddress(m.cp949[k].c_str(), out, &type) == 0)
                t.emplace(normalisedKey(m.utf8[k]), std::atoi(out));
        }
        return t;
    }();
    size_t i = static_cast<size_t>(state.thread_index()) * 997;
    int64_t found = 0;
    for (auto _ : state) {
        auto it = table.find(normalisedKey(m.utf8[i++ % kMixSize]));
        found += it != table.end();
        benchmark::DoNotOptimize(it);
    }
    state.SetItemsProcessed(state.iterations());
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_HashLookupBaseline)->Threads(1)->Threads(2)->UseRealTime();

void runSearch(benchmark::State &state, int type, const std::string &word, const std::string &province,
               const std::string &district, const std::string &subArea) {
    if (!engineReady()) return state.SkipWithError("data files missing");
    const std::string w = toCp949(word), p = toCp949(province), d = toCp949(district), s = toCp949(subArea);
    std::vector<char> out(KESTRION_SEARCH_BUFFER_SIZE);
    int64_t bytes = 0;
    for (auto _ : state) {
        if (Kestrion_cmdAddSrch(type, w.c_str(), p.c_str(), d.c_str(), s.c_str(), 0, 0, 0, out.data()) != 1)
            return state.SkipWithError("search refused");
        bytes += static_cast<int64_t>(std::char_traits<char>::length(out.data()));
    }
    state.counters["answer_bytes"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

// Every road of one district: 3,000 building numbers collected, 2,000 kept.
void BM_SearchRoadDistrict(benchmark::State &state) {
    runSearch(state, 4, "로", benchdata::provinceName(8), benchdata::districtName(8, 3), "전체");
}
BENCHMARK(BM_SearchRoadDistrict)->Unit(benchmark::kMicrosecond);

// One road over the whole country: a scan of the road list.
void BM_SearchRoadNationwide(benchmark::State &state) {
    runSearch(state, 4, benchdata::roadName(7), "전체", "전체", "전체");
}
BENCHMARK(BM_SearchRoadNationwide)->Unit(benchmark::kMillisecond);

// One building name over the whole country: a scan of the building list.
void BM_SearchBuildingNationwide(benchmark::State &state) {
    runSearch(state, 1, benchdata::buildingName(7), "전체", "", "");
}
BENCHMARK(BM_SearchBuildingNationwide)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
