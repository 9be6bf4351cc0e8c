#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test on SQLite and on a throwaway PostgreSQL.
# --sanitize builds into build-sanitize with AddressSanitizer and UndefinedBehaviorSanitizer
# (leaks found too) and runs the same suite there; any report fails its test.
# VELMARIS_TEST_JOBS sets how many tests run at once (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."

sanitize=0
for argument in "$@"; do
  case "$argument" in
    --sanitize) sanitize=1 ;;
    *) echo "usage: scripts/test.sh [--sanitize]" >&2; exit 2 ;;
  esac
done

bash scripts/setup.sh

jobs=${VELMARIS_TEST_JOBS:-$(nproc)}
if [ "$sanitize" = 1 ]; then
  build=${VELMARIS_BUILD_DIR:-build-sanitize}
  # -O1 keeps the stacks of the reports readable and the suite quick enough.
  # A shard runs three to five times slower instrumented: 600 seconds is too short for it.
  timeout=2400
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMARIS_SANITIZE=ON -DVELMARIS_BUILD_BENCH=OFF \
    -DVELMARIS_TEST_TIMEOUT=$timeout -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" >/dev/null
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0:strict_string_checks=1
  export LSAN_OPTIONS=suppressions=$PWD/scripts/leak-suppressions.txt:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$PWD/scripts/ub-suppressions.txt
else
  build=${VELMARIS_BUILD_DIR:-build}
  timeout=600
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --parallel "$jobs"

eval "$(bash scripts/pg-throwaway.sh start)"
trap 'bash scripts/pg-throwaway.sh stop "$VELMARIS_PG_DIR"' EXIT INT TERM
export VELMARIS_TEST_PG

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout "$timeout"

# Each test binary once more, all its tests shuffled in one process: a test that leaks state into
# another fails here. The seed is printed, so a failure can be repeated.
seed=${VELMARIS_TEST_SEED:-$((RANDOM % 10000 + 1))}
echo "Shuffled runs, seed $seed"
logs=$(mktemp -d)
# Instrumented, a test process holds half a gigabyte and more: no more of them at once than jobs.
at_once=1000
[ "$sanitize" = 1 ] && at_once=$jobs
pids=()
for binary in "$build"/tests/test_*; do
  [ -f "$binary" ] && [ -x "$binary" ] || continue
  while [ "$(jobs -rp | wc -l)" -ge "$at_once" ]; do sleep 1; done
  "$binary" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 >"$logs/$(basename "$binary").log" 2>&1 &
  pids+=("$!:$(basename "$binary")")
done
failed=0
for entry in "${pids[@]}"; do
  if ! wait "${entry%%:*}"; then
    echo "FAILED shuffled: ${entry#*:} (seed $seed)"
    grep -E '^\[  FAILED  \]|Failure|ERROR: |runtime error' -A3 "$logs/${entry#*:}.log" | head -60
    failed=1
  fi
done
rm -rf "$logs"
exit "$failed"
