#!/usr/bin/env bash
# Sort, undo, search and statistics benchmarks, in-process, on the grid filled with the shared
# content. Prints wall and CPU time of the benchmark thread: on a busy machine the wall time grows
# while the CPU time stays. The command-line peers (GNU sort, miller, grep) are compared whole
# process against whole process by bench/cli_peers.sh.
# Usage: bench/run_editing_bench.sh [LINES]   (default 1000000). Prints a Markdown table.
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-1000000}
source scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
source bench/dataset.sh
bench_csv "$lines"
cmake --preset bench >/dev/null
cmake --build --preset bench --target editing_bench >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
TABRINO_BENCH_CSV="$csv" build/bench/bench/editing_bench --benchmark_format=json >"$out/ours.json"

python3 - "$out" <<'PY'
import json, sys, os
out = sys.argv[1]
ours = {b["name"].split("/")[0]: b for b in json.load(open(os.path.join(out, "ours.json")))["benchmarks"]}
def ms(name, key):
    b = ours[name]
    scale = {"ms": 1, "us": 1e-3, "ns": 1e-6}[b["time_unit"]]
    return b[key] * scale
rows = [
    ("sort by a text column", "BM_SortTextColumn", "1.0 s"),
    ("sort by a number column", "BM_SortNumberColumn", "0.5 s"),
    ("text search, case-insensitive non-ASCII", "BM_ItemSearchNonAscii", "0.3 s"),
    ("both statistics counts", "BM_StatisticsBothCounts", "0.3 s"),
    ("one undo snapshot", "BM_UndoSnapshot", "5 ms"),
]
print("| measure | wall time | CPU time of the calling thread | target |")
print("|---|---|---|---|")
for name, bench, target in rows:
    wall, cpu = ms(bench, "real_time"), ms(bench, "cpu_time")
    fmt = "%.3f ms" if wall < 1 else "%.0f ms"
    print(f"| {name} | {fmt % wall} | {fmt % cpu} | {target} |")
mem = ours["BM_FiveEditsWithSnapshots"]["memory_over_grid"]
print(f"| memory after five edits and their snapshots | {mem:.4f} x the grid | | 1.2 x |")
print(f"\nmatches found: {int(ours['BM_ItemSearchNonAscii']['matches'])}")
PY
