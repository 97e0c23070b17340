#!/usr/bin/env bash
# Takes the desktop program's screenshots for the documentation, on the bundled sample, under a
# virtual X display (Xvfb, 1280x1024x24): docs/screenshots/main.png (main window at start),
# docs/screenshots/results.png (after a search for "테헤란로 152"),
# docs/screenshots/workbench.png (the workbench in its large view holding the list
# scripts/demo/workbench-list.txt, pasted as Ctrl+V would), docs/screenshots/assignment.png (the
# same list after "우편번호 부여", with its result panel), docs/screenshots/failures.png (the
# failure tab after "우편번호 부여" and "주소정제" over scripts/demo/failures-list.txt, with the
# candidate list of scripts/demo/failures-typed.txt open on the first failure row), and
# of the label printing:
# docs/screenshots/labels.png (the set-up window "라벨인쇄") and docs/screenshots/labels-preview.png
# (a preview page of a short sample list on the 21-label layout), both saved by
# build/bin/dorvanta-labels-demo setup|preview FILE.png; docs/screenshots/bulk.png (the bulk
# window "대량파일 우편번호 부여하기" with a "|" list made from the workbench list previewed,
# beside its result panel after the run); and on a 1366x768 laptop screen with a task bar:
# docs/screenshots/workbench-1366.png and docs/screenshots/assignment-1366.png (the workbench
# list before and after "우편번호 부여", the window as maximised) and
# docs/screenshots/save-dialog-1366.png (the whole screen with the save dialog of "파일저장").
#
# The program is driven through two environment variables that it honours:
#
#   DORVANTA_DEMO_QUERY=<text>   once the main window is shown and the engine has finished
#                                loading (it waits for that, at most 30 s), the program puts <text>
#                                into the search box and runs the search exactly as Enter would.
#   DORVANTA_DEMO_PASTE=<file>   after that, the program opens the workbench, puts the file's
#                                text on the clipboard, pastes it at row 1, column 1 and shows
#                                the large view.
#   DORVANTA_DEMO_ASSIGN=1       then, once the engine has loaded, "우편번호 부여" runs over
#                                the pasted list and its result panel shows.
#   DORVANTA_DEMO_FAILURES=<file> then the failure tab shows and "주소정제" runs over it; the
#                                file's first line is typed into the first failure row's 주소1
#                                editor and Enter pressed (the candidate list opens).
#   DORVANTA_DEMO_LAPTOP=1       the window is fitted to the screen less a 40-pixel task bar, at
#                                the top left, and takes the whole width once the workbench is
#                                open (as maximised).
#   DORVANTA_DEMO_SAVE=1         then "파일저장" opens its dialog and the screenshot is the whole
#                                screen while the dialog shows.
#   DORVANTA_DEMO_BULK=<file>    instead, the bulk window opens the "|" list <file>, maps its
#                                six columns, runs into a temporary folder, and the screenshot
#                                shows the set-up beside the result panel.
#   DORVANTA_SCREENSHOT=<file>   once the main window is shown, and after the demo search when
#                                DORVANTA_DEMO_QUERY is set too, the program lets pending events
#                                settle (about 500 ms), saves QWidget::grab() of the main window
#                                as PNG to <file>, and quits: exit code 0 when the file was
#                                written, non-zero otherwise. No message box may block the way.
#
# Without these variables the program behaves as usual. Build first:
#   cmake --preset default && cmake --build --preset default -j2
set -euo pipefail
cd "$(dirname "$0")/.."

prog=build/bin/dorvanta
if [ ! -x "$prog" ] || [ ! -x build/bin/dorvanta-labels-demo ]; then
  echo "screenshot: $prog이(가) 없습니다. 먼저 빌드하세요: cmake --preset default && cmake --build --preset default -j2" >&2
  exit 1
fi
command -v xvfb-run >/dev/null || bash scripts/install-deps.sh

out=docs/screenshots
mkdir -p "$out"

# shot FILE [VAR=VALUE...]: one run of the program that saves one screenshot, on a screen of
# $screen (1280x1024 unless set).
screen=1280x1024
shot() {
  local file="$PWD/$out/$1"
  shift
  rm -f "$file"
  env LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb "$@" DORVANTA_SCREENSHOT="$file" \
    timeout 90 xvfb-run -a -s "-screen 0 ${screen}x24" "$prog"
  if [ ! -s "$file" ]; then
    echo "screenshot: $file이(가) 만들어지지 않았습니다" >&2
    return 1
  fi
  echo "screenshot: $file"
}

shot main.png
shot results.png DORVANTA_DEMO_QUERY="테헤란로 152"
shot workbench.png DORVANTA_DEMO_PASTE="$PWD/scripts/demo/workbench-list.txt"
shot assignment.png DORVANTA_DEMO_PASTE="$PWD/scripts/demo/workbench-list.txt" DORVANTA_DEMO_ASSIGN=1
shot failures.png DORVANTA_DEMO_PASTE="$PWD/scripts/demo/failures-list.txt" DORVANTA_DEMO_ASSIGN=1 \
  DORVANTA_DEMO_FAILURES="$PWD/scripts/demo/failures-typed.txt"

screen=1366x768
shot workbench-1366.png DORVANTA_DEMO_LAPTOP=1 DORVANTA_DEMO_PASTE="$PWD/scripts/demo/workbench-list.txt"
shot assignment-1366.png DORVANTA_DEMO_LAPTOP=1 DORVANTA_DEMO_PASTE="$PWD/scripts/demo/workbench-list.txt" \
  DORVANTA_DEMO_ASSIGN=1
shot save-dialog-1366.png DORVANTA_DEMO_LAPTOP=1 DORVANTA_DEMO_PASTE="$PWD/scripts/demo/workbench-list.txt" \
  DORVANTA_DEMO_SAVE=1
screen=1280x1024

# The bulk list: the workbench list with "|" between the fields and a heading line first.
bulk_dir=$(mktemp -d)
bulk_list="$bulk_dir/bulk-list.txt"
{ printf '우편번호|주소1|주소2|수취인|전화1|전화2\r\n'; sed -e 's/^\t//' -e 's/\t/|/g' scripts/demo/workbench-list.txt; } >"$bulk_list"
shot bulk.png DORVANTA_DEMO_BULK="$bulk_list"
rm -rf "$bulk_dir"

# labels FILE MODE: the label set-up window (setup) or a preview page (preview), on a laptop's
# 1366x768 screen.
labels() {
  local file="$PWD/$out/$1"
  rm -f "$file"
  env LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb timeout 90 xvfb-run -a -s "-screen 0 1366x768x24" \
    build/bin/dorvanta-labels-demo "$2" "$file"
  if [ ! -s "$file" ]; then
    echo "screenshot: $file이(가) 만들어지지 않았습니다" >&2
    return 1
  fi
  echo "screenshot: $file"
}

labels labels.png setup
labels labels-preview.png preview
