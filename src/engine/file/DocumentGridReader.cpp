// The grid lines of a document file. The lines after the header are handed to the grid loader in
// blocks: streamed from the file, or taken from the lines already read when the whole file had
// to be read first.
#include "engine/protection/ProtectedBody.h"
#include "engine/file/DocumentReader.h"
#include "engine/file/GridLoader.h"
#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"

#include <algorithm>

namespace tabrino {

namespace {

// Blocks of the lines already split, from line `first` on.
class LinesFeed final : public GridFeed {
public:
    LinesFeed(const DocumentLines& lines, qsizetype first, qsizetype blockBytes)
        : Lines(lines), At(first), BlockBytes(blockBytes) {}
    bool Next(GridBlock& block) override {
        qsizetype bytes = 0;
        while (At < Lines.Count() && (block.Lines.empty() || bytes < BlockBytes)) {
            const QByteArrayView line = Lines.Line(At++);
            block.Lines.emplace_back(line.data(), size_t(line.size()));
            bytes += line.size() + 2;
        }
        return !block.Lines.empty();
    }
    bool Large() const override {
        qsizetype bytes = 0;
        for (qsizetype i = At; i < Lines.Count() && bytes <= BlockBytes; ++i)
            bytes += Lines.Line(i).size() + 2;
        return bytes > BlockBytes;
    }

private:
    const DocumentLines& Lines;
    qsizetype At;
    qsizetype BlockBytes;
};

// The position just after the last line end of `bytes` that is certainly complete (a CR at the
// very end may still be followed by its LF), 0 when there is none.
size_t LastLineEnd(const char* data, size_t size) {
    for (size_t i = size; i-- > 0;) {
        if (data[i] == '\n') return i + 1;
        if (data[i] == '\r' && i + 1 < size) return i + 1;
    }
    return 0;
}

// Blocks of whole lines read from the file: what was read past the last complete line waits for
// the next block, so no line (no CR LF, no character) is ever cut.
class StreamFeed final : public GridFeed {
public:
    StreamFeed(DocumentSource& source, const QByteArray& pending, qsizetype blockBytes)
        : Source(source), BlockBytes(size_t(blockBytes)) {
        Carry.Append(pending.constData(), size_t(pending.size()));
    }
    bool Next(GridBlock& block) override {
        if (Ended) return false;
        BlockBuffer& bytes = block.Bytes;
        bytes.Append(Carry.Data(), Carry.Size());
        Carry.Resize(0);
        for (;;) {
            if (bytes.Size() >= BlockBytes) {
                if (const size_t cut = LastLineEnd(bytes.Data(), bytes.Size())) {
                    Carry.Append(bytes.Data() + cut, bytes.Size() - cut);
                    bytes.Resize(cut);
                    return true;
                }
            }
            const size_t at = bytes.Size();
            bytes.Reserve(at + BlockBytes);
            const qint64 n = Source.Read(bytes.Data() + at, qsizetype(BlockBytes));
            if (n <= 0) {
                Ended = true;
                bytes.Resize(at);
                return at > 0;
            }
            bytes.Resize(at + size_t(n));
        }
    }
    bool Large() const override { return Carry.Size() + size_t(Source.Remaining()) > BlockBytes; }

private:
    DocumentSource& Source;
    BlockBuffer Carry;
    size_t BlockBytes;
    bool Ended = false;
};

} // namespace

DocumentReader::Flow DocumentReader::ReadGrid(qsizetype first) {
    Document& d = Mgr::Doc();
    if ((d.Cells.Columns() != d.ArraySize.X || d.Cells.LineCount() != d.ArraySize.Y ||
         d.ColumnTitles.size() != d.ArraySize.X) &&
        !ApplyLimitsOrFallback())
        return Flow::Stop;
    // From here on lines are stored: a reading that stops now leaves a partly read document.
    // The lines of a protected file are only taken once its stream has proved whole, so until
    // then the previous document is kept to be put back.
    if (!Protected) CommitToGrid();

    GridLoadResult result;
    if (Complete) {
        LinesFeed feed(Lines, first, BlockBytes);
        result = LoadGridLines(d.Cells, feed);
    } else {
        StreamFeed feed(*Source, Pending, BlockBytes);
        Pending = QByteArray();
        result = LoadGridLines(d.Cells, feed);
    }
    Lines = DocumentLines(QByteArray());
    Head = QByteArray();

    if (Protected) {
        // The lines past the grid's size are checked too: a cut or changed file is refused
        // whole, never shown partly deciphered.
        if (!Source->Failed()) Protected->VerifyToEnd();
        if (Source->Failed()) {
            ShowReadError();
            return Flow::Stop;
        }
        CommitToGrid();
    }

    Flow flow = Flow::Go;
    if (Source->Failed()) {
        MarkIncomplete(NOTICES(ntLostReadFailed, {QString::number(result.Read)}));
        ShowReadError();
        flow = Flow::Stop;
    } else if (result.RanOut) {
        MarkIncomplete(NOTICES(ntLostRanOut, {QString::number(result.Read),
                                              QString::number(d.ArraySize.Y)}));
        Mgr::NewMessageToQueue(DIALOGS(82) + QLatin1StringView(" E6"), false);
        flow = Flow::Stop;
    }
    if (result.HasBad) {
        // The cells before it and its text with the style read so far are stored, as storing
        // cell after cell would have left them; the rest of the line keeps what it held.
        const int y = result.Read - 1;
        const BadStyledCell& bad = result.Bad;
        for (int i = 0; i < bad.Column; ++i)
            d.Cells.SetCellId(y, i, bad.Before[size_t(i)], bad.BeforeIds[size_t(i)]);
        d.Cells.SetCell(y, bad.Column, bad.Text, bad.Style);
        ParseFailed = true;
        MarkIncomplete(NOTICES(ntLostAfterBadCell, {QString::number(y)}));
        Mgr::cbdialog(OBJECTDATA(8),
                      DIALOGS(83) + QLatin1StringView(" E6\n\n") + DIALOGS(84) +
                          QLatin1StringView("\ni, a, j, txt: ") + QString::number(y) +
                          QLatin1StringView(" ; ") + QString::number(bad.Column) +
                          QLatin1StringView(" ; \"") + bad.Rest + QLatin1StringView("\" ;"),
                      ctError, Buttons(mbClose));
    }

    // Repaint marks of the visible cells that were stored, as storing each through SetCell sets:
    // whole visible rows, so the cost follows the lines shown, not the columns declared.
    ViewState& v = Mgr::View();
    const TSheetSettings& sheet = d.GridSettings.Sheet;
    const int lastRow = std::min(result.Read - 1, v.CurrentMinLine + sheet.Lines);
    const int columns = std::min(d.ArraySize.X, sheet.Colons);
    for (int y = std::max(0, v.CurrentMinLine); y <= lastRow && columns > 0; ++y)
        v.DirtyCells.MarkRow(y - v.CurrentMinLine, columns);
    return flow;
}

} // namespace tabrino
