#!/usr/bin/env bash
# Opening a protected document, whole process: `tabrino-cli info` of the document plain, of the
# same document protected (`tabrino-cli protect`, the editor's default key cost), and of an empty
# document protected alike beside it plain, whose difference is the key derivation alone. The
# commands run in turn, round after round (bench/alternate.py). The protected opening should take
# at most the plain opening plus the derivation.
# Usage: bench/protected_read.sh [RUNS] [LINES]   (default 10 rounds, 1000000 lines)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
n=${2:-1000000}
source scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" time

source bench/dataset.sh
{ cmake --preset bench && cmake --build --preset bench --target tabrino-cli; } >/dev/null
cli=$PWD/build/bench/src/cli/tabrino-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bench_document "$n"
cp "$doc" "$work/protected.tabrino"
"$cli" protect "$work/protected.tabrino" --new-password bench 2>/dev/null
"$cli" run "$work/empty.tabrino" --save "$work/empty.tabrino" >/dev/null 2>&1
cp "$work/empty.tabrino" "$work/empty-protected.tabrino"
"$cli" protect "$work/empty-protected.tabrino" --new-password bench 2>/dev/null
cat "$doc" "$work/protected.tabrino" >/dev/null

result() { # NAME: "wall cpu" (median wall, mean user + system)
    python3 -c "
import json, sys
r = json.load(open(sys.argv[1]))['results'][0]
print('%.3f %.3f' % (r['median'], r['user'] + r['system']))" "$work/$1.json"
}

echo "Load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
python3 bench/alternate.py "$runs" "$work" \
    "plain=$cli info $doc" \
    "protected=$cli info $work/protected.tabrino --password bench" \
    "empty=$cli info $work/empty.tabrino" \
    "emptyprotected=$cli info $work/empty-protected.tabrino --password bench"
read -r pw pc < <(result plain)
read -r sw sc < <(result protected)
read -r ew ec < <(result empty)
read -r dw dc < <(result emptyprotected)
echo
echo "| lines | plain file | protected file | plain opening | protected opening | derivation (empty protected - empty plain) | plain + derivation | protected / (plain + derivation) | deciphering CPU (protected - plain - derivation) |"
echo "|---|---|---|---|---|---|---|---|---|"
awk -v n="$n" -v pb="$(stat -c %s "$doc")" -v sb="$(stat -c %s "$work/protected.tabrino")" \
    -v pw="$pw" -v pc="$pc" -v sw="$sw" -v sc="$sc" -v ew="$ew" -v dw="$dw" -v ec="$ec" -v dc="$dc" 'BEGIN {
    d = dw - ew
    printf "| %d | %.1f MB | %.1f MB | %.3f s (CPU %.3f s) | %.3f s (CPU %.3f s) | %.3f s (CPU %.3f s) | %.3f s | %.2f | %.3f s |\n",
        n, pb / 1e6, sb / 1e6, pw, pc, sw, sc, d, dc - ec, pw + d, sw / (pw + d), sc - pc - (dc - ec) }'
echo
echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
