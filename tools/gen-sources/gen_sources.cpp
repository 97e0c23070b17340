// gen_sources: writes a national-sized set of public source files for zipdb-build.
//   gen_sources [--scale S] OUTDIR     (S = 1 for the national size, e.g. 0.01 for a quick run)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SourceGenerator.h"

int main(int argc, char **argv) {
    double scale = 1.0;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--scale" && i + 1 < argc) scale = std::strtod(argv[++i], nullptr);
        else if (!arg.starts_with("--") && folder.empty()) folder = arg;
        else folder.clear(), i = argc;
    }
    if (folder.empty()) {
        std::fprintf(stderr, "사용법: gen_sources [--scale 배율] 출력폴더\n");
        return 2;
    }
    gensrc::Counts c;
    std::string error;
    if (!gensrc::generateSources(folder, scale, c, error)) {
        std::fprintf(stderr, "오류: %s\n", error.c_str());
        return 1;
    }
    std::printf("시군구 %lld, 법정동 %lld, 도로 %lld, 건물 %lld, 도로명 범위 %lld, 지번 범위 %lld\n", c.districts,
                c.legalDongs, c.roads, c.buildings, c.roadRanges, c.lotRanges);
    return 0;
}
