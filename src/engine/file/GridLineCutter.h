#pragma once
// Cuts one grid line of a document file into its cells and builds the packed grid line straight
// from the file's UTF-8. Each reading thread has its own cutter; the only state shared between
// them is the grid's style table, whose Intern is thread-safe.
#include "engine/grid/CellStyling.h"
#include "engine/grid/GridLine.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tabrino {

// A cell whose style code holds an alignment that is no integer: the reading stops there. What
// storing cell after cell would have left: the cells before it, and its text with the style read
// so far.
struct BadStyledCell {
    int Column = -1;
    std::vector<QString> Before;     // texts of the cells before it
    std::vector<StyleId> BeforeIds;  // and their styles
    QString Text;
    TCellStyling Style;
    QString Rest; // the line from the bad cell's first byte, for the message
};

class GridLineCutter {
public:
    GridLineCutter(StyleTable& styles, int columns) : Styles(styles), Columns(columns) {}

    // Builds line `bytes` into `line`. False when a cell's style code is bad (`bad` filled).
    bool Cut(std::string_view bytes, LineRef& line, BadStyledCell& bad);
    // The style id and text of a cell that carries a style code; false when the code is bad.
    bool StyledCell(std::string_view cell, QUtf8StringView& text, StyleId& id,
                    BadStyledCell& bad);

private:
    enum class Result { Done, NotUtf8, BadStyle };
    Result CutValid(std::string_view bytes, bool checkCells, LineRef& line, BadStyledCell& bad);
    // Bitmaps of the line's bars, bytes above 0x7F and braces; then the first separator from
    // byte `from` on (-1 when there is none).
    void MarkBytes(std::string_view bytes);
    qsizetype NextSeparator(std::string_view bytes, qsizetype from) const;

    StyleTable& Styles;
    int Columns;
    std::vector<QUtf8StringView> Texts;
    std::vector<StyleId> Ids;
    std::vector<unsigned char> Tops; // the largest byte of each text
    // The style of each style code seen, by the cell's bytes up to its first "}": the style
    // depends on nothing else. Bounded; cleared when full.
    struct CodeHash {
        using is_transparent = void;
        size_t operator()(std::string_view code) const {
            return std::hash<std::string_view>{}(code);
        }
    };
    std::unordered_map<std::string, StyleId, CodeHash, std::equal_to<>> Codes;
    QByteArray Repaired;
    std::vector<quint64> Bars, High, Braces;
};

} // namespace tabrino
