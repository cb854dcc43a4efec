#!/usr/bin/env bash
# Sort, undo, search and statistics benchmarks, with the peers measured in the same run on the
# same content: sqlite3 (import then ORDER BY), miller (mlr sort) and grep -ci.
# Usage: bench/run_editing_bench.sh [LINES]   (default 1000000). Prints a Markdown table.
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-1000000}
source scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" "${BENCH_PEER_PACKAGES[@]}"
data=build/bench-data
mkdir -p "$data"
csv="$data/data-$lines.csv"
[ -s "$csv" ] || python3 ../shared/bench/gen_dataset.py "$lines" "$csv"
cmake --preset bench >/dev/null
cmake --build --preset bench --target editing_bench >/dev/null
out=$(mktemp -d)
TABRINO_BENCH_CSV="$csv" build/bench/bench/editing_bench --benchmark_format=json >"$out/ours.json"

hf() { hyperfine --warmup 1 --runs 3 --export-json "$out/$1.json" "$2" >/dev/null 2>&1; }
hf sqlite_import "sqlite3 :memory: '.import --csv $csv t' 'select count(*) from t' >/dev/null"
hf sqlite_text "sqlite3 :memory: '.import --csv $csv t' 'select * from t order by name' >/dev/null"
hf sqlite_number "sqlite3 :memory: '.import --csv $csv t' 'select * from t order by cast(qty as integer)' >/dev/null"
hf mlr_text "mlr --csv sort -f name $csv >/dev/null"
hf mlr_number "mlr --csv sort -nf qty $csv >/dev/null"
hf grep "grep -ci 'müller' $csv >$out/grep-count.txt"  # not /dev/null: grep stops at the first match there

python3 - "$out" <<'PY'
import json, sys, os
out = sys.argv[1]
ours = {b["name"].split("/")[0]: b for b in json.load(open(os.path.join(out, "ours.json")))["benchmarks"]}
def ms(name):
    b = ours[name]
    scale = {"ms": 1, "us": 1e-3, "ns": 1e-6}[b["time_unit"]]
    return b["real_time"] * scale
def peer(name):
    return json.load(open(os.path.join(out, name + ".json")))["results"][0]["mean"] * 1000
imp = peer("sqlite_import")
rows = [
    ("sort by a text column", ms("BM_SortTextColumn"), [("sqlite3 ORDER BY (import excluded)", peer("sqlite_text") - imp), ("mlr sort -f", peer("mlr_text"))], "1.0 s"),
    ("sort by a number column", ms("BM_SortNumberColumn"), [("sqlite3 ORDER BY (import excluded)", peer("sqlite_number") - imp), ("mlr sort -nf", peer("mlr_number"))], "0.5 s"),
    ("text search, case-insensitive non-ASCII", ms("BM_ItemSearchNonAscii"), [("grep -ci", peer("grep"))], "0.3 s"),
    ("both statistics counts", ms("BM_StatisticsBothCounts"), [], "0.3 s"),
    ("one undo snapshot", ms("BM_UndoSnapshot"), [], "5 ms"),
]
print("| measure | Tabrino | target | peer | peer time | Tabrino / peer |")
print("|---|---|---|---|---|---|")
for name, t, peers, target in rows:
    if not peers:
        print(f"| {name} | {t:.3f} ms | {target} | | | |")
    for pname, pt in peers:
        print(f"| {name} | {t:.1f} ms | {target} | {pname} | {pt:.1f} ms | {t / pt:.2f} |")
mem = ours["BM_FiveEditsWithSnapshots"]["memory_over_grid"]
print(f"| memory after five edits and their snapshots | {mem:.4f} x the grid | 1.2 x | | | |")
print(f"\nsqlite3 import alone: {imp:.0f} ms; matches found: {int(ours['BM_ItemSearchNonAscii']['matches'])}")
PY
rm -rf "$out"
