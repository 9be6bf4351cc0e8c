#!/usr/bin/env bash
# Measures the program against the engines' own time. Builds; makes the data set of the chosen
# scale and seed with velmaris-seed on SQLite and on a throwaway PostgreSQL (or reuses the one
# made before under the same key); runs every benchmark in bench/ on both engines; prints one
# table: operation, engine, the program's time, the engine's own time for the same work, ratio
# (for a benchmark measured in turns, the median of its runs' ratios and their least and greatest).
#
#   scripts/bench.sh [--scale small|medium|large] [--seed N] [--filter REGEX]
#
# Data sets are kept in $VELMARIS_BENCH_DATA (default build/bench-data), one folder per key:
# the SQLite files and a pg_dump of the PostgreSQL database. Benchmarks work on copies.
set -euo pipefail
cd "$(dirname "$0")/.."

scale=large
seed=1
filter=
while [ $# -gt 0 ]; do
  case "$1" in
    --scale) scale="${2:?--scale needs a value}"; shift 2 ;;
    --seed) seed="${2:?--seed needs a value}"; shift 2 ;;
    --filter) filter="${2:?--filter needs a value}"; shift 2 ;;
    *) echo "usage: $0 [--scale small|medium|large] [--seed N] [--filter REGEX]" >&2; exit 2 ;;
  esac
done

bash scripts/setup.sh
build=${VELMARIS_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMARIS_BUILD_BENCH=ON >/dev/null
# Only what runs here: the data generator and the benchmarks. VELMARIS_BUILD_JOBS holds the
# build to fewer processors on a shared machine.
cmake --build "$build" --parallel "${VELMARIS_BUILD_JOBS:-$(nproc)}" --target velmaris-seed velmaris_benchmarks

export QT_QPA_PLATFORM=offscreen
seed_tool="$build/tools/velmaris-seed"
key=$("$seed_tool" --key --scale "$scale" --seed "$seed")
cache="${VELMARIS_BENCH_DATA:-$build/bench-data}/$key"
mkdir -p "$cache"
work=$(mktemp -d /tmp/velmaris-bench.XXXXXX)
pg_dir=
cleanup() {
  [ -n "$pg_dir" ] && bash scripts/pg-throwaway.sh stop "$pg_dir"
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# --- SQLite: made once per key, copied for the run --------------------------------------------
if [ ! -f "$cache/sqlite/E_Velmaris.db" ]; then
  echo "== making the $key data set on SQLite"
  rm -rf "$cache/sqlite.partial"
  "$seed_tool" --sqlite "$cache/sqlite.partial" --scale "$scale" --seed "$seed"
  mv "$cache/sqlite.partial" "$cache/sqlite"
fi
cp -r "$cache/sqlite" "$work/sqlite"

# --- PostgreSQL: a throwaway server, the data set restored from its dump or made and dumped --
# Apart from eval, so that a server that does not start stops the run with its own message.
server=$(bash scripts/pg-throwaway.sh start)
eval "$server"
pg_dir=$VELMARIS_PG_DIR
export VELMARIS_TEST_PG
pg_bin=/usr/lib/postgresql/15/bin
data_db=velmaris_bench_data
data_conninfo="${VELMARIS_TEST_PG/dbname=postgres/dbname=$data_db}"
if [ -f "$cache/postgresql.dump" ]; then
  echo "== restoring the $key data set on PostgreSQL"
  "$pg_bin/psql" -q -d "$VELMARIS_TEST_PG" -c "CREATE DATABASE $data_db ENCODING 'UTF8' TEMPLATE template0"
  "$pg_bin/pg_restore" --no-owner -d "$data_conninfo" "$cache/postgresql.dump"
  "$pg_bin/psql" -q -d "$data_conninfo" -c "ANALYZE"
else
  echo "== making the $key data set on PostgreSQL"
  "$seed_tool" --pg "$data_conninfo" --scale "$scale" --seed "$seed"
  "$pg_bin/pg_dump" -Fc -f "$cache/postgresql.dump.partial" -d "$data_conninfo"
  mv "$cache/postgresql.dump.partial" "$cache/postgresql.dump"
fi

# --- Every benchmark on both engines ----------------------------------------------------------
export VELMARIS_BENCH_SQLITE="$work/sqlite"
export VELMARIS_BENCH_PG="$data_db"
for benchmark in "$build"/bench/velmaris_*_bench; do
  name=$(basename "$benchmark")
  echo "== $name"
  if ! "$benchmark" --benchmark_out="$work/$name.json" --benchmark_out_format=json \
       ${filter:+--benchmark_filter="$filter"} >"$work/$name.log" 2>&1; then
    echo "   failed; its output follows" >&2
    tail -20 "$work/$name.log" >&2
  fi
done

echo
echo "Data set $key; $(nproc) processors ($(lscpu | sed -n 's/^Model name: *//p')), $(free -g | awk '/^Mem:/ {print $2}') GB memory, $(. /etc/os-release && echo "$PRETTY_NAME")"
python3 - "$work" <<'PY'
import json, pathlib, sys

rows = []
for path in sorted(pathlib.Path(sys.argv[1]).glob("*.json")):
    # A benchmark program none of whose benchmarks the filter matched writes nothing.
    text = path.read_text()
    for b in (json.loads(text) if text.strip() else {}).get("benchmarks", []):
        name = b["name"].split("/")
        engine = next((part for part in name if part in ("SQLite", "PostgreSQL")), "-")
        operation = b.get("label") or name[0]
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
        if b.get("error_occurred"):
            rows.append((operation, engine, "skipped: " + b.get("error_message", ""), "", ""))
            continue
        # Benchmarks measured in turns with their reference give the median of their runs.
        program = b.get("program_ms", b["real_time"] * scale)
        reference = b.get("reference_ms")
        ratio = b.get("ratio")
        rows.append((operation, engine, f"{program:,.3f} ms",
                     f"{reference:,.3f} ms" if reference is not None else "-",
                     (f"{ratio:,.2f}" + (f" ({b['ratio_min']:,.2f}-{b['ratio_max']:,.2f})" if "ratio_min" in b else ""))
                     if ratio is not None else "-"))

header = ("operation", "engine", "program", "engine's own", "ratio")
widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(5)]
line = lambda r: "| " + " | ".join(str(v).ljust(w) if i < 2 else str(v).rjust(w) for i, (v, w) in enumerate(zip(r, widths))) + " |"
print(line(header))
print("|" + "|".join(("-" * (w + 2)) if i < 2 else ("-" * (w + 1) + ":") for i, w in enumerate(widths)) + "|")
for r in rows:
    print(line(r))
PY
