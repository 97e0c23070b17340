#!/usr/bin/env bash
# zipdb-build at national shape: generates the public source files (tools/gen-sources, program gen_sources), builds
# them with zipdb-build under /usr/bin/time -v (wall time, peak memory, rows per second), then
# runs bench_engine_load on the result, which measures the engine's load of the built ZipDB next
# to a raw read of the same files in the same run.
#
#   bench/build_bench.sh [SCALE]
#
# SCALE defaults to 0.1 (640,000 building rows; a few minutes on two cores). The national run
# is SCALE 1: about 6.4 million rows and 1.6 GB of sources; give it several GB of memory and
# disk and expect ten times the 0.1 figures or more. Build the default preset first. Environment:
# BUILD_DIR (default build/), BENCH_WORK (default $BUILD_DIR/bench-build; the sources and the
# output land in $BENCH_WORK/scale-SCALE and are replaced on every run).
set -euo pipefail

scale=${1:-0.1}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bin=$build/bin
work=${BENCH_WORK:-$build/bench-build}/scale-$scale

for tool in gen_sources zipdb-build bench_engine_load; do
  [ -x "$bin/$tool" ] || { echo "build_bench: $bin/$tool is missing; build the default preset first" >&2; exit 1; }
done
[ -x /usr/bin/time ] || "$root/scripts/install-deps.sh"

rm -rf "$work"
mkdir -p "$work"

echo "== sources (scale $scale)"
/usr/bin/time -f "generated in %e s" "$bin/gen_sources" --scale "$scale" "$work/src"
du -sh "$work/src" | awk '{print "source size: " $1}'

# bench_engine_load reads $KESTRION_BENCH_DATA/scale-1.000000 (its data set at scale 1.0) once
# a file named "complete" is there: the build output is placed where it looks.
data=$work/data/scale-1.000000
echo "== zipdb-build"
/usr/bin/time -v -o "$work/time.txt" "$bin/zipdb-build" --out "$data" "$work/src" > "$work/build.log"
seconds=$(awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i]; print s}' "$work/time.txt")
peak_kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
rows=$(grep -o '[0-9]*행 읽음' "$work/build.log" | awk '{s += $1} END {print s}')
rejected=$(grep -o '[0-9]*행 제외' "$work/build.log" | awk '{s += $1} END {print s}')
awk -v s="$seconds" -v kb="$peak_kb" -v r="$rows" -v x="$rejected" 'BEGIN {
  printf "source rows: %d (rejected %d)\nbuild time: %.1f s\npeak memory: %.0f MiB\nrows per second: %.0f\n",
         r, x, s, kb / 1024, r / s }'
du -sh "$data/ZipDB" | awk '{print "ZipDB size: " $1}'
touch "$data/complete"

echo "== engine load of the built ZipDB next to a raw read of its files"
KESTRION_BENCH_DATA=$work/data "$bin/bench_engine_load" --benchmark_counters_tabular=true
