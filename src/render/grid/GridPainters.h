#pragma once
// The grid's painters. Each paints one surface of the given size (device-independent pixels)
// from the current document and view state and a settings record; the screen passes the
// document's own settings, the print path a copy of its own. Nothing here knows the window.
#include "engine/grid/GridSettings.h"

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

class QPainter;

namespace tabrino {

class TPictureBackground;

// What the painters read besides the settings record.
struct TGridPaintContext {
    bool NumberPane = true;       // the number bar and the "#" corner are shown
    bool ItemHighlighting = true; // the hover overlay is drawn
    TPictureBackground* Picture = nullptr; // the table's picture background, when there is one
    bool Grayscale = false; // the colours of the cells' own styles drawn as their greys (pages)
    bool WholeRows = false; // no partly shown row after the whole ones (pages)
    // Texts set letter for letter, without ligatures, where shaping is optional (pages: a PDF's
    // text then reads "flag", not the single glyph of "fl", when searched or copied).
    bool LetterForLetter = false;
};

// The font of cell texts, line numbers and titles: `name` (with installed stand-ins) at a size in
// points at 96 dots per inch.
QFont GridFont(const QString& name, int points);

// Table: backgrounds, selection and borders of the marked cells; the grid lines; the texts of the
// marked cells (their marks are cleared, except cells showing the clock). WriteToGrid passes on
// ESilentAbort when a logic code runs away (the drawing is then stopped).
void ClearGrid(QPainter& pbbox, QSize size, const TGridSettings& Grid,
               const TGridPaintContext& context);
void ReDrawGrid(QPainter& pbbox, QSize size, const TGridSettings& Grid);
void WriteToGrid(QPainter& pbbox, QSize size, const TGridSettings& Grid,
                 const TGridPaintContext& context = {});

// Number bar.
void ClearPB(QPainter& pbbox, QSize size, const TGridSettings& Grid);
void DrawNrList(QPainter& pbbox, QSize size, const TGridSettings& Grid,
                const TGridPaintContext& context);

// Top box. `numberBox` is the number bar's width (0 without the number pane).
void ClearTopBox(QPainter& pbbox, QSize size, const TGridSettings& Grid);
void TopBoxDrawer(QPainter& pbbox, QSize size, const TGridSettings& Grid, int numberBox);
void WriteToTopBox(QPainter& pbbox, QSize size, const TGridSettings& Grid, int numberBox,
                   const TGridPaintContext& context);

// Overlays drawn over the copied table buffer: the hover highlight and the drop indicator of a
// line drag (a bar above row `line`, or with `justline` false a frame around it).
void UnderLineGrid(QPainter& pbbox, int vpos, int hpos, QSize size, const TGridSettings& Grid,
                   const TGridPaintContext& context);
void BigLineGrid(QPainter& pbbox, QSize size, const TGridSettings& Grid, int line, bool justline);

// The stop screen that replaces the table.
void WriteMessage(QPainter& pbbox, QSize size, TColor color, const QString& SegoeIcon,
                  const QString& Line1, const QString& Line2);

// The favourite star with its top point at (x, y) and size s.
void DrawStar(QPainter& pbbox, int x, int y, int s, TColor outer, TColor inner);

// Width of the number bar for a table `tableHeight` high.
int GetNumberBoxSize(int tableHeight, const TGridSettings& Grid);

// The fill of a selected cell: the highlight colour, lightened or darkened by its brightness,
// blended over the cell's own colour at the hover opacity.
TColor SelectionFill(TColor cellHigh, TColor cellColor, int hoverOpacity);

} // namespace tabrino
