#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the program needs.
# Idempotent: when everything is present it only checks and returns.
# --fuzz adds clang and libFuzzer, which only scripts/fuzz.sh needs.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git lld
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql libqt6opengl6-dev
  qt6-charts-dev qt6-datavisualization-dev qt6-declarative-dev qt6-multimedia-dev qt6-svg-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev libsodium-dev libxlsxwriter-dev libicu-dev
  postgresql-15 postgresql-client-15 libpq-dev
  xvfb xauth x11-utils imagemagick poppler-utils openbox xdotool
  fonts-noto-core fonts-farsiweb fontconfig
)

if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libfuzzer-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
