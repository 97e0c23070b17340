#!/usr/bin/env bash
# Checks the layering rules of docs/layout.md over the sources; exits 1 and names every breach.
#   - desktop/logic never includes a Qt Widgets header, never includes a window header ("gui/...")
#     and no logic library links Qt Widgets;
#   - the windows (desktop/gui) and the terminal commands (desktop/cli) never call Kestrion_* nor
#     include LibKestrionPost.h;
#   - engine/include holds exactly the public headers (LibKestrionPost.h, ZipDbFormat.h);
#   - the tools include no private engine header (engine/src) but the store headers, and only
#     the data builder (tools/zipdb-build) includes those;
#   - a benchmark includes a private engine header only in a target that links the static
#     engine (kestrion_static) or its stores (kestrion_stores), as bench/CMakeLists.txt says;
#   - logic/bulk and logic/labels do not include logic/workbench.
# Usage: check-layout.sh [ROOT]   (default: the repository holding this script)
#        check-layout.sh --self-test   (each rule must catch a planted breach)
set -uo pipefail

# What engine/include holds, and the headers of the store classes (engine/src) that the data
# builder writes with through the static library kestrion_stores.
public_headers='LibKestrionPost.h ZipDbFormat.h'
store_headers='GlobalLib.h HaAddrList.h HaAddrMapBCD.h HaAddrMapPN.h HaAddrTree.h HuMemSpool.h Utf.h'

# A "|"-joined, dot-escaped alternation of the words given, for grep -E.
alternation() {
    printf '%s\n' "$@" | sed 's/[.]/[.]/g' | paste -sd'|'
}

# True when the bench source $1 (bench/NAME) belongs to a target of bench/CMakeLists.txt that
# links kestrion_static or kestrion_stores. Comments are dropped; each record ends at ")".
engine_internal_bench() {
    local name=${1#bench/} calls target
    calls=$(sed 's/#.*//' bench/CMakeLists.txt 2>/dev/null | tr '\n' ' ' | sed 's/)/)\n/g')
    target=$(grep -E "add_(library|executable)\([[:alnum:]_-]+[[:space:]][^)]*\b$(alternation "$name")\b" <<<"$calls" |
             sed -E 's/.*add_(library|executable)\(([[:alnum:]_-]+).*/\2/' | head -n1)
    [ -n "$target" ] &&
        grep -qE "target_link_libraries\(${target}[[:space:]][^)]*\bkestrion_(static|stores)\b" <<<"$calls"
}

widget_headers() {
    local dir
    for dir in /usr/include/*/qt6/QtWidgets /usr/include/qt6/QtWidgets; do
        if [ -d "$dir" ]; then
            ls "$dir"
            return
        fi
    done
    # Without Qt's headers installed: the classes a logic source would plausibly reach for.
    printf '%s\n' QWidget QApplication QMessageBox QDialog QMainWindow QLabel QPushButton \
        QLineEdit QTableView QTableWidget QFileDialog QProgressBar QAbstractItemView QStyle
}

check() {
    local root=$1 failed=0 hits
    cd "$root" || return 2

    local names
    names=$(widget_headers | sed 's/[.]/[.]/g' | paste -sd'|')
    hits=$(grep -rnE --include='*.h' --include='*.cpp' \
        "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]((QtWidgets|QtSvgWidgets|QtOpenGLWidgets)(/[^>\"]*)?|(${names}))[>\"]" \
        desktop/logic 2>/dev/null)
    if [ -n "$hits" ]; then
        echo "check-layout: the logic includes a Qt Widgets header:"; echo "$hits"; failed=1
    fi

    hits=$(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"gui/' \
        desktop/logic 2>/dev/null)
    if [ -n "$hits" ]; then
        echo "check-layout: the logic includes a window header:"; echo "$hits"; failed=1
    fi

    hits=$(grep -rnE --include='CMakeLists.txt' --include='*.cmake' 'Qt6?::(Widgets|SvgWidgets|OpenGLWidgets)|COMPONENTS[^)]*Widgets' \
        desktop/logic 2>/dev/null)
    if [ -n "$hits" ]; then
        echo "check-layout: a logic library links Qt Widgets:"; echo "$hits"; failed=1
    fi

    # Calls and the header; lines that are only comments are skipped.
    hits=$(grep -rnE --include='*.h' --include='*.cpp' '\bKestrion_[A-Za-z_]+[[:space:]]*\(|"LibKestrionPost[.]h"' \
        desktop/gui 2>/dev/null | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//')
    if [ -n "$hits" ]; then
        echo "check-layout: a window calls the engine directly (go through desktop/logic):"; echo "$hits"; failed=1
    fi

    hits=$(grep -rnE --include='*.h' --include='*.cpp' '\bKestrion_[A-Za-z_]+[[:space:]]*\(|"LibKestrionPost[.]h"' \
        desktop/cli 2>/dev/null | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//')
    if [ -n "$hits" ]; then
        echo "check-layout: a terminal command calls the engine directly (go through desktop/logic):"; echo "$hits"; failed=1
    fi

    local extra missing file
    extra=$(find engine/include -type f 2>/dev/null | sed 's|^engine/include/||' | grep -vxE "$(alternation $public_headers)")
    missing=$(for file in $public_headers; do [ -f "engine/include/$file" ] || echo "$file"; done)
    if [ -n "$extra$missing" ]; then
        echo "check-layout: engine/include must hold exactly $public_headers (private headers go to engine/src):"
        [ -z "$extra" ] || echo "$extra" | sed 's/^/  not public: /'
        [ -z "$missing" ] || echo "$missing" | sed 's/^/  missing: /'
        failed=1
    fi

    local private store
    private=$(cd engine/src 2>/dev/null && alternation $(ls -- *.h 2>/dev/null))
    store=$(alternation $store_headers)
    if [ -n "$private" ]; then
        hits=$(grep -rnE --include='*.h' --include='*.cpp' "#[[:space:]]*include[[:space:]]*\"(${private})\"" \
            tools 2>/dev/null | grep -vE "^tools/zipdb-build/[^:]+:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*\"(${store})\"")
        if [ -n "$hits" ]; then
            echo "check-layout: a tool includes a private engine header (engine/src; the data builder may include the store headers):"
            echo "$hits"; failed=1
        fi

        hits=$(grep -rnE --include='*.h' --include='*.cpp' "#[[:space:]]*include[[:space:]]*\"(${private})\"" \
            bench 2>/dev/null | while IFS= read -r hit; do
                engine_internal_bench "${hit%%:*}" || echo "$hit"
            done)
        if [ -n "$hits" ]; then
            echo "check-layout: a benchmark includes a private engine header without linking kestrion_static or kestrion_stores (bench/CMakeLists.txt):"
            echo "$hits"; failed=1
        fi
    fi

    hits=$(grep -rnE --include='*.h' --include='*.cpp' '#[[:space:]]*include[[:space:]]*"logic/workbench/' \
        desktop/logic/bulk desktop/logic/labels 2>/dev/null)
    if [ -n "$hits" ]; then
        echo "check-layout: bulk or labels depend on the workbench (use logic/rows):"; echo "$hits"; failed=1
    fi
    return $failed
}

# A tree that keeps every rule, with the allowed uses that sit closest to a breach: a comment
# naming the engine in a window, the store headers in the data builder and in a benchmark
# target that links the engine's stores.
clean_tree() {
    local tree=$1
    rm -rf "$tree"
    mkdir -p "$tree/desktop/logic/base" "$tree/desktop/logic/bulk" "$tree/desktop/gui/common" \
             "$tree/engine/include" "$tree/engine/src" "$tree/tools/zipdb-build" "$tree/tools/gen-sources" "$tree/bench"
    echo '#include <QString>' > "$tree/desktop/logic/base/Ok.cpp"
    echo '// Kestrion_init() is called by the logic' > "$tree/desktop/gui/common/Ok.cpp"
    mkdir -p "$tree/desktop/cli"
    echo '// ParseWithEngine() calls Kestrion_ParseAddress() for us' > "$tree/desktop/cli/Ok.cpp"
    local header
    for header in $public_headers; do echo '#pragma once' > "$tree/engine/include/$header"; done
    for header in AddressParser.h $store_headers; do echo '#pragma once' > "$tree/engine/src/$header"; done
    echo '#include "HaAddrTree.h"' > "$tree/tools/zipdb-build/Stores.h"
    printf '%s\n' '#include "HaAddrTree.h"' '#include "LibKestrionPost.h"' > "$tree/bench/BenchData.cpp"
    echo '#include "LibKestrionPost.h"' > "$tree/bench/bench_load.cpp"
    printf '%s\n' '# Written with the stores (kestrion_static would do as well).' \
        'add_library(bench_data STATIC BenchData.cpp)' \
        'target_link_libraries(bench_data PUBLIC LibKestrionPost' '                      PRIVATE kestrion_stores)' \
        'add_executable(bench_load bench_load.cpp)' 'target_link_libraries(bench_load PRIVATE bench_data)' \
        > "$tree/bench/CMakeLists.txt"
}

self_test() {
    local work status=0 rule
    work=$(mktemp -d)
    trap 'rm -rf "$work"' RETURN
    for rule in widgets-class widgets-module gui-include cmake-widgets window-engine window-header \
                cli-engine cli-header public-extra public-missing tool-private tool-store bench-private bench-header bulk-workbench; do
        clean_tree "$work/tree"
        case $rule in
            widgets-class) echo '#include <QMessageBox>' >> "$work/tree/desktop/logic/base/Ok.cpp" ;;
            widgets-module) echo '#include <QtWidgets/QWidget>' >> "$work/tree/desktop/logic/base/Ok.cpp" ;;
            gui-include) echo '#include "gui/shell/uMain.h"' >> "$work/tree/desktop/logic/base/Ok.cpp" ;;
            cmake-widgets) echo 'target_link_libraries(x PUBLIC Qt6::Widgets)' > "$work/tree/desktop/logic/base/CMakeLists.txt" ;;
            window-engine) echo '  Kestrion_init();' >> "$work/tree/desktop/gui/common/Ok.cpp" ;;
            window-header) echo '#include "LibKestrionPost.h"' >> "$work/tree/desktop/gui/common/Ok.cpp" ;;
            public-extra) echo '#pragma once' > "$work/tree/engine/include/HaAddrTree.h" ;;
            public-missing) rm "$work/tree/engine/include/ZipDbFormat.h" ;;
            tool-private) echo '#include "AddressParser.h"' >> "$work/tree/tools/zipdb-build/Stores.h" ;;
            tool-store) echo '#include "HaAddrList.h"' > "$work/tree/tools/gen-sources/a.cpp" ;;
            bench-private) echo '#include "HaAddrTree.h"' >> "$work/tree/bench/bench_load.cpp" ;;
            bench-header) echo '#include "GlobalLib.h"' > "$work/tree/bench/BenchData.h" ;;
            cli-engine) echo '  Kestrion_ParseAddress(text, out, &type);' >> "$work/tree/desktop/cli/Ok.cpp" ;;
            cli-header) echo '#include "LibKestrionPost.h"' >> "$work/tree/desktop/cli/Ok.cpp" ;;
            bulk-workbench) echo '#include "logic/workbench/AddressTable.h"' > "$work/tree/desktop/logic/bulk/a.cpp" ;;
        esac
        if (check "$work/tree" >/dev/null); then
            echo "check-layout self-test: rule '$rule' did not catch its breach"; status=1
        fi
    done
    clean_tree "$work/tree"
    if ! (check "$work/tree" >/dev/null); then
        echo "check-layout self-test: a clean tree was refused"; status=1
    fi
    [ $status -eq 0 ] && echo "check-layout self-test: every rule catches its breach"
    return $status
}

if [ "${1:-}" = "--self-test" ]; then
    self_test
    exit $?
fi
root=${1:-"$(cd "$(dirname "$0")/.." && pwd)"}
check "$root"
status=$?
[ $status -eq 0 ] || exit 1
