#!/usr/bin/env bash
# The shared library exports exactly the functions its header declares with KESTRION_API:
# nothing is missing, and no C++ symbol of the engine leaks out.
# Usage: exports_test.sh LIBRARY HEADER
set -uo pipefail
library=$1 header=$2

declared=$(grep -oE '^KESTRION_API[^(]*[[:space:]*]([A-Za-z_][A-Za-z0-9_]*)[[:space:]]*\(' "$header" |
           sed -E 's/.*[[:space:]*]([A-Za-z_][A-Za-z0-9_]*)[[:space:]]*\($/\1/' | sort -u)
exported=$(nm -D --defined-only "$library" | awk '{print $NF}' | sort -u)
if [ -z "$declared" ]; then
    echo "no KESTRION_API function found in $header"; exit 1
fi
if [ "$declared" != "$exported" ]; then
    echo "exports of $library differ from the functions of $header:"
    diff <(echo "$declared") <(echo "$exported") | grep '^[<>]' | sed 's/^</  not exported:/; s/^>/  not declared:/'
    exit 1
fi
echo "$library exports the $(echo "$declared" | wc -l) functions of $(basename "$header"), nothing else"
