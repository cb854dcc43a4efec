#!/usr/bin/env bash
# Reading and writing a large document with tabrino-cli, side by side with LibreOffice and
# Gnumeric converting the same content from CSV. Prints a Markdown table of times, throughput and
# peak memory.
# Usage: bench/document_io.sh [LINES] [RUNS]   (default 1000000 lines, best of 3 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-1000000}
runs=${2:-3}
source scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" "${BENCH_PEER_PACKAGES[@]}"

source bench/dataset.sh
bench_document "$lines"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{ cmake --preset bench && cmake --build --preset bench --target tabrino-cli; } >"$work/build.log" 2>&1 ||
    { cat "$work/build.log" >&2; exit 1; }
cli=build/bench/src/cli/tabrino-cli

# Runs a command `runs` times (or once with ONCE=1); prints "seconds peak_kb" of the fastest run.
best() {
    local n=$runs best_s="" best_kb=""
    [ "${ONCE:-0}" = 1 ] && n=1
    for _ in $(seq "$n"); do
        /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>"$work/err" ||
            { cat "$work/err" >&2; return 1; }
        read -r s kb <"$work/time"
        if [ -z "$best_s" ] || awk "BEGIN{exit !($s < $best_s)}"; then best_s=$s best_kb=$kb; fi
    done
    echo "$best_s $best_kb"
}

mb() { awk "BEGIN{printf \"%.1f\", $1 / 1000000}"; }
rate() { awk "BEGIN{r = $1 / 1000000 / $2; printf (r < 10 ? \"%.2f\" : \"%.0f\"), r}"; }

doc_bytes=$(stat -c %s "$doc")
csv_bytes=$(stat -c %s "$csv")
sync

read -r read_s read_kb < <(best "$cli" info "$doc")
read -r conv_s conv_kb < <(best "$cli" convert "$doc" "$work/out.tabrino")
cmp -s "$doc" "$work/out.tabrino" || echo "warning: the converted document differs" >&2
write_s=$(awk "BEGIN{printf \"%.2f\", $conv_s - $read_s}")

# The peers convert the same content from CSV to ODS; LibreOffice gets its own profile, warmed
# up on a small file first.
profile="file://$work/lo-profile"
head -n 100 "$csv" >"$work/warm.csv"
soffice "-env:UserInstallation=$profile" --headless --convert-to ods --outdir "$work" \
    "$work/warm.csv" >/dev/null 2>&1
read -r lo_s lo_kb < <(ONCE=1 best soffice "-env:UserInstallation=$profile" --headless \
    --convert-to ods --outdir "$work" "$csv")
read -r gn_s gn_kb < <(ONCE=1 best ssconvert "$csv" "$work/gnumeric.ods")

echo "Content: $lines lines x 10 columns; document $(mb "$doc_bytes") MB, CSV $(mb "$csv_bytes") MB."
echo
echo "| run | time | throughput | peak memory | vs. tabrino-cli convert |"
echo "|---|---|---|---|---|"
echo "| tabrino-cli info (read) | ${read_s} s | $(rate "$doc_bytes" "$read_s") MB/s | $(mb $((read_kb * 1024))) MB = $(awk "BEGIN{printf \"%.2f\", $read_kb * 1024 / $doc_bytes}") x file | |"
echo "| tabrino-cli convert (read + write) | ${conv_s} s | write $(rate "$doc_bytes" "$write_s") MB/s | $(mb $((conv_kb * 1024))) MB = $(awk "BEGIN{printf \"%.2f\", $conv_kb * 1024 / $doc_bytes}") x file | 1 |"
echo "| LibreOffice, CSV to ODS | ${lo_s} s | $(rate "$csv_bytes" "$lo_s") MB/s of CSV | $(mb $((lo_kb * 1024))) MB | $(awk "BEGIN{printf \"%.1f\", $lo_s / $conv_s}") x slower |"
echo "| Gnumeric, CSV to ODS | ${gn_s} s | $(rate "$csv_bytes" "$gn_s") MB/s of CSV | $(mb $((gn_kb * 1024))) MB | $(awk "BEGIN{printf \"%.1f\", $gn_s / $conv_s}") x slower |"
