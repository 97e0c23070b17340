#!/usr/bin/env bash
# Installs what the programs need to build and run (scripts/install-deps.sh --run: no LibreOffice,
# no test tools), builds what the desktop program needs (not the tests or the benchmarks), writes
# the sample data beside the programs and starts the desktop program on the bundled sample.
# Without a display (neither DISPLAY nor WAYLAND_DISPLAY set) it says so and resolves a few
# addresses in the terminal instead.
#   bash scripts/run.sh --print-targets   prints the build targets and ends
set -euo pipefail
cd "$(dirname "$0")/.."

# The programs and the sample data; the help document is copied when CMake configures.
TARGETS=(dorvanta dorvanta-cli sample_data)
if [ "${1:-}" = "--print-targets" ]; then
  printf '%s\n' "${TARGETS[@]}"
  exit 0
fi

bash scripts/install-deps.sh --run
log=build/run-build.log
mkdir -p build
echo "== 빌드 준비 중 (cmake, 기록: $log)"
if ! cmake --preset default >"$log" 2>&1; then
  tail -n 40 "$log"
  echo "== 빌드 준비에 실패했습니다. 전체 기록: $log"
  exit 1
fi
# One progress line instead of the build log ("[n/m] ..." lines of Ninja); the log is kept.
progress() {
  local line
  while IFS= read -r line; do
    if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      printf '\r== 빌드 중: %s / %s 단계' "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
    fi
  done
  printf '\n'
}
set +e
cmake --build build --target "${TARGETS[@]}" -j "$(nproc)" 2>&1 | tee -a "$log" | progress
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
  grep -n -A5 -E 'error|FAILED' "$log" | tail -n 40
  echo "== 빌드에 실패했습니다. 전체 기록: $log"
  exit 1
fi
# The build has written the bundled sample (data/sample) into build/bin/ZipDB and build/bin/db.
# Qt warns when the runtime folder is not set; give it a private one.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/dorvanta-runtime-XXXXXX")
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
fi

gui=build/bin/dorvanta
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$gui" ]; then
  echo "== 우편번호 찾기 프로그램을 시작합니다 ($gui, 예시 자료)"
  exec "$gui"
fi
if [ ! -x "$gui" ]; then
  echo "== 데스크톱 프로그램($gui)이 빌드되지 않았습니다. 터미널에서 검색을 보여 드립니다."
else
  echo "== 화면(디스플레이)을 찾지 못했습니다: DISPLAY와 WAYLAND_DISPLAY가 모두 비어 있습니다."
  echo "   데스크톱 프로그램은 그래픽 화면이 있을 때 실행하세요: $gui"
  echo "   화면 없이 창을 확인하려면: bash scripts/screenshot.sh (docs/screenshots/에 저장)"
  echo "   대신 터미널에서 검색을 보여 드립니다 (dorvanta-cli)."
fi

cli=build/bin/dorvanta-cli
for query in "서울 강남구 테헤란로 152" "서울 강남구 역삼동 737" "강남파이낸스센터" "광화문우체국사서함 15" \
  "06236" "가평읍 석봉로 10" "세종대로 209"; do
  echo "== dorvanta-cli find $query (우편번호, 주소, 영문 주소)"
  "$cli" find "$query" || true
done
echo "== dorvanta-cli parse (우편번호, 결과 코드, 주소 유형, 주소)"
"$cli" parse "서울특별시 종로구 세종대로 209" "서울 강남구 테헤란로 152" "서울 종로구 세종로 77-6" \
  "경기 양평군 양서면 도곡리 400" "서울 강남구 역삼1동 737" "서울 강남구 대치동 은마아파트" \
  "경남 창원시 마산합포구 3·15대로 210" "서울특별시 종로구 광화문우체국사서함 15" "서울 종로구 없는로 1"
