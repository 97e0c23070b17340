// zipdb-build as a library call: reads the sources, builds the engine's data files and reports.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zipdb {

struct BuildOptions {
    std::string outDir;                // the result lands in outDir/ZipDB and outDir/db
    std::vector<std::string> sources;  // files or folders
    std::string date;                  // data date "YYYY-MM-DD"; empty: the sources' own (SourceDate.h)
    bool strict = false;               // a rejected row fails the build
    bool sample = false;               // the manifest marks the result as the bundled sample
};

// Parses "[--date YYYY-MM-DD] [--strict] [--sample] --out DIR SOURCE..."; false with `error`
// (Korean) on a bad command line.
bool parseArguments(const std::vector<std::string> &args, BuildOptions &options, std::string &error);

// Runs a whole build. Progress and the report go to `out`, errors to `err`.
// Returns the process exit code: 0 success, 1 a failed build (nothing changed in outDir).
int runBuild(const BuildOptions &options, std::ostream &out, std::ostream &err);

inline constexpr const char *kUsage =
    "사용법: zipdb-build [--date YYYY-MM-DD] [--strict] --out 출력폴더 원본파일또는폴더...\n"
    "  공개된 주소 원본을 읽어 출력폴더/ZipDB 에 주소 엔진 데이터와 목록(manifest: 파일마다 크기와 SHA-256,\n"
    "  자료 기준일, 원본)을, 출력폴더/db/telvora.db 에 주소 데이터베이스를 만듭니다.\n"
    "  읽는 원본(.txt 또는 받은 그대로의 .zip, 한 폴더에 모아 폴더째 지정하면 됩니다):\n"
    "    - 우체국 도로명주소 우편번호 DB: 시·도별 26열 파일(머리글 우편번호|시도|시도영문|...)\n"
    "    - 우체국 도로명 범위(15열)와 지번 범위(14열) 파일, 사서함 파일(10열), 집배코드 파일\n"
    "    - 도로명주소 한글 전체분(행정안전부 도로명주소 안내): rnaddrkor_<시도>.txt (24열)와\n"
    "      관련지번 jibun_rnaddrkor_<시도>.txt (14열); <시도>는 seoul, busan, daegu, incheon, gwangju,\n"
    "      daejeon, ulsan, sejong, gyunggi, gangwon, chungbuk, chungnam, jeonbuk, jeonnam, gyeongbuk,\n"
    "      gyeongnam, jeju\n"
    "  폴더 안에서 형식을 알 수 없는 파일은 경고와 함께 건너뜁니다.\n"
    "  예) zipdb-build --out ~/우편번호자료 ~/받은원본\n"
    "  --date      자료 기준일(기본: 원본 파일 이름의 날짜나 도로명주소 한글의 효력발생일 가운데 가장\n"
    "              최근 날짜, 원본에 날짜가 없으면 오늘 날짜)\n"
    "  --strict    제외한 행이 하나라도 있으면 빌드를 실패로 끝내고 이전 결과를 그대로 둡니다.\n"
    "  --sample    예시 자료로 표시합니다(함께 제공되는 예시 자료를 만들 때만 씁니다).\n";

}  // namespace zipdb
