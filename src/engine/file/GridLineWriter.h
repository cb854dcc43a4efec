#pragma once
// The grid lines of a document file: every cell string followed by the cell separator, each line
// ended by CR LF. Cells without a byte that needs the writer's rules (line breaks, braces, bars,
// Latin-1 characters above 0x7F) are copied as they are stored; only the others are rewritten.
#include "engine/bytes/DocumentOutput.h"
#include "engine/grid/CellGrid.h"
#include "engine/grid/StyleCode.h"

#include <QByteArray>
#include <QByteArrayView>

#include <algorithm>
#include <cstring>
#include <vector>

namespace tabrino {

// The bytes of lines being built, with the interface of DocumentOutput (Room, Commit, Append).
class LineBuffer {
public:
    char* Room(qsizetype n) {
        if (Used + n > Bytes.size()) Bytes.resize(std::max(Used + n, Bytes.size() * 2));
        return Bytes.data() + Used;
    }
    void Commit(qsizetype n) { Used += n; }
    void Append(QByteArrayView bytes) {
        char* p = Room(bytes.size());
        if (!bytes.isEmpty()) std::memcpy(p, bytes.data(), size_t(bytes.size()));
        Used += bytes.size();
    }
    void Clear() { Used = 0; }
    QByteArrayView View() const { return QByteArrayView(Bytes.constData(), Used); }

private:
    QByteArray Bytes;
    qsizetype Used = 0;
};

// The style code that GetCell writes in front of a text, per style id, made once per id.
class StyleCodes {
public:
    explicit StyleCodes(const GridSnapshot& grid) : Grid(grid) {}
    // The code of style `id`, and whether it must go through the careful path.
    const QByteArray& Code(StyleId id, bool& careful) {
        if (id >= Made.size()) {
            Made.resize(size_t(id) + 1, false);
            Codes.resize(size_t(id) + 1);
            Careful.resize(size_t(id) + 1, false);
        }
        if (!Made[id]) {
            const QString code = StyleCodeText(Grid.StyleOf(id));
            Codes[id] = code.toUtf8();
            Careful[id] = code.contains(u'\r') || code.contains(u'\n') || code.contains(u'|');
            Made[id] = true;
        }
        careful = Careful[id];
        return Codes[id];
    }

private:
    const GridSnapshot& Grid;
    std::vector<bool> Made;
    std::vector<QByteArray> Codes;
    std::vector<bool> Careful;
};

// Builds the text of grid lines of a grid snapshot. One per thread: it keeps the style codes it
// has made.
class GridLineWriter {
public:
    explicit GridLineWriter(const GridSnapshot& grid) : Grid(grid), Codes(grid) {}
    // Appends the cell strings of line y (`columns` cells), without the line end.
    template <typename Sink> void AppendLine(int y, int columns, Sink& sink);
    // Appends lines [from, to), each ended by CR LF.
    template <typename Sink> void AppendLines(int from, int to, int columns, Sink& sink);

private:
    const GridSnapshot& Grid;
    StyleCodes Codes;
};

// Writes the grid lines [0, lines) of `grid` to `out`; stops early once the output has failed.
// A large document of narrow lines is built on two threads (unless `oneThread`), in batches of
// lines that go to the output in order.
void WriteGridLines(const GridSnapshot& grid, int lines, int columns, DocumentOutput& out,
                    bool oneThread = false);

} // namespace tabrino
