#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test on SQLite and on a throwaway PostgreSQL.
# --sanitize builds into build-sanitize with AddressSanitizer and UndefinedBehaviorSanitizer
# (leaks found too) and runs the same suite there; any report fails its test.
# VELMARIS_TEST_JOBS sets how many test binaries run at once (default: twice the number of cores,
# the number of cores under --sanitize).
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
  # A binary runs three to five times slower instrumented, and holds half a gigabyte and more.
  timeout=3600
  at_once=$jobs
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMARIS_SANITIZE=ON -DVELMARIS_BUILD_TESTS=ON \
    -DVELMARIS_BUILD_BENCH=OFF \
    -DVELMARIS_TEST_TIMEOUT=$timeout -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" >/dev/null
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0:strict_string_checks=1
  export LSAN_OPTIONS=suppressions=$PWD/scripts/leak-suppressions.txt:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$PWD/scripts/ub-suppressions.txt
else
  # A folder of its own, so that the program scripts/run.sh builds (tests left out) and this one
  # do not reconfigure each other. The program library is optimized as the program is, since the
  # tests spend most of their time in it: with it at -Og the suite took half as long again on two
  # processors, more than optimizing it adds to a cold build. The test code itself is compiled at
  # -Og (tests/). The benchmarks are compiled here too, so that one that stops building fails.
  build=${VELMARIS_BUILD_DIR:-build-test}
  timeout=900
  # The tests wait on the database server and on the processes they start: twice as many binaries
  # as cores keep the cores busy.
  at_once=${VELMARIS_TEST_JOBS:-$((jobs * 2))}
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMARIS_BUILD_TESTS=ON -DVELMARIS_BUILD_BENCH=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
fi
cmake --build "$build" --parallel "$jobs"

# Apart from eval, so that a server that does not start stops the run: eval of nothing succeeds, and
# every PostgreSQL test would be left out of a run that still passed.
server=$(bash scripts/pg-throwaway.sh start)
eval "$server"
trap 'bash scripts/pg-throwaway.sh stop "$VELMARIS_PG_DIR"' EXIT INT TERM
export VELMARIS_TEST_PG

export QT_QPA_PLATFORM=offscreen
# Every test binary runs whole in one process with its tests shuffled: a test that leaks state
# into another fails. The seed is printed, so a failure can be repeated.
seed=${VELMARIS_TEST_SEED:-$((RANDOM % 10000 + 1))}
echo "Tests shuffled, seed $seed"
export GTEST_SHUFFLE=1 GTEST_RANDOM_SEED=$seed
# The build folder is shared with scripts/run.sh, which leaves the tests out: finding none is a failure.
ctest --test-dir "$build" --output-on-failure --no-tests=error --parallel "$at_once" --timeout "$timeout"
