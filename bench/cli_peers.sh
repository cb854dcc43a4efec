#!/usr/bin/env bash
# tabrino-cli against the command-line tools a user would reach for, whole process against whole
# process, in one run on the same content: reading (beside reading the file from the page cache),
# writing (beside dd writing and syncing the same bytes), sorting by a text and a number column
# (beside GNU sort and miller), and a search printing every match (beside grep). Then the scaling
# of reading with the size, and documents that declare a large size over little data.
# Prints Markdown tables of medians (commands run in turn, round after round: bench/alternate.py)
# with CPU time, and peak memory (one run under /usr/bin/time).
# Usage: bench/cli_peers.sh [LINES] [RUNS]   (default 1000000 lines, 5 runs)
#        SCALING="100000 1000000 3000000" picks the sizes of the scaling table ("" skips it).
set -euo pipefail
cd "$(dirname "$0")/.."
lines=${1:-1000000}
runs=${2:-5}
scaling=${SCALING-100000 1000000 3000000}
source scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" miller time

source bench/dataset.sh
bench_document "$lines"

{ cmake --preset bench && cmake --build --preset bench --target tabrino-cli; } >/dev/null
cli=$PWD/build/bench/src/cli/tabrino-cli
# Outputs go to a folder on the same disk as the data, not to memory.
work=$(mktemp -d "$PWD/build/bench-work.XXXXXX")
trap 'rm -rf "$work"' EXIT

# alternate NAME=COMMAND...: runs the commands in turn, round after round (bench/alternate.py),
# so that a change of load on the shared machine falls on tabrino-cli and its peers alike
alternate() { python3 bench/alternate.py "$runs" "$work" "$@"; }
# median NAME [COMMAND]: median wall seconds of NAME (running COMMAND alone first when given)
median() {
    if [ $# -gt 1 ]; then alternate "$1=$2"; fi
    python3 -c "import json,sys; print('%.3f' % json.load(open(sys.argv[1]))['results'][0]['median'])" "$work/$1.json"
}
# cpu NAME: mean CPU seconds (user + system) of the runs of NAME
cpu() {
    python3 -c "import json,sys; r=json.load(open(sys.argv[1]))['results'][0]; print('%.2f' % (r['user'] + r['system']))" "$work/$1.json"
}
# peak COMMAND...: peak resident memory in MB of one run
peak() {
    /usr/bin/time -f "%M" -o "$work/peak" "$@" >/dev/null 2>&1
    awk '{printf "%.0f", $1 / 1024}' "$work/peak"
}
ratio() { awk "BEGIN{printf \"%.2f\", $1 / $2}"; }
mbs() { awk "BEGIN{printf \"%.0f\", $1 / 1000000 / $2}"; }

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
doc_bytes=$(stat -c %s "$doc")
csv_bytes=$(stat -c %s "$csv")
cat "$doc" "$csv" >/dev/null

alternate "read=$cli info $doc" "cat=cat $doc"
alternate "convert=$cli convert $doc $work/out.tabrino" \
    "dd=dd if=$doc of=$work/dd.out bs=4M conv=fdatasync status=none"
alternate "sort_text=$cli sort $doc --column 1 --whole --save $work/sorted.tabrino" \
    "gnu_text=sort -t, -k2,2 $csv -o $work/sorted.csv"
alternate "sort_num=$cli sort $doc --column 3 --numbers --whole --save $work/sorted.tabrino" \
    "gnu_num=sort -t, -k4,4n $csv -o $work/sorted.csv"
alternate "mlr_text=mlr --csv sort -f name $csv > $work/sorted-mlr.csv" \
    "mlr_num=mlr --csv sort -nf qty $csv > $work/sorted-mlr.csv"
alternate "search=$cli search $doc 'müller' > $work/search.txt" \
    "grep_count=grep -ci 'müller' $csv > $work/grep-count.txt" \
    "grep_lines=grep -i 'müller' $csv > $work/grep-lines.txt"
for name in read cat convert dd sort_text gnu_text mlr_text sort_num gnu_num mlr_num search \
    grep_count grep_lines; do
    printf -v "t_$name" '%s' "$(median "$name")"
done
t_write=$(awk "BEGIN{printf \"%.3f\", $t_convert - $t_read}")

$cli convert "$doc" "$work/out.tabrino"
cmp -s "$doc" "$work/out.tabrino" || echo "warning: the converted document differs" >&2
m_read=$(peak "$cli" info "$doc")
m_convert=$(peak "$cli" convert "$doc" "$work/out.tabrino")
m_sort_text=$(peak "$cli" sort "$doc" --column 1 --whole --save "$work/sorted.tabrino")
m_sort_num=$(peak "$cli" sort "$doc" --column 3 --numbers --whole --save "$work/sorted.tabrino")
m_gnu_text=$(peak sort -t, -k2,2 "$csv" -o "$work/sorted.csv")
m_gnu_num=$(peak sort -t, -k4,4n "$csv" -o "$work/sorted.csv")
m_search=$(peak "$cli" search "$doc" 'müller')
matches=$(wc -l <"$work/search.txt")

echo "Content: $lines lines x 10 columns; document $(awk "BEGIN{printf \"%.1f\", $doc_bytes / 1e6}") MB, CSV $(awk "BEGIN{printf \"%.1f\", $csv_bytes / 1e6}") MB. Medians of $runs runs, each round running tabrino-cli and its peers in turn."
echo
echo "Load average before the run: $load_before; after: $(cut -d' ' -f1-3 /proc/loadavg)."
echo
echo "| work | tabrino-cli: wall, CPU, peak | peer | peer: wall, CPU | tabrino-cli / peer (wall) |"
echo "|---|---|---|---|---|"
echo "| read (\`info\`) | $t_read s, $(cpu read) s CPU, $(mbs "$doc_bytes" "$t_read") MB/s, peak $m_read MB = $(ratio "$m_read" "$(awk "BEGIN{print $doc_bytes / 1048576}")") x file | \`cat\` of the document from the page cache | $t_cat s, $(cpu cat) s | $(ratio "$t_read" "$t_cat") |"
echo "| read + write (\`convert\`) | $t_convert s, $(cpu convert) s CPU (write $t_write s, $(mbs "$doc_bytes" "$t_write") MB/s), peak $m_convert MB | \`dd conv=fdatasync\` of the document | $t_dd s, $(cpu dd) s | $(ratio "$t_write" "$t_dd") (write part) |"
echo "| sort by a text column (read, sort, write) | $t_sort_text s, $(cpu sort_text) s CPU, peak $m_sort_text MB | GNU \`sort -t, -k2,2 -o\` | $t_gnu_text s, $(cpu gnu_text) s, peak $m_gnu_text MB | $(ratio "$t_sort_text" "$t_gnu_text") |"
echo "| | | \`mlr sort -f name\` | $t_mlr_text s, $(cpu mlr_text) s | $(ratio "$t_sort_text" "$t_mlr_text") |"
echo "| sort by a number column | $t_sort_num s, $(cpu sort_num) s CPU, peak $m_sort_num MB | GNU \`sort -t, -k4,4n -o\` | $t_gnu_num s, $(cpu gnu_num) s, peak $m_gnu_num MB | $(ratio "$t_sort_num" "$t_gnu_num") |"
echo "| | | \`mlr sort -nf qty\` | $t_mlr_num s, $(cpu mlr_num) s | $(ratio "$t_sort_num" "$t_mlr_num") |"
echo "| search \"müller\", every match printed ($matches cells) | $t_search s, $(cpu search) s CPU, peak $m_search MB | \`grep -ci\` (a count) | $t_grep_count s, $(cpu grep_count) s | $(ratio "$t_search" "$t_grep_count") |"
echo "| | | \`grep -i\` (every matching line printed) | $t_grep_lines s, $(cpu grep_lines) s | $(ratio "$t_search" "$t_grep_lines") |"

if [ -n "$scaling" ]; then
    echo
    echo "| lines | document | read time | per line | peak memory | per line |"
    echo "|---|---|---|---|---|---|"
    for n in $scaling; do
        dataset "$n"
        d="$data/data-$n.tabrino"
        cat "$d" >/dev/null
        t=$(median "scale$n" "$cli info $d")
        m=$(peak "$cli" info "$d")
        echo "| $n | $(awk "BEGIN{printf \"%.1f\", $(stat -c %s "$d") / 1e6}") MB | $t s | $(awk "BEGIN{printf \"%.0f\", $t * 1e9 / $n}") ns | $m MB | $(awk "BEGIN{printf \"%.0f\", $m * 1048576 / $n}") B |"
    done
fi

# Documents of about 200 bytes that declare far more than they hold.
declared() { # LINES COLUMNS -> file
    local f="$work/declared-$1x$2.tabrino"
    {
        printf '\xEF\xBB\xBF<=TABRINO DOCUMENT=>\r\nIsEncrypted: false 36DD85EEB1 SH:100\r\n'
        printf 'ArraySize: X$%s Y$%s\r\nColon Prefrences: X$3 Y$3\r\nDoc-Engine: 1.0\r\n' "$1" "$2"
        printf 'TopBox: 0<|=a1<|=b2<|=c3<|=\r\n[DOCUMENT-START]\r\n'
        for y in 0 1 2; do printf 'a%s\xE2\xA0\x80|\xE2\xA0\x80b\xE2\xA0\x80|\xE2\xA0\x80\r\n' "$y"; done
    } >"$f"
    echo "$f"
}
echo
echo "| declared size | file | \`info\` time | peak memory |"
echo "|---|---|---|---|"
for size in "3 10000000" "10000000 3" "3 10000001"; do
    set -- $size
    f=$(declared "$1" "$2")
    t=$(median "declared$1x$2" "$cli info $f || true")
    m=$(peak "$cli" info "$f")
    echo "| $1 lines x $2 columns | $(stat -c %s "$f") B | $t s | $m MB |"
done
