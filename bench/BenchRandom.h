// The benchmarks' deterministic random numbers: the same sequence on every run and machine.
#pragma once

#include <cstdint>

struct Lcg {
    uint64_t state = 0x9E3779B97F4A7C15ull;
    int next(int bound) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((state >> 33) % static_cast<uint64_t>(bound));
    }
};
