#!/usr/bin/env bash
# Printing, on the shared content: (a) the page printer's preview of lines 0 to 1,000,000 of the
# 1,000,000-line document (plan, page painter, first page's image; print_preview_bench);
# (b) 1,000 pages of that document printed to PDF by tabrino-cli, time and peak memory beside
# reading the document alone (`info`); (c) 1,000 pages of 12 lines (12,000 lines of the same
# content) printed by tabrino-cli beside LibreOffice Calc's PDF export of the same lines as CSV,
# in alternating rounds (bench/alternate.py). Prints Markdown tables.
# Usage: bench/print_pdf.sh [RUNS]   (default 5 alternating rounds for (c))
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
lines=1000000
source scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" libreoffice-calc poppler-utils

source bench/dataset.sh
bench_document "$lines"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{ cmake --preset bench && cmake --build --preset bench --target tabrino-cli print_preview_bench; } \
    >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; exit 1; }
cli=build/bench/src/cli/tabrino-cli
export QT_QPA_PLATFORM=offscreen
load() { cut -d' ' -f1-3 /proc/loadavg; }
# "seconds peak_kb" of one run.
timed() {
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" >"$work/out" 2>"$work/err" ||
        { cat "$work/err" >&2; return 1; }
    cat "$work/time"
}
pages() { pdfinfo "$1" | awk '/^Pages:/ {print $2}'; }
mb() { awk "BEGIN{printf \"%.1f\", $1 / 1024}"; }

echo "load average at the start: $(load)"
echo
echo "## (a) Preview of a long range"
echo
TABRINO_BENCH_DOC="$doc" build/bench/bench/print_preview_bench
echo

echo "## (b) 1,000 pages of the 1,000,000-line document to PDF"
echo
read -r info_s info_kb < <(timed "$cli" info "$doc")
echo "| run | wall (s) | peak RSS (MB) | over reading alone (MB) | pages | PDF (MB) |"
echo "|---|---|---|---|---|---|"
echo "| \`info\` (reading the document alone) | $info_s | $(mb "$info_kb") | | | |"
for range in 0-12000 500000-512000; do
    read -r s kb < <(timed "$cli" print "$doc" "$work/big.pdf" --range "$range" --lines-per-page 12)
    echo "| \`print --range $range --lines-per-page 12\` | $s | $(mb "$kb") | $(mb $((kb - info_kb))) |" \
         "$(pages "$work/big.pdf") | $(awk "BEGIN{printf \"%.1f\", $(stat -c %s "$work/big.pdf") / 1e6}") |"
done
echo

echo "## (c) 1,000 pages beside LibreOffice Calc's PDF export of the same lines"
echo
head -n 12001 "$csv" >"$work/lines.csv"
python3 bench/csv_to_tabrino.py "$work/lines.csv" "$work/lines.tabrino"
profile="file://$work/lo-profile"
lo="soffice -env:UserInstallation=$profile --headless --convert-to pdf --outdir $work/lo $work/lines.csv"
tab="$cli print $work/lines.tabrino $work/tabrino.pdf --range 0-12000 --lines-per-page 12"
# LibreOffice makes its profile on a first run, outside the timing (alternate.py warms up too).
$lo >/dev/null 2>&1
mkdir -p "$work/alt"
python3 bench/alternate.py "$runs" "$work/alt" "tabrino=$tab" "libreoffice=$lo"
read -r tab_kb < <(timed $tab | cut -d' ' -f2)
read -r lo_kb < <(timed $lo | cut -d' ' -f2)
median() { python3 -c "import json,sys; r=json.load(open(sys.argv[1]))['results'][0]; print('%.2f %.2f' % (r['median'], r['user'] + r['system']))" "$1"; }
read -r tab_s tab_cpu < <(median "$work/alt/tabrino.json")
read -r lo_s lo_cpu < <(median "$work/alt/libreoffice.json")
tab_pages=$(pages "$work/tabrino.pdf")
lo_pages=$(pages "$work/lo/lines.pdf")
echo "| program | median wall (s), $runs rounds | CPU (s) | peak RSS (MB) | pages | pages/s | PDF (MB) |"
echo "|---|---|---|---|---|---|---|"
echo "| tabrino-cli print (12 lines a page) | $tab_s | $tab_cpu | $(mb "$tab_kb") | $tab_pages |" \
     "$(awk "BEGIN{printf \"%.0f\", $tab_pages / $tab_s}") | $(awk "BEGIN{printf \"%.1f\", $(stat -c %s "$work/tabrino.pdf") / 1e6}") |"
echo "| LibreOffice Calc, CSV to PDF | $lo_s | $lo_cpu | $(mb "$lo_kb") | $lo_pages |" \
     "$(awk "BEGIN{printf \"%.0f\", $lo_pages / $lo_s}") | $(awk "BEGIN{printf \"%.1f\", $(stat -c %s "$work/lo/lines.pdf") / 1e6}") |"
echo
echo "time ratio tabrino-cli / LibreOffice: $(awk "BEGIN{printf \"%.3f\", $tab_s / $lo_s}")" \
     "(same 12,000 lines; per page: $(awk "BEGIN{printf \"%.3f\", ($tab_s / $tab_pages) / ($lo_s / $lo_pages)}"))"
echo "load average at the end: $(load)"
