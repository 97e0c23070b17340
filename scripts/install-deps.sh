#!/usr/bin/env bash
# Installs the Debian packages the project needs, in two groups:
#   bash scripts/install-deps.sh         everything: build, run, test, benchmarks, packaging
#   bash scripts/install-deps.sh --run   only what building and running the programs needs
#                                        (scripts/run.sh; no LibreOffice, no test tools)
#   ... --print                          lists the group's packages, one a line, and ends
# Idempotent: packages already present are left as they are. Works as root or through sudo.
set -euo pipefail

RUN_PACKAGES=(
  # toolchain; the configure step also reads GoogleTest's package files
  cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev
  # desktop program
  qt6-base-dev qt6-svg-dev libqt6svg6 libqt6sql6-sqlite qt6-qpa-plugins qt6-translations-l10n fonts-nanum xdg-utils
  libsqlite3-dev libxlsxwriter-dev libpugixml-dev
  libminizip-dev zlib1g-dev libcurl4-openssl-dev libssl-dev
)
TEST_PACKAGES=(
  # toolchain of the sanitizer and fuzz builds, version control
  clang libclang-rt-14-dev git
  # benchmarks
  libbenchmark-dev hyperfine time sqlite3
  # update library: its benchmark's yardsticks and the certificate test's HTTPS server
  curl unzip openssl
  # .xls export through the headless spreadsheet converter; a second .xlsx writer for tests
  libreoffice-calc-nogui python3-openpyxl
  # headless GUI runs, screenshots and PDF checks
  xvfb xauth poppler-utils librsvg2-bin desktop-file-utils
  # the Debian package (cpack -G DEB: dpkg-shlibdeps, file)
  dpkg-dev file
  # the scale-out example: a Dask bag on a local cluster piping through dorvanta-cli bulk -
  python3-dask python3-distributed
)

PACKAGES=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}")
print=0
for arg in "$@"; do
  case "$arg" in
    --run) PACKAGES=("${RUN_PACKAGES[@]}") ;;
    --print) print=1 ;;
    *) echo "사용법: bash scripts/install-deps.sh [--run] [--print]" >&2; exit 2 ;;
  esac
done
if [ "$print" -eq 1 ]; then
  printf '%s\n' "${PACKAGES[@]}"
  exit 0
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: every package is installed"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq -o DPkg::Lock::Timeout=600 \
  --no-install-recommends "${missing[@]}"
