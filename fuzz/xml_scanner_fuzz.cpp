// Differential: arbitrary bytes as XML through the workbook reader's fast scanner and through
// expat. The first byte chooses the piece size the scanner is fed in (cutting every construct
// somewhere). Whenever the scanner reads a document instead of declining, expat must read it too,
// with the same events.
#include "exchange/reading/XmlScanner.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class Recorder final : public tabrino::XmlHandler {
public:
    std::string Events;
    void Start(std::string_view name, const char** a) override {
        Events += '<';
        Events += name;
        for (; a && a[0]; a += 2)
            Events.append(" ").append(a[0]).append("=[").append(a[1]).append("]");
        Events += '>';
        InText = false;
    }
    void End(std::string_view name) override {
        Events.append("</").append(name).append(">");
        InText = false;
    }
    void Text(const char* text, int length) override {
        if (!InText) Events += '|';
        Events.append(text, size_t(length));
        InText = true;
    }

private:
    bool InText = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tabrino;
    if (size < 1) return 0;
    const QByteArray xml(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const std::size_t piece = data[0] == 0 ? xml.size() + 1 : std::size_t(data[0] % 64) + 1;
    Recorder scanned;
    if (!ScanXml(xml, scanned, piece)) return 0;
    Recorder parsed;
    try {
        ParseXml(xml, QStringLiteral("fuzz"), parsed);
    } catch (const EExchangeError&) {
        abort(); // the scanner read a document that expat refuses
    }
    if (scanned.Events != parsed.Events) abort();
    return 0;
}
