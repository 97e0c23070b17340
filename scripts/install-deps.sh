#!/usr/bin/env bash
# Installs every Debian package the project builds, tests and runs with.
# Idempotent: packages already present are left as they are. Works as root or through sudo.
set -euo pipefail

PACKAGES=(
  # toolchain
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config git
  # engine tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev hyperfine time
  # desktop program
  qt6-base-dev qt6-svg-dev libqt6svg6 libqt6sql6-sqlite qt6-qpa-plugins qt6-translations-l10n fonts-nanum xdg-utils
  libsqlite3-dev sqlite3 libfreexl-dev libxlsxwriter-dev libpugixml-dev
  libminizip-dev zlib1g-dev libcurl4-openssl-dev libssl-dev
  # update library: its benchmark's yardsticks and the certificate test's HTTPS server
  curl unzip openssl
  # .xls export through the headless spreadsheet converter; a second .xlsx writer for tests
  libreoffice-calc-nogui python3-openpyxl
  # headless GUI runs, screenshots and PDF checks
  xvfb xauth poppler-utils librsvg2-bin desktop-file-utils
  # the Debian package (cpack -G DEB: dpkg-shlibdeps, file)
  dpkg-dev file
)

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
