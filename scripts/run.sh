#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the embedded SQLite default.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build=${VELMARIS_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMARIS_BUILD_TESTS=OFF -DVELMARIS_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target velmaris velmaris_resources
exec "$build/velmaris" "$@"
