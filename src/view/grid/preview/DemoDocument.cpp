/*
 * Fills the engine's current document in place with an 8-column, 300-line sample built for the
 * preview. It writes the column titles, then per-line generated text, numbers and formulas, then
 * layers styles on top: a bold coloured header row, alignment for two number columns, a few
 * single-cell font styles, coloured status cells, borders and favourite lines. Everything goes
 * straight into the cell store reached through Mgr::Doc(). The array limits are refreshed right
 * after the size is set, before any cell is written.
 */
#include "DemoDocument.h"

#include "engine/grid/Mgr.h"

namespace tabrino {

void BuildDemoDocument() {
    Document& d = Mgr::Doc();
    // X is the column count and Y the line count; the loops below index titles by X and lines by
    // Y.
    d.ArraySize = {8, 300};
    Mgr::SetArrayLimits();
    const char* titles[] = {"Name", "Team", "Score", "Bonus", "Total", "Updated", "Notes", "Status"};
    for (int x = 0; x < 8; ++x) d.ColumnTitles[x] = QString::fromLatin1(titles[x]);
    const char* names[] = {"Ada", "Brendan", "Chiara", "Dmitri", "Eun-ji", "Farah", "Gustav",
                           "Hiroshi", "Ines", "Jonas", "Kaito", "Lucía"};
    const char* teams[] = {"North", "South", "East", "West"};
    for (int y = 0; y < d.ArraySize.Y; ++y) {
        const QString n = QString::fromUtf8(names[y % 12]);
        d.Cells.SetText(y, 0, y < 12 ? n : n + QString::number(y));
        d.Cells.SetText(y, 1, QString::fromLatin1(teams[y % 4]));
        d.Cells.SetText(y, 2, QString::number((y * 37) % 100));
        d.Cells.SetText(y, 3, QString::number((y * 13) % 20));
        d.Cells.SetText(y, 4, QStringLiteral("=eq([2,%1]+[3,%1])").arg(y));
        if (y % 5 == 0) d.Cells.SetText(y, 6, QStringLiteral("=cell(0, %1)").arg(y));
    }
    d.Cells.SetText(1, 5, QStringLiteral("=time"));
    d.Cells.SetText(2, 5, QStringLiteral("=date"));
    d.Cells.SetText(3, 6, QStringLiteral("a long note that runs past the edge of its cell"));

    TCellStyling bold;
    bold.enb_fontbold = true;
    bold.enb_cellcolor = true;
    bold.customcellcolor = 0xF0D9B5; // light blue
    for (int x = 0; x < 8; ++x) d.Cells.SetStyle(0, x, bold);

    TCellStyling right;
    right.enb_fontalign = true;
    right.customfontalign = 3;
    // Copied from right so that the alignment flag stays enabled and only the alignment value
    // differs.
    TCellStyling centre = right;
    centre.customfontalign = 2;
    for (int y = 1; y < d.ArraySize.Y; ++y) {
        d.Cells.SetStyle(y, 2, right);
        d.Cells.SetStyle(y, 3, centre);
    }
    TCellStyling italic;
    italic.enb_fontitalic = true;
    italic.enb_fontcolor = true;
    italic.customfontcolor = 0x404040;
    d.Cells.SetStyle(3, 6, italic);
    TCellStyling under;
    under.enb_fontuline = true;
    under.enb_fontcolor = true;
    under.customfontcolor = 0xC00000;
    d.Cells.SetStyle(4, 0, under);
    TCellStyling strike;
    strike.enb_fontustrike = true;
    d.Cells.SetStyle(5, 0, strike);
    TCellStyling mono;
    mono.enb_fontnm = true;
    mono.customfontnm = QStringLiteral("DejaVu Sans Mono");
    mono.enb_cellcolor = true;
    mono.customcellcolor = 0xCCF2FF; // light yellow
    d.Cells.SetStyle(6, 1, mono);
    // Replaces the team text that the first loop wrote into this cell.
    d.Cells.SetText(6, 1, QStringLiteral("mono"));
    TCellStyling status;
    status.enb_cellcolor = true;
    status.enb_fontcolor = true;
    status.customfontcolor = 0xFFFFFF;
    for (int y = 1; y < 12; ++y) {
        status.customcellcolor = y % 3 == 0 ? 0x3C14DC : 0x50AF4C; // red or green
        d.Cells.SetStyle(y, 7, status);
        d.Cells.SetText(y, 7, y % 3 == 0 ? QStringLiteral("late") : QStringLiteral("ok"));
    }
    const struct { int x, y, kind, thick; TColor color; } borders[] = {
        {1, 2, 0, 1, 0x0000C0}, {2, 2, 1, 2, 0x008000}, {3, 2, 3, 1, 0x800000},
        {4, 2, 4, 1, 0x808000}, {6, 2, 5, 1, 0x800080}, {7, 3, 0, 4, 0x0080FF}};
    for (const auto& b : borders) {
        TCellStyling s = d.Cells.Style(b.y, b.x);
        s.enb_cellborder = true;
        s.customcellborder = b.kind;
        s.customcellborderthick = b.thick;
        s.customcellbordercolor = b.color;
        d.Cells.SetStyle(b.y, b.x, s);
    }
    d.FavoriteLines[2] = true;
    d.FavoriteLines[5] = true;
    d.GridSettings.Sheet.EnableNumberBoxLines = true;
    d.GridSettings.Font.InfoTextBold = true;
}

} // namespace tabrino
