#!/usr/bin/env bash
# Workbook and delimited-text exchange with tabrino-cli, side by side with LibreOffice, Gnumeric
# and sqlite3 on the same content. Prints Markdown tables of times, ratios and peak memory.
# Usage: bench/exchange_io.sh [LINES] [RUNS]   (default 1000000 lines, best of 3 runs for
# tabrino-cli; the peers run once each, as they take minutes)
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

# Runs a command `runs` times (or once with ONCE=1); prints "seconds peak_kb cpu_seconds" of the
# fastest run (CPU: user + system, of the command and its children).
best() {
    local n=$runs best_s="" best_kb="" best_cpu=""
    [ "${ONCE:-0}" = 1 ] && n=1
    for _ in $(seq "$n"); do
        /usr/bin/time -f "%e %M %U %S" -o "$work/time" "$@" >"$work/out" 2>"$work/err" ||
            { cat "$work/err" >&2; return 1; }
        read -r s kb user sys <"$work/time"
        if [ -z "$best_s" ] || awk "BEGIN{exit !($s < $best_s)}"; then
            best_s=$s best_kb=$kb best_cpu=$(awk "BEGIN{printf \"%.2f\", $user + $sys}")
        fi
    done
    echo "$best_s $best_kb $best_cpu"
}
load() { cut -d' ' -f1-3 /proc/loadavg; }

mb() { awk "BEGIN{printf \"%.1f\", $1 / 1000000}"; }
rate() { awk "BEGIN{printf \"%.0f\", $1 / 1000000 / $2}"; }
times() { awk "BEGIN{printf \"%.2f\", $1 * 1024 / $2}"; }
ratio() { awk "BEGIN{printf \"%.3f\", $1 / $2}"; }

csv_bytes=$(stat -c %s "$csv")
doc_bytes=$(stat -c %s "$doc")
profile="file://$work/lo-profile"
lo=(soffice "-env:UserInstallation=$profile" --headless)
# LibreOffice starts its profile on a small file first, outside the timing.
head -n 100 "$csv" >"$work/warm.csv"
"${lo[@]}" --convert-to xlsx --outdir "$work" "$work/warm.csv" >/dev/null 2>&1
sync

load_start=$(load)
# Export: the document to a workbook, beside the peers converting the same content from CSV.
read -r tx_s tx_kb tx_cpu < <(best "$cli" convert "$doc" "$work/tabrino.xlsx")
mkdir -p "$work/lo"
read -r lx_s lx_kb lx_cpu < <(ONCE=1 best "${lo[@]}" --convert-to xlsx --outdir "$work/lo" "$csv")
read -r gx_s gx_kb gx_cpu < <(ONCE=1 best ssconvert "$csv" "$work/gnumeric.xlsx")
lo_book="$work/lo/$(basename "$csv" .csv).xlsx"
book_bytes=$(stat -c %s "$lo_book")

# Import: the workbook LibreOffice wrote, read by tabrino-cli into a document and by LibreOffice
# into CSV.
read -r ti_s ti_kb ti_cpu < <(best "$cli" convert "$lo_book" "$work/imported.tabrino")
mkdir -p "$work/lo2"
read -r li_s li_kb li_cpu < <(ONCE=1 best "${lo[@]}" --convert-to csv --outdir "$work/lo2" "$lo_book")

# Delimited text: CSV to a document and back, beside sqlite3 importing the same CSV (and
# importing it, then writing it out again).
read -r tc_s tc_kb tc_cpu < <(best "$cli" convert "$csv" "$work/from-csv.tabrino")
read -r tb_s tb_kb tb_cpu < <(best "$cli" convert "$doc" "$work/back.csv")
read -r sq_s sq_kb sq_cpu < <(best sqlite3 :memory: -cmd ".mode csv" ".import $csv t")
read -r sqb_s sqb_kb sqb_cpu < <(best sqlite3 :memory: -cmd ".mode csv" -cmd ".import $csv t" \
    -cmd ".output $work/sqlite.csv" "select * from t")

echo "Content: $lines lines x 10 columns; document $(mb "$doc_bytes") MB, CSV $(mb "$csv_bytes") MB, LibreOffice's workbook $(mb "$book_bytes") MB."
echo "Load average (1, 5, 15 min) at the start: $load_start; at the end: $(load). tabrino-cli best of $runs runs, each peer once."
echo
echo "| run | wall | CPU (user + sys) | peak memory | wall / peer's wall | CPU / peer's CPU |"
echo "|---|---|---|---|---|---|"
echo "| tabrino-cli convert doc.tabrino → .xlsx | ${tx_s} s | ${tx_cpu} s | $(mb $((tx_kb * 1024))) MB = $(times "$tx_kb" "$doc_bytes") x document | | |"
echo "| LibreOffice CSV → .xlsx | ${lx_s} s | ${lx_cpu} s | $(mb $((lx_kb * 1024))) MB = $(times "$lx_kb" "$csv_bytes") x CSV | $(ratio "$tx_s" "$lx_s") | $(ratio "$tx_cpu" "$lx_cpu") |"
echo "| Gnumeric ssconvert CSV → .xlsx | ${gx_s} s | ${gx_cpu} s | $(mb $((gx_kb * 1024))) MB = $(times "$gx_kb" "$csv_bytes") x CSV | $(ratio "$tx_s" "$gx_s") | $(ratio "$tx_cpu" "$gx_cpu") |"
echo "| tabrino-cli convert LibreOffice's .xlsx → .tabrino | ${ti_s} s | ${ti_cpu} s | $(mb $((ti_kb * 1024))) MB = $(times "$ti_kb" "$book_bytes") x workbook | | |"
echo "| LibreOffice .xlsx → CSV | ${li_s} s | ${li_cpu} s | $(mb $((li_kb * 1024))) MB = $(times "$li_kb" "$book_bytes") x workbook | $(ratio "$ti_s" "$li_s") | $(ratio "$ti_cpu" "$li_cpu") |"
echo "| tabrino-cli convert .csv → .tabrino | ${tc_s} s ($(rate "$csv_bytes" "$tc_s") MB/s) | ${tc_cpu} s ($(rate "$csv_bytes" "$tc_cpu") MB/s) | $(mb $((tc_kb * 1024))) MB = $(times "$tc_kb" "$csv_bytes") x CSV | | |"
echo "| sqlite3 .import (in memory) | ${sq_s} s ($(rate "$csv_bytes" "$sq_s") MB/s) | ${sq_cpu} s | $(mb $((sq_kb * 1024))) MB = $(times "$sq_kb" "$csv_bytes") x CSV | $(ratio "$tc_s" "$sq_s") | $(ratio "$tc_cpu" "$sq_cpu") |"
echo "| tabrino-cli convert .tabrino → .csv | ${tb_s} s ($(rate "$csv_bytes" "$tb_s") MB/s) | ${tb_cpu} s ($(rate "$csv_bytes" "$tb_cpu") MB/s) | $(mb $((tb_kb * 1024))) MB = $(times "$tb_kb" "$doc_bytes") x document | | |"
echo "| sqlite3 .import, then CSV out | ${sqb_s} s | ${sqb_cpu} s | $(mb $((sqb_kb * 1024))) MB = $(times "$sqb_kb" "$csv_bytes") x CSV | $(ratio "$tb_s" "$sqb_s") | $(ratio "$tb_cpu" "$sqb_cpu") |"
