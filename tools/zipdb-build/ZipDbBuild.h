// zipdb-build as a library call: reads the sources, builds the engine's data files and reports.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zipdb {

struct BuildOptions {
    std::string outDir;                // the result lands in outDir/ZipDB and outDir/db
    std::vector<std::string> sources;  // files or folders
    std::string date;                  // data date "YYYY-MM-DD"; empty: the newest source file's date
    bool strict = false;               // a rejected row fails the build
};

// Parses "[--date YYYY-MM-DD] [--strict] --out DIR SOURCE..."; false with `error` (Korean) on a
// bad command line.
bool parseArguments(const std::vector<std::string> &args, BuildOptions &options, std::string &error);

// Runs a whole build. Progress and the report go to `out`, errors to `err`.
// Returns the process exit code: 0 success, 1 a failed build (nothing changed in outDir).
int runBuild(const BuildOptions &options, std::ostream &out, std::ostream &err);

inline constexpr const char *kUsage =
    "사용법: zipdb-build [--date YYYY-MM-DD] [--strict] --out 출력폴더 원본파일또는폴더...\n"
    "  원본(도로명주소 우편번호 DB, 도로명/지번 범위, 사서함, 집배코드 파일)을 읽어 출력폴더/ZipDB 에 주소 엔진\n"
    "  데이터와 목록(manifest: 파일마다 크기와 SHA-256, 자료 기준일, 원본)을, 출력폴더/db/telvora.db 에\n"
    "  주소 데이터베이스를 만듭니다. 폴더 안에서 형식을 알 수 없는 파일은 경고와 함께 건너뜁니다.\n"
    "  --date      자료 기준일(기본: 가장 최근에 바뀐 원본 파일의 날짜)\n"
    "  --strict    제외한 행이 하나라도 있으면 빌드를 실패로 끝내고 이전 결과를 그대로 둡니다.\n";

}  // namespace zipdb
