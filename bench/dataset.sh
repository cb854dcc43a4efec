# Sourced by the benchmark scripts (from the repository's top folder): the shared generator's
# content, made once under build/bench-data and kept for later runs. GEN_DATASET names the
# generator, or TABRINO_SHARED the folder it lies in (../shared beside the repository).
data=build/bench-data
mkdir -p "$data"
gen_dataset=${GEN_DATASET:-${TABRINO_SHARED:-../shared}/bench/gen_dataset.py}

# bench_csv LINES: sets csv to the CSV of that many lines.
bench_csv() {
    csv="$data/data-$1.csv"
    [ -s "$csv" ] || python3 "$gen_dataset" "$1" "$csv"
}

# bench_document LINES: sets csv and doc, the same lines as a document.
bench_document() {
    bench_csv "$1"
    doc="$data/data-$1.tabrino"
    [ -s "$doc" ] || python3 bench/csv_to_tabrino.py "$csv" "$doc"
}
