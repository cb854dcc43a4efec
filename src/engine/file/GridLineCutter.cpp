#include "engine/file/GridLineCutter.h"

#include "engine/file/DocumentFile.h"
#include "engine/file/DocumentLines.h"
#include "engine/grid/ColorText.h"
#include "engine/grid/StyleCode.h"

#include <algorithm>
#include <cstring>

namespace tabrino {

using namespace docfile;

namespace {

constexpr size_t MaxCachedCodes = 4096;

// The position of the first cell separator in `line` from `from` on, -1 when there is none.
qsizetype FindSeparator(std::string_view line, qsizetype from) {
    const char* data = line.data();
    const qsizetype size = qsizetype(line.size());
    while (from < size) {
        const auto* bar =
            static_cast<const char*>(std::memchr(data + from, '|', size_t(size - from)));
        if (!bar) return -1;
        const qsizetype at = (bar - data) - 3;
        if (at >= from && at + CellSeparatorBytes <= size &&
            std::memcmp(data + at, CellSeparatorUtf8, CellSeparatorBytes) == 0)
            return at;
        from = (bar - data) + 1;
    }
    return -1;
}

// The largest byte and whether a "}" occurs: one pass the compiler vectorises.
struct ByteScan {
    unsigned char Top;
    bool Brace;
};
ByteScan ScanBytes(std::string_view bytes) {
    unsigned char top = 0;
    unsigned char brace = 0;
    for (char c : bytes) {
        top = std::max(top, static_cast<unsigned char>(c));
        brace |= static_cast<unsigned char>(c == '}');
    }
    return {top, brace != 0};
}

} // namespace

bool GridLineCutter::Cut(std::string_view bytes, LineRef& line, BadStyledCell& bad) {
    // A line that is valid UTF-8 as a whole has valid cells (the separator is whole characters).
    // Otherwise each cell is checked as it is cut; a line with a bad cell is decoded with
    // replacement characters, re-encoded and cut again.
    const ByteScan scan = ScanBytes(bytes);
    const bool valid = scan.Top < 0x80 || IsValidUtf8(bytes.data(), qsizetype(bytes.size()));
    Result r = CutValid(bytes, !valid, line, bad);
    if (r == Result::NotUtf8) {
        Repaired = QString::fromUtf8(bytes.data(), qsizetype(bytes.size())).toUtf8();
        r = CutValid({Repaired.constData(), size_t(Repaired.size())}, false, line, bad);
    }
    return r != Result::BadStyle;
}

GridLineCutter::Result GridLineCutter::CutValid(std::string_view bytes, bool checkCells,
                                                LineRef& line, BadStyledCell& bad) {
    Texts.clear();
    Ids.clear();
    bool styled = false;
    const bool anyBrace = std::memchr(bytes.data(), '}', bytes.size()) != nullptr;
    qsizetype at = 0;
    // Each cell is the text before the next separator; without one, it and every cell after it
    // are empty, so only the cells present cost anything.
    for (int x = 0; x < Columns; ++x) {
        const qsizetype sep = FindSeparator(bytes, at);
        if (sep < 0) break;
        const std::string_view cell = bytes.substr(size_t(at), size_t(sep - at));
        const ByteScan scan = checkCells || anyBrace ? ScanBytes(cell) : ByteScan{0, false};
        if (checkCells && scan.Top >= 0x80 && !IsValidUtf8(cell.data(), qsizetype(cell.size())))
            return Result::NotUtf8;
        QUtf8StringView text(cell.data(), qsizetype(cell.size()));
        StyleId id = EmptyStyleId;
        // SetCell reads a style code when the marker and a "}" both occur.
        if (scan.Brace && cell.find("{$STR-ITM:") != std::string_view::npos) {
            if (!StyledCell(cell, text, id, bad)) {
                bad.Column = x;
                bad.Before.clear();
                bad.BeforeIds = Ids;
                for (const QUtf8StringView& t : Texts)
                    bad.Before.push_back(t.toString());
                bad.Rest = QString::fromUtf8(bytes.data() + at, qsizetype(bytes.size()) - at);
                return Result::BadStyle;
            }
            styled = styled || id != EmptyStyleId;
        }
        Texts.push_back(text);
        Ids.push_back(id);
        at = sep + CellSeparatorBytes;
    }
    line = LineRef::FromUtf8Cells(Texts.data(), styled ? Ids.data() : nullptr, int(Texts.size()));
    return Result::Done;
}

bool GridLineCutter::StyledCell(std::string_view cell, QUtf8StringView& text, StyleId& id,
                                BadStyledCell& bad) {
    // The text is everything after the first "}"; the style comes from the code before it.
    const size_t brace = cell.find('}');
    text = QUtf8StringView(cell.data() + brace + 1, qsizetype(cell.size() - brace - 1));
    std::string code(cell.substr(0, brace + 1));
    if (const auto it = Codes.find(code); it != Codes.end()) {
        id = it->second;
        return true;
    }
    QString read;
    TCellStyling style;
    try {
        SplitCellString(QString::fromUtf8(cell.data(), qsizetype(cell.size())), read, style);
    } catch (const EConvertError&) {
        bad.Text = read;
        bad.Style = style;
        return false;
    }
    id = Styles.Intern(style);
    if (Codes.size() >= MaxCachedCodes) Codes.clear();
    Codes.emplace(std::move(code), id);
    return true;
}

} // namespace tabrino
