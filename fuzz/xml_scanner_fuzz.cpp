// Differential: arbitrary bytes as XML through the workbook reader's fast scanner and through
// expat. The first byte chooses the piece size the scanner is fed in (cutting every construct
// somewhere). Whenever the scanner reads a document instead of declining, expat must read it too,
// with the same events.
#include "../tests/exchange/XmlEventRecorder.h"
#include "exchange/reading/XmlScanner.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tabrino;
    if (size < 1) return 0;
    const QByteArray xml(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const std::size_t piece = data[0] == 0 ? xml.size() + 1 : std::size_t(data[0] % 64) + 1;
    test::XmlEventRecorder scanned;
    if (!ScanXml(xml, scanned, piece)) return 0;
    test::XmlEventRecorder parsed;
    try {
        ParseXml(xml, QStringLiteral("fuzz"), parsed);
    } catch (const EExchangeError&) {
        abort(); // the scanner read a document that expat refuses
    }
    if (scanned.Events != parsed.Events) abort();
    return 0;
}
