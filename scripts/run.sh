#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the embedded SQLite default.
# It also builds the two tools the first day's work runs beside the program: the schema tool
# (build/tools/velmaris-schema) and the SMS gateway stand-in (build/tools/velmaris-fake-gateway).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build=${VELMARIS_BUILD_DIR:-build}
# The program is compiled as scripts/test.sh compiles it, so that either script is served from the
# compiler cache what the other compiled.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMARIS_BUILD_TESTS=OFF -DVELMARIS_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target velmaris velmaris_resources velmaris-schema velmaris-fake-gateway
exec "$build/velmaris" "$@"
