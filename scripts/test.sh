#!/usr/bin/env bash
# Installs what the project needs, builds it with warnings as errors, and runs every test:
# the main build; the engine, file, bulk, assignment, update and builder tests under ASan+UBSan;
# the engine and bulk tests under TSan; and a short run of each fuzz target. Exits non-zero on
# the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
JOBS=${JOBS:-$(nproc)}
FUZZ_SECONDS=${FUZZ_SECONDS:-20}

# Every suite adds one line to the closing summary.
SUMMARY=()
# Runs ctest with the given arguments, its per-test lines without the dotted fill, and records
# its closing count ("100% tests passed, 0 tests failed out of N") under the given title.
run_ctest() {
  local title=$1 log
  shift
  log=$(mktemp)
  ctest "$@" 2>&1 | sed -u -E 's/ \.{2,} *(\*+)?/ \1/' | tee "$log"
  SUMMARY+=("$title: $(grep -E 'tests passed, [0-9]+ tests? failed out of' "$log" | tail -n 1)")
  rm -f "$log"
}

echo "== layering rules"
bash scripts/check-layout.sh --self-test
bash scripts/check-layout.sh
SUMMARY+=("layering rules: self-test and check passed")

echo "== build and test (default preset)"
cmake --preset default >/dev/null
cmake --build --preset default -j "$JOBS"
run_ctest "default build" --preset default -j "$JOBS"

ENGINE_TEST_TARGETS=(engine_unit_tests engine_api_tests engine_store_records_tests engine_c_host_test make_fixture_zipdb)
# The programs behind the labels run under a sanitizer below (`ctest -N -L <label>
# --show-only=json-v1` names them); only they and what they link are built.
READER_TEST_TARGETS=(fileio_tests fileio_dialog_tests bulk_setup_tests bulk_tests assign_tests assign_gui_tests
                     updatelib_tests dorvanta_update_tests zipdb_tests zipdb_sample_tests)
BULK_TEST_TARGETS=(bulk_setup_tests bulk_tests)
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 TSAN_OPTIONS=halt_on_error=1

echo "== engine tests under ASan+UBSan"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$JOBS" --target "${ENGINE_TEST_TARGETS[@]}"
run_ctest "engine tests under ASan+UBSan" --preset asan -j "$JOBS" -L engine

echo "== file, bulk, assignment, update and builder tests under ASan+UBSan"
cmake --build --preset asan -j "$JOBS" --target "${READER_TEST_TARGETS[@]}"
run_ctest "file, bulk, assignment, update and builder tests under ASan+UBSan" --preset asan -j "$JOBS" -L '^(fileio|bulk|assign|update|zipdb)$'

echo "== engine tests under TSan"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$JOBS" --target "${ENGINE_TEST_TARGETS[@]}"
run_ctest "engine tests under TSan" --preset tsan -j "$JOBS" -L engine

echo "== bulk tests under TSan"
cmake --build --preset tsan -j "$JOBS" --target "${BULK_TEST_TARGETS[@]}"
run_ctest "bulk tests under TSan" --preset tsan -j "$JOBS" -L '^bulk$'

echo "== fuzz targets, ${FUZZ_SECONDS} s each"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$JOBS"
# The targets that write their input to files (archives, sources) work in memory when they can.
FUZZ_TMPDIR=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && FUZZ_TMPDIR=/dev/shm
for target in build-fuzz/bin/fuzz_*; do
  name=$(basename "$target")
  corpus=$(mktemp -d)
  log=$(mktemp)
  extra=()
  [ -d "fuzz/seeds/$name" ] && extra+=("fuzz/seeds/$name")
  [ -f "fuzz/$name.dict" ] && extra+=("-dict=fuzz/$name.dict")
  # Inputs grow to 4 KiB; an .xls file (a compound file of 512-byte sectors) needs more.
  max_len=4096
  [ "$name" = fuzz_xls ] && max_len=8192
  if ! TMPDIR=$FUZZ_TMPDIR "$target" "$corpus" "${extra[@]}" -max_total_time="$FUZZ_SECONDS" -max_len="$max_len" -print_final_stats=1 >"$log" 2>&1; then
    tail -n 40 "$log"
    exit 1
  fi
  # Executions, executions per second, and the coverage reached (cov: edges, ft: features).
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  coverage=$(grep -E '^#[0-9]+.*cov:' "$log" | tail -n 1 | grep -oE '(cov|ft): [0-9]+' | paste -sd ' ')
  echo "$name: $runs runs, $speed/s, $coverage"
  SUMMARY+=("$name: $runs runs in ${FUZZ_SECONDS} s ($speed/s), $coverage, no finding")
  rm -rf "$corpus" "$log"
done
echo "== all tests passed (main build, sanitizer builds, fuzz targets)"
printf '  %s\n' "${SUMMARY[@]}"
