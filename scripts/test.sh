#!/usr/bin/env bash
# Installs what the project needs, builds it with warnings as errors, and runs every test:
# the main build, the engine tests under ASan+UBSan and under TSan, and a short run of each
# fuzz target. Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
JOBS=${JOBS:-$(nproc)}
FUZZ_SECONDS=${FUZZ_SECONDS:-30}

echo "== layering rules"
bash scripts/check-layout.sh --self-test
bash scripts/check-layout.sh

echo "== build and test (default preset)"
cmake --preset default >/dev/null
cmake --build --preset default -j "$JOBS"
ctest --preset default -j "$JOBS"
TOTAL=$(ctest --preset default -N | sed -n 's/^Total Tests: //p')

ENGINE_TEST_TARGETS=(engine_unit_tests engine_api_tests engine_c_host_test make_fixture_zipdb)

echo "== engine tests under ASan+UBSan"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$JOBS" --target "${ENGINE_TEST_TARGETS[@]}"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --preset asan -j "$JOBS" -L engine

echo "== engine tests under TSan"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$JOBS" --target "${ENGINE_TEST_TARGETS[@]}"
TSAN_OPTIONS=halt_on_error=1 ctest --preset tsan -j "$JOBS" -L engine

echo "== fuzz targets, ${FUZZ_SECONDS} s each"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$JOBS"
for target in build-fuzz/bin/fuzz_*; do
  name=$(basename "$target")
  corpus=$(mktemp -d)
  extra=()
  [ -d "fuzz/seeds/$name" ] && extra+=("fuzz/seeds/$name")
  [ -f "fuzz/$name.dict" ] && extra+=("-dict=fuzz/$name.dict")
  "$target" "$corpus" "${extra[@]}" -max_total_time="$FUZZ_SECONDS" -max_len=4096 -print_final_stats=1 2>&1 | tail -n 3
  rm -rf "$corpus"
done
echo "== all tests passed (main build, sanitizer builds, fuzz targets)"
echo "tests: ${TOTAL} passed, 0 failed"
