#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into their own build folder, and runs each for a given time.
#
#   scripts/fuzz.sh [--seconds N] [--jobs J] [target...]
#
# N seconds each (default 60); J targets at once (default 1); every target when none is named.
# VELMARIS_BUILD_JOBS sets how many compilers the build runs at once (default: the number of cores).
# New corpus entries go to <build>/corpus/<target>/ and crashes to <build>/crashes/<target>/,
# never into the repository (a new run clears the crashes of the last); fuzz/corpus/<target>/ is
# only read. One line per target at the end:
# runs, coverage, crashes, and inputs kept only for being slow. The exit status is 1 when any
# target crashed, leaked, or ran out of time on an input.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
jobs=1
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    -h|--help) sed -n '2,13p' "$0"; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done

bash scripts/setup.sh --fuzz

if [ ${#targets[@]} -eq 0 ]; then
  for source in fuzz/*.cpp; do
    name=$(basename "$source" .cpp)
    [ "$name" = fuzz_support ] || targets+=("$name")
  done
fi

# The longest input worth trying for each format; what is longer only costs time.
max_len() {
  case "$1" in
    backup_header) echo 65536 ;;
    report_layout|sql_text) echo 8192 ;;
    setting_file|sms_setting|setting_key) echo 2048 ;;
    *) echo 512 ;;
  esac
}

build=${VELMARIS_FUZZ_BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMARIS_FUZZ=ON \
  -DVELMARIS_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" >/dev/null
cmake --build "$build" --parallel "${VELMARIS_BUILD_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0
export LSAN_OPTIONS=suppressions=$PWD/scripts/leak-suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$PWD/scripts/ub-suppressions.txt
export QT_QPA_PLATFORM=offscreen

run_target() {
  local name=$1
  local corpus="$build/corpus/$name" crashes="$build/crashes/$name/"
  rm -rf "$crashes"
  mkdir -p "$corpus" "$crashes"
  local options=(-max_total_time="$seconds" -max_len="$(max_len "$name")" -timeout=20 -rss_limit_mb=4096
    -artifact_prefix="$crashes" -print_final_stats=1)
  [ -f "fuzz/$name.dict" ] && options+=(-dict="fuzz/$name.dict")
  "$build/fuzz/fuzz_$name" "${options[@]}" "$corpus" "fuzz/corpus/$name" >"$build/fuzz-$name.log" 2>&1 || true
}

running=0
for name in "${targets[@]}"; do
  run_target "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

crashed=0
printf '%-16s %12s %8s %10s %8s %6s\n' target runs seconds coverage crashes slow
for name in "${targets[@]}"; do
  log="$build/fuzz-$name.log"
  runs=$(grep -oE '^stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || echo 0)
  coverage=$(grep -oE 'cov: [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+' || echo 0)
  # libFuzzer also keeps an input that merely ran longer than ten seconds (slow-unit-*), which on
  # a loaded machine may be any input: told apart, not a failure. A timeout (-timeout) is one.
  found=$(find "$build/crashes/$name" -type f ! -name 'slow-unit-*' | wc -l)
  slow=$(find "$build/crashes/$name" -type f -name 'slow-unit-*' | wc -l)
  [ "$found" -eq 0 ] || crashed=1
  printf '%-16s %12s %8s %10s %8s %6s\n' "$name" "${runs:-0}" "$seconds" "${coverage:-0}" "$found" "$slow"
done
[ "$crashed" -eq 0 ] && echo "Every target ran clean." || echo "Crashes are in $build/crashes/<target>/ (logs: $build/fuzz-<target>.log)."
exit "$crashed"
