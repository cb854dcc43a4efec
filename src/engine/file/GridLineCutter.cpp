#include "engine/file/GridLineCutter.h"

#include "engine/file/BitMarks.h"
#include "engine/file/DocumentFile.h"
#include "engine/file/DocumentLines.h"
#include "engine/grid/ColorText.h"
#include "engine/grid/StyleCode.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tabrino {

using namespace docfile;

namespace {

constexpr size_t MaxCachedCodes = 4096;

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

void GridLineCutter::MarkBytes(std::string_view bytes) {
    // One pass over the line, 16 bytes at a time: where the bars of separators, the bytes above
    // 0x7F and the "}" of style codes stand.
    const size_t words = (bytes.size() + 63) / 64;
    Bars.assign(words, 0);
    High.assign(words, 0);
    Braces.assign(words, 0);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i bar = _mm_set1_epi8('|');
    const __m128i brace = _mm_set1_epi8('}');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const auto bars = quint64(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, bar))));
        const auto high = quint64(unsigned(_mm_movemask_epi8(v)));
        const auto braces = quint64(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, brace))));
        const size_t word = i >> 6;
        const int shift = int(i & 63);
        Bars[word] |= bars << shift;
        High[word] |= high << shift;
        Braces[word] |= braces << shift;
    }
#endif
    for (; i < n; ++i) {
        const quint64 bit = quint64(1) << (i & 63);
        if (p[i] == '|') Bars[i >> 6] |= bit;
        if (p[i] >= 0x80) High[i >> 6] |= bit;
        if (p[i] == '}') Braces[i >> 6] |= bit;
    }
}

qsizetype GridLineCutter::NextSeparator(std::string_view bytes, qsizetype from) const {
    const qsizetype size = qsizetype(bytes.size());
    // The separator is U+2800 "|" U+2800: a bar with the three bytes of U+2800 on each side.
    for (qsizetype b = from + 3; b + 4 <= size;) {
        const qsizetype word = b >> 6;
        const quint64 bits = Bars[size_t(word)] & (~quint64(0) << (b & 63));
        if (!bits) {
            b = (word + 1) << 6;
            continue;
        }
        const qsizetype at = (word << 6) + std::countr_zero(bits);
        if (at + 4 > size) return -1;
        if (std::memcmp(bytes.data() + at - 3, CellSeparatorUtf8, CellSeparatorBytes) == 0)
            return at - 3;
        b = at + 1;
    }
    return -1;
}

bool GridLineCutter::Cut(std::string_view bytes, LineRef& line, BadStyledCell& bad) {
    // Cells are checked for valid UTF-8 as they are cut (a plain ASCII cell needs no check); a
    // line with a bad cell is decoded with replacement characters, re-encoded and cut again.
    Result r = CutValid(bytes, true, line, bad);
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
    Tops.clear();
    bool styled = false;
    qsizetype at = 0;
    // Each cell is the text before the next separator; without one, it and every cell after it
    // are empty, so only the cells present cost anything.
    MarkBytes(bytes);
    for (int x = 0; x < Columns; ++x) {
        const qsizetype sep = NextSeparator(bytes, at);
        if (sep < 0) break;
        const std::string_view cell = bytes.substr(size_t(at), size_t(sep - at));
        const bool high = AnyBit(High.data(), size_t(at), size_t(sep));
        ByteScan scan{0, AnyBit(Braces.data(), size_t(at), size_t(sep))};
        if (high) {
            // The largest byte of valid UTF-8 is its largest lead byte.
            const int top = Utf8TopByte(cell.data(), qsizetype(cell.size()));
            if (top < 0) {
                if (checkCells) return Result::NotUtf8;
                scan.Top = ScanBytes(cell).Top;
            } else {
                scan.Top = static_cast<unsigned char>(top);
            }
        }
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
            scan = ScanBytes({text.data(), size_t(text.size())});
        }
        Texts.push_back(text);
        Ids.push_back(id);
        Tops.push_back(scan.Top);
        at = sep + CellSeparatorBytes;
    }
    line = LineRef::FromUtf8Cells(Texts.data(), styled ? Ids.data() : nullptr, int(Texts.size()),
                                  Tops.data());
    return Result::Done;
}

bool GridLineCutter::StyledCell(std::string_view cell, QUtf8StringView& text, StyleId& id,
                                BadStyledCell& bad) {
    // The text is everything after the first "}"; the style comes from the code before it.
    const size_t brace = cell.find('}');
    text = QUtf8StringView(cell.data() + brace + 1, qsizetype(cell.size() - brace - 1));
    const std::string_view code = cell.substr(0, brace + 1);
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
    Codes.emplace(std::string(code), id);
    return true;
}

} // namespace tabrino
