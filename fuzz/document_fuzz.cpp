// Reads arbitrary bytes as a document file, with the questions answered from the input, then
// checks that what was read survives a round trip through the writer (DocumentRoundTrip.h).
// The first byte of an input chooses the answers and whether the file is opened (forceload).
// DocumentReader::Read takes the bytes in blocks as it takes a file, so the block boundaries fall
// inside the grid lines of larger inputs as they do in real files; a second reading with tiny
// blocks must give the same grid.
#include "DocumentRoundTrip.h"
#include "engine/file/DocumentFile.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

using namespace tabrino;

struct Outcome {
    bool Read = false;
    bool Raised = false;
    TPoint Size;
    QStringList Cells; // of documents small enough to compare

    bool operator==(const Outcome&) const = default;
};

// Reads the input into a small fresh document (files that keep the current size stay quick to
// check) with grid blocks of about `blockBytes`.
Outcome ReadOnce(const std::uint8_t* data, std::size_t size, qsizetype blockBytes) {
    fuzz::ResetEngine(4, 16, data[0]);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    Outcome o;
    try {
        o.Read = DocumentReader::Read(bytes, (data[0] & 0x40) != 0, blockBytes);
    } catch (const EDocumentLoadError&) {
        // Unusable sizes are raised to the caller by design; the document stays usable.
        o.Raised = true;
    }
    o.Size = Mgr::ArraySize();
    if (qint64(o.Size.X) * o.Size.Y <= 4000)
        for (int y = 0; y < o.Size.Y; ++y)
            for (int x = 0; x < o.Size.X; ++x)
                o.Cells.append(Mgr::GetCell(y, x, false));
    return o;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Any declared size is tried, up to the grid's limit and beyond it: reading costs follow what
    // the file holds, so a small input that declares ten million lines stays quick.
    if (size < 1) return 0;
    const Outcome tiny = ReadOnce(data, size, 5);
    if (!(ReadOnce(data, size, DocumentReader::DefaultBlockBytes) == tiny)) std::abort();
    fuzz::CheckRoundTrip(4000);
    return 0;
}
