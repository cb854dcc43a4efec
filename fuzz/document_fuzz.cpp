// Reads arbitrary bytes as a document file, with the questions answered from the input, then
// checks that what was read survives a round trip through the writer (DocumentRoundTrip.h).
// The first byte of an input chooses the answers and whether the file is opened (forceload).
#include "DocumentRoundTrip.h"
#include "engine/file/DocumentFile.h"

#include <cstdint>

namespace {

// Sizes above a few hundred only make the run slow: skip inputs whose size lines hold larger
// numbers (or hexadecimal ones).
bool HasLargeSize(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const QByteArray& line : bytes.split('\n')) {
        if (!line.contains("ArraySize:") && !line.contains("Colon Prefrences:")) continue;
        int digits = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const char c = line[i];
            digits = (c >= '0' && c <= '9') ? digits + 1 : 0;
            if (digits >= 4 || c == 'x' || c == 'X') return true;
            if (c == '$' && i + 1 < line.size() && line[i + 1] != ' ') return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tabrino;
    if (size < 1 || HasLargeSize(data, size)) return 0;
    // A small document to read into: files that keep the current size stay quick to check.
    fuzz::ResetEngine(4, 16, data[0]);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    try {
        DocumentReader::Read(bytes, (data[0] & 0x40) != 0);
    } catch (const EDocumentLoadError&) {
        // Unusable sizes are raised to the caller by design; the document stays usable.
    }
    fuzz::CheckRoundTrip(4000);
    return 0;
}
