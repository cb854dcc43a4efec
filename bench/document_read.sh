#!/usr/bin/env bash
# Reading a document, whole process: `tabrino-cli info` beside `cat` of the same file from the
# page cache (the physical limit), in one run; then the scaling with the size. Wall time (median),
# CPU time (user + system, mean) and peak memory, so that figures taken on a busy machine still
# show the work done. The commands run in turn, round after round (bench/alternate.py).
# Usage: bench/document_read.sh [RUNS]   (default 10 rounds)
#        SIZES="100000 1000000 3000000" picks the documents (lines of gen_dataset.py).
#        BEFORE=path/to/tabrino-cli adds a row per size for another build, measured in the same
#        run (an earlier commit built elsewhere), for before/after figures.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
sizes=${SIZES-100000 1000000 3000000}
source scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" time

source bench/dataset.sh
{ cmake --preset bench && cmake --build --preset bench --target tabrino-cli; } >/dev/null
cli=$PWD/build/bench/src/cli/tabrino-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# result NAME: "wall cpu" in seconds of a command alternate.py ran (median wall, mean user +
# system)
result() {
    python3 -c "
import json, sys
r = json.load(open(sys.argv[1]))['results'][0]
print('%.3f %.3f' % (r['median'], r['user'] + r['system']))" "$work/$1.json"
}
peak() { # COMMAND...: peak resident memory in MB of one run
    /usr/bin/time -f "%M" -o "$work/peak" "$@" >/dev/null 2>&1
    awk '{printf "%.0f", $1 / 1024}' "$work/peak"
}

echo "Load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| build | lines | document | \`info\` wall | CPU (user+sys) | MB/s | \`cat\` wall | info / cat | wall per line | CPU per line | peak memory | x file | per line |"
echo "|---|---|---|---|---|---|---|---|---|---|---|---|---|"
for n in $sizes; do
    bench_document "$n"
    bytes=$(stat -c %s "$doc")
    cat "$doc" >/dev/null
    # The commands in turn, round after round, so that a minute of the machine's own falls on
    # all of them alike.
    commands=("cat$n=cat $doc" "info${n}this=$cli info $doc")
    [ -n "${BEFORE:-}" ] && commands+=("info${n}before=$BEFORE info $doc")
    python3 bench/alternate.py "$runs" "$work" "${commands[@]}"
    read -r catwall _ < <(result "cat$n")
    for build in ${BEFORE:+before} this; do
        bin=$cli
        [ "$build" = before ] && bin=$BEFORE
        read -r wall cpu < <(result "info$n$build")
        mem=$(peak "$bin" info "$doc")
        awk -v t="$build" -v n="$n" -v b="$bytes" -v w="$wall" -v c="$cpu" -v cw="$catwall" -v m="$mem" 'BEGIN {
            printf "| %s | %d | %.1f MB | %.3f s | %.3f s | %.0f | %.3f s | %.1f | %.0f ns | %.0f ns | %d MB | %.2f | %.0f B |\n",
                t, n, b / 1e6, w, c, b / 1e6 / w, cw, w / cw, w * 1e9 / n, c * 1e9 / n, m, m * 1048576 / b, m * 1048576 / n }'
    done
done
echo
echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
