// The block cutter (the reader's fast path) against the one-line cutter it must equal: whatever a
// block holds, every line comes out exactly as GridLineCutter builds it, and a bad style code
// stops both at the same line with the same account of it.
#include "engine/file/GridBlockCutter.h"

#include <gtest/gtest.h>

#include <random>

using namespace tabrino;

namespace {

// A line as stored: its encoding, its cells' texts and styles.
struct Stored {
    bool Utf8 = false;
    QStringList Texts;
    std::vector<StyleId> Ids;
    bool operator==(const Stored&) const = default;
};

Stored Describe(const LineRef& line) {
    Stored s;
    s.Utf8 = line.IsUtf8();
    for (int x = 0; x < line.StoredCells(); ++x) {
        s.Texts.append(line.Text(x));
        s.Ids.push_back(line.Style(x));
    }
    return s;
}

struct Outcome {
    std::vector<Stored> Lines;
    bool HasBad = false;
    int BadColumn = -1;
    QString BadRest;
    bool operator==(const Outcome&) const = default;
};

// The lines of `bytes` split at CR, LF or CR LF (a last line without a line end counts).
std::vector<std::string_view> SplitLines(const QByteArray& bytes) {
    std::vector<std::string_view> lines;
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    const char* start = p;
    while (p < end) {
        if (*p == '\r' || *p == '\n') {
            lines.emplace_back(start, size_t(p - start));
            p += (*p == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;
            start = p;
        } else {
            ++p;
        }
    }
    if (start < end) lines.emplace_back(start, size_t(end - start));
    return lines;
}

Outcome ByLines(const QByteArray& bytes, StyleTable& styles, int columns) {
    GridLineCutter cutter(styles, columns);
    Outcome o;
    BadStyledCell bad;
    for (std::string_view text : SplitLines(bytes)) {
        LineRef line;
        if (!cutter.Cut(text, line, bad)) {
            o.HasBad = true;
            o.BadColumn = bad.Column;
            o.BadRest = bad.Rest;
            break;
        }
        o.Lines.push_back(Describe(line));
    }
    return o;
}

Outcome ByBlock(const QByteArray& bytes, StyleTable& styles, int columns) {
    // The block's padding holds bytes that must not matter.
    QByteArray padded = bytes + QByteArray(GridBlockCutter::Padding, '|');
    GridBlockCutter cutter(styles, columns);
    std::vector<LineRef> lines;
    BadStyledCell bad;
    Outcome o;
    o.HasBad = !cutter.Cut(padded.constData(), size_t(bytes.size()), size_t(-1) / 2, lines, bad);
    if (o.HasBad) {
        o.BadColumn = bad.Column;
        o.BadRest = bad.Rest;
    }
    for (const LineRef& line : lines)
        o.Lines.push_back(Describe(line));
    return o;
}

const char* const Sep = "\xE2\xA0\x80|\xE2\xA0\x80";

TEST(GridBlockCutter, CutsEveryLineAsTheLineCutterDoes) {
    // Each case is one block; the comments say what it is about.
    const std::vector<QByteArray> cases = {
        QByteArray("a") + Sep + "M\xC3\xBCller" + Sep + "\xE6\x9D\xB1" + Sep + "\r\n", // kinds
        QByteArray("caf\xC3\xA9") + Sep + "\xC3\xBF" + Sep + "\n" + "x" + Sep + "\r", // Latin-1
        QByteArray("\xF0\x9F\x98\x80") + Sep + "rest without separator\n", // 4 bytes, tail
        // Separators sharing their U+2800: the second bar does not start a separator.
        QByteArray("\xE2\xA0\x80|\xE2\xA0\x80|\xE2\xA0\x80") + Sep + "\n",
        QByteArray("|\xE2\xA0\x80") + Sep + Sep + Sep + "\n", // bars, empty cells
        QByteArray("a\xE2\xA0\x80|") + "\n" + "\xE2\xA0\x80|\xE2\xA0" + "\n", // cut separators
        QByteArray("bad\xE2\x82") + Sep + "ok" + Sep + "\n",            // invalid, repaired
        QByteArray("ok") + Sep + "tail \xFF\xFE" + "\n",                 // invalid past the cells
        QByteArray("\xC3") + Sep + "\x80" + Sep + "\n",                   // split sequence
        QByteArray("\xED\xA0\x80") + Sep + "\xF4\x90\x80\x80" + Sep + "\xE0\x80\x80" + Sep + "\n",
        QByteArray("{$STR-ITM:FonSty\"bold\"}b") + Sep + "x}y{$STR-ITM:z" + Sep + "{" + Sep + "\n",
        QByteArray("{$STR-ITM:FonNm\"T\xC3\xA4t\"}\xC3\xA9") + Sep + "\r\n", // code with Latin-1
        QByteArray("{$STR-ITM:CellClr\"clRed\"}") + Sep + Sep + "\n",    // styled empty cell
        QByteArray("\n\r\r\n\n") + Sep + "\n",                                // empty lines
        QByteArray("a") + Sep + "b" + Sep + "c" + Sep + "d" + Sep + "e" + Sep + "f" + Sep, // cap
        QByteArray(200, 'x') + Sep + QByteArray(70, 'y') + "\xC3\xA9" + Sep + "\n", // long cells
        QByteArray("x") + Sep + "{$STR-ITM:FonAlg\"?\"}t" + Sep + "after" + Sep + "\nnext\n",
    };
    for (const int columns : {0, 1, 5, 1000}) {
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "case " << i << ", columns " << columns);
            StyleTable styles;
            EXPECT_EQ(ByBlock(cases[i], styles, columns), ByLines(cases[i], styles, columns));
        }
    }
}

TEST(GridBlockCutter, RandomBlocksCutAsTheLineCutterDoes) {
    // Lines put together from pieces that matter to the cutting, at every offset of the words
    // the block is marked in.
    const std::vector<QByteArray> pieces = {
        "a", "plain text of some length", "M\xC3\xBCller", "\xC3\xA9", "\xE6\x9D\xB1\xE4\xBA\xAC",
        "\xF0\x9F\x98\x80", Sep, Sep, Sep, "|", "\xE2\xA0\x80", "\xE2\xA0\x80|", "|\xE2\xA0\x80",
        "\xC3", "\x80", "\xFF", "{", "}", "{$STR-ITM:", "{$STR-ITM:FonSty\"bold\"}",
        "{$STR-ITM:FonClr\"clRed\"CellClr\"$00FF00\"}", "\r", "\n", "\r\n", "\r\n",
        QByteArray(63, 'z'),
    };
    std::mt19937 random(16);
    for (int block = 0; block < 400; ++block) {
        QByteArray bytes;
        const int count = int(random() % 120);
        for (int k = 0; k < count; ++k)
            bytes += pieces[random() % pieces.size()];
        // Now and then a code whose alignment is no number.
        if (random() % 8 == 0) bytes += QByteArray("{$STR-ITM:FonAlg\"x\"}t") + Sep;
        SCOPED_TRACE(block);
        for (const int columns : {3, 1000}) {
            StyleTable styles;
            ASSERT_EQ(ByBlock(bytes, styles, columns), ByLines(bytes, styles, columns));
        }
    }
}

} // namespace
