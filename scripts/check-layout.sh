#!/usr/bin/env bash
# Checks the layering rules of docs/layout.md over the sources; exits 1 and names every breach.
#   - desktop/logic never includes a Qt Widgets header, never includes a window header ("gui/...")
#     and no logic library links Qt Widgets;
#   - the windows (desktop/gui) and the terminal commands (desktop/cli) never call Kestrion_* nor
#     include LibKestrionPost.h;
#   - the tools include only the engine's public headers (engine/include);
#   - logic/bulk and logic/labels do not include logic/workbench.
# Usage: check-layout.sh [ROOT]   (default: the repository holding this script)
#        check-layout.sh --self-test   (each rule must catch a planted breach)
set -uo pipefail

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

    local private
    private=$(cd engine/src 2>/dev/null && ls -- *.h 2>/dev/null | sed 's/[.]/[.]/g' | paste -sd'|')
    if [ -n "$private" ]; then
        hits=$(grep -rnE --include='*.h' --include='*.cpp' "#[[:space:]]*include[[:space:]]*\"(${private})\"" \
            tools 2>/dev/null)
        if [ -n "$hits" ]; then
            echo "check-layout: a tool includes a private engine header (engine/src):"; echo "$hits"; failed=1
        fi
    fi

    hits=$(grep -rnE --include='*.h' --include='*.cpp' '#[[:space:]]*include[[:space:]]*"logic/workbench/' \
        desktop/logic/bulk desktop/logic/labels 2>/dev/null)
    if [ -n "$hits" ]; then
        echo "check-layout: bulk or labels depend on the workbench (use logic/rows):"; echo "$hits"; failed=1
    fi
    return $failed
}

self_test() {
    local work status=0 rule
    work=$(mktemp -d)
    trap 'rm -rf "$work"' RETURN
    for rule in widgets-class widgets-module gui-include cmake-widgets window-engine window-header \
                cli-engine cli-header tool-private bulk-workbench; do
        rm -rf "$work/tree"
        mkdir -p "$work/tree/desktop/logic/base" "$work/tree/desktop/gui/common" "$work/tree/tools/x" \
                 "$work/tree/engine/src" "$work/tree/desktop/logic/bulk" "$work/tree/desktop/cli"
        echo '#include <QString>' > "$work/tree/desktop/logic/base/Ok.cpp"
        echo '// Kestrion_init() is called by the logic' > "$work/tree/desktop/gui/common/Ok.cpp"
        echo '// ParseWithEngine() calls Kestrion_ParseAddress() for us' > "$work/tree/desktop/cli/Ok.cpp"
        echo '#pragma once' > "$work/tree/engine/src/AddressParser.h"
        case $rule in
            widgets-class) echo '#include <QMessageBox>' >> "$work/tree/desktop/logic/base/Ok.cpp" ;;
            widgets-module) echo '#include <QtWidgets/QWidget>' >> "$work/tree/desktop/logic/base/Ok.cpp" ;;
            gui-include) echo '#include "gui/lookup/uMain.h"' >> "$work/tree/desktop/logic/base/Ok.cpp" ;;
            cmake-widgets) echo 'target_link_libraries(x PUBLIC Qt6::Widgets)' > "$work/tree/desktop/logic/base/CMakeLists.txt" ;;
            window-engine) echo '  Kestrion_init();' >> "$work/tree/desktop/gui/common/Ok.cpp" ;;
            window-header) echo '#include "LibKestrionPost.h"' >> "$work/tree/desktop/gui/common/Ok.cpp" ;;
            cli-engine) echo '  Kestrion_ParseAddress(text, out, &type);' >> "$work/tree/desktop/cli/Ok.cpp" ;;
            cli-header) echo '#include "LibKestrionPost.h"' >> "$work/tree/desktop/cli/Ok.cpp" ;;
            tool-private) echo '#include "AddressParser.h"' > "$work/tree/tools/x/a.cpp" ;;
            bulk-workbench) echo '#include "logic/workbench/AddressTable.h"' > "$work/tree/desktop/logic/bulk/a.cpp" ;;
        esac
        if (check "$work/tree" >/dev/null); then
            echo "check-layout self-test: rule '$rule' did not catch its breach"; status=1
        fi
    done
    rm -rf "$work/tree"
    mkdir -p "$work/tree/desktop/logic/base" "$work/tree/desktop/gui/common" "$work/tree/desktop/cli"
    echo '#include <QString>' > "$work/tree/desktop/logic/base/Ok.cpp"
    echo '// Kestrion_init() is called by the logic' > "$work/tree/desktop/gui/common/Ok.cpp"
    echo '// ParseWithEngine() calls Kestrion_ParseAddress() for us' > "$work/tree/desktop/cli/Ok.cpp"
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
