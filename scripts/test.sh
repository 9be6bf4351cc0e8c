#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test on SQLite and on a throwaway PostgreSQL.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build=${VELMARIS_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)"

eval "$(bash scripts/pg-throwaway.sh start)"
trap 'bash scripts/pg-throwaway.sh stop "$VELMARIS_PG_DIR"' EXIT INT TERM
export VELMARIS_TEST_PG

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600

# Each test binary once more, all its tests shuffled in one process: a test that leaks state into
# another fails here. The seed is printed, so a failure can be repeated.
seed=${VELMARIS_TEST_SEED:-$((RANDOM % 10000 + 1))}
echo "Shuffled runs, seed $seed"
logs=$(mktemp -d)
pids=()
for binary in "$build"/tests/test_*; do
  [ -f "$binary" ] && [ -x "$binary" ] || continue
  "$binary" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 >"$logs/$(basename "$binary").log" 2>&1 &
  pids+=("$!:$(basename "$binary")")
done
failed=0
for entry in "${pids[@]}"; do
  if ! wait "${entry%%:*}"; then
    echo "FAILED shuffled: ${entry#*:} (seed $seed)"
    grep -E '^\[  FAILED  \]|Failure' -A3 "$logs/${entry#*:}.log" | head -60
    failed=1
  fi
done
rm -rf "$logs"
exit "$failed"
