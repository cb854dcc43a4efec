#!/bin/bash
# The workbook import's threads phase by phase, for judging a change on a busy machine: samples
# each thread's CPU time (perf, 1 kHz) during `tabrino-cli convert BOOK.xlsx OUT.tabrino` and
# splits it into the phases the import runs in turn: before the sheet (the shared strings, on
# the calling thread while another inflates them), the sheet (inflating, scanning and building
# on three threads), after it (the document writer). The modelled wall time is what the phases
# would take on two idle cores: the longer of the sheet's longest thread and half its threads'
# sum, and likewise for the others.
#
#   bench/import_phases.sh BOOK.xlsx TABRINO_CLI...
#
# Name the binaries to compare (a copy of the old one and the new one, say) and run the script
# twice or more: the runs alternate, so both meet the same load. Needs perf (linux-perf).
set -euo pipefail
book=$1
shift
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for cli in "$@"; do
    perf record -q -o "$out/perf.data" -F 1000 "$cli" convert "$book" "$out/out.tabrino" \
        >/dev/null 2>&1
    perf script -i "$out/perf.data" -F pid,tid,time 2>/dev/null | tr '/:' '  ' |
        awk -v name="$cli" '
        { tid = $2; t = $3 + 0; if (NR == 1) main = $1; n[tid]++
          if (!(tid in first)) first[tid] = t; last[tid] = t; T[NR] = t; D[NR] = tid }
        END {
          # The scanning thread: the busiest thread but the calling one.
          for (k in n) if (k != main && n[k] > most) { most = n[k]; scan = k }
          for (i = 1; i <= NR; i++) {
            t = T[i]; d = D[i]
            if (t < first[scan]) before[d == main]++
            else if (t <= last[scan]) { if (d == main) build++; else if (d == scan) scanned++; else other++ }
            else after[d == main]++
          }
          a = before[1] > before[0] ? before[1] : before[0]
          s = (scanned + build + other) / 2; if (scanned > s) s = scanned
          w = (after[0] + after[1]) / 2; if (after[1] > w) w = after[1]
          printf "%s: before the sheet %d ms (+%d on other threads); sheet: scanning %d, building %d, inflating %d; after %d (+%d); CPU %d ms; modelled wall %d ms\n",
                 name, before[1], before[0], scanned, build, other, after[1], after[0], NR, a + s + w
        }'
done
