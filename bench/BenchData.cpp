/*
 * Loads the benchmark CSV into memory once and measures this process's resident memory.
 * LoadBenchCsv keeps its table in a function-local static, so only the first call reads the file,
 * and every later call returns that same table. Each line after the header goes through
 * SplitCsvLine, and its field bytes are added to the total. ResidentBytes reads the process's
 * statm entry.
 */
#include "BenchData.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace tabrino::bench {

namespace {

// Commas split fields only outside quotes. Inside quotes, a doubled quote adds one quote
// character; for example, a,"b,""c""" gives the fields a and b,"c".
QStringList SplitCsvLine(const QString& line) {
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields.append(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field is appended even when it is empty, so "a," gives two fields and an empty line
    // gives one empty field.
    fields.append(field);
    return fields;
}

} // namespace

const CsvTable& LoadBenchCsv() {
    static const CsvTable table = [] {
        const char* path = std::getenv("TABRINO_BENCH_CSV");
        if (!path) {
            std::fprintf(stderr, "TABRINO_BENCH_CSV must name the benchmark CSV\n");
            std::exit(2);
        }
        QFile file(QString::fromLocal8Bit(path));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", path);
            std::exit(2);
        }
        CsvTable t;
        bool header = true;
        while (!file.atEnd()) {
            QString line = QString::fromUtf8(file.readLine());
            // Both \n and \r are chopped, so CRLF files give the same fields as LF files.
            while (line.endsWith(u'\n') || line.endsWith(u'\r'))
                line.chop(1);
            if (header) {
                header = false;
                continue;
            }
            QStringList fields = SplitCsvLine(line);
            // The count covers field text after quote removal; commas and quotes are not counted.
            for (const QString& f : fields)
                t.Utf8Bytes += f.toUtf8().size();
            t.Rows.push_back(std::move(fields));
        }
        return t;
    }();
    return table;
}

// Multiplies the second statm number (resident pages) by the page size; it returns 0 when the file
// can't be opened or parsed.
qint64 ResidentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return qint64(resident) * sysconf(_SC_PAGESIZE);
}

} // namespace tabrino::bench
