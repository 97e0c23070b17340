#!/usr/bin/env bash
# Installs what the project needs, builds it, writes the sample data beside the programs and
# resolves a few addresses with the engine.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
build/bin/make_fixture_zipdb build/bin
echo "== 주소 → 우편번호 (우편번호, 결과 코드, 주소 유형, 주소)"
build/bin/kestrion-parse "서울 종로구 세종로 1" "서울특별시 종로구 세종대로 209" "서울특별시 종로구 광화문우체국사서함 15" "가"
