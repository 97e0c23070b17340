#!/usr/bin/env bash
# A Dask bag on a local cluster of two worker processes pipes a list of a few hundred sample
# addresses through dorvanta-cli bulk -, one long-lived command per worker: the output equals
# one command's byte for byte. A command that cannot start ends the script with its message.
#   dask_matches_one_process.sh PYTHON DORVANTA_CLI DATA_FOLDER SOURCE_FOLDER
# PYTHON: the system's Python, which has Debian's Dask.
set -euo pipefail
python=$1 cli=$2 data=$3 src=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }

"$python" "$src/tests/scaleout/make_list.py" "$src/data/sample/sources" "$work/list.txt"
options=(--data "$data" --columns 0,2,0,1,0,0 --threads 1)
"$cli" bulk "${options[@]}" --skip-first - < "$work/list.txt" > "$work/one.txt" 2> "$work/one.err"

# Each start of the command is logged, to count the engine loads.
cat > "$work/cli.sh" <<WRAP
#!/usr/bin/env bash
echo started >> "$work/starts"
exec "$cli" "\$@"
WRAP
chmod +x "$work/cli.sh"
dask() { "$python" "$src/scripts/scale-out/dask_bulk.py" --cli "$work/cli.sh" --workers 2 --partition-bytes 1500 "$@"; }
dask --skip-first "$work/list.txt" "$work/dask.txt" -- "${options[@]}"

cmp "$work/one.txt" "$work/dask.txt"

# One answer per line after the heading, and answers of every kind among them.
lines=$("$python" -c 'import re, sys; print(len(re.split(rb"\r\n|\r|\n", open(sys.argv[1], "rb").read())) - 1)' "$work/list.txt")
[ "$(wc -l < "$work/one.txt")" -eq "$lines" ] || fail "$(wc -l < "$work/one.txt") answers for $lines lines"
[ "$lines" -ge 250 ] || fail "only $lines lines"
for kind in '|성공$' '|유형[1-8]$' '|빈 줄$' '&#201;&#161;'; do
  grep -q -- "$kind" "$work/one.txt" || fail "no answer matching $kind"
done
tail -n 1 "$work/one.txt" | grep -q "^$lines|" || fail "the last answer is not numbered $lines"
# The list was cut into several partitions, and each of the two workers started one command.
[ "$(stat -c %s "$work/list.txt")" -gt $((4 * 1500)) ] || fail "the list fits in few partitions"
[ "$(wc -l < "$work/starts")" -eq 2 ] || fail "$(wc -l < "$work/starts") commands started for two workers"

# A command that stops at once (no data folder) fails the run with its message, without waiting.
if dask "$work/list.txt" "$work/none.txt" -- --data "$work/no-data" 2> "$work/none.err"; then
  fail "a run without data succeeded"
fi
grep -qF -- "$work/cli.sh" "$work/none.err" || fail "the failed command is not named: $(cat "$work/none.err")"
"$cli" bulk --data "$work/no-data" - < /dev/null 2> "$work/direct.err" && fail "dorvanta-cli ran without data"
message=$(head -n 1 "$work/direct.err")
[ -n "$message" ] && grep -qF -- "$message" "$work/none.err" || fail "not in the message: $message"
echo "dask output equals one process: $lines lines"
