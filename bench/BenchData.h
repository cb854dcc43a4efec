#pragma once
// Benchmark content: the shared deterministic CSV (see bench/README.md), read into memory once.
#include <QString>
#include <QStringList>

#include <vector>

namespace tabrino::bench {

struct CsvTable {
    std::vector<QStringList> Rows; // data rows, header dropped
    qint64 Utf8Bytes = 0;          // bytes of all field texts as UTF-8, separators excluded
};

// Reads the CSV named by the environment variable TABRINO_BENCH_CSV; exits with a message when
// it is missing. Fields are split with CSV quoting rules.
const CsvTable& LoadBenchCsv();

// Resident memory of this process in bytes.
qint64 ResidentBytes();

} // namespace tabrino::bench
