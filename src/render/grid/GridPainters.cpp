/*
 * Paints the table onto a QPainter: the cell backgrounds, the fills, selection and borders, the
 * grid lines and the cell texts. It also paints the line-number bar, the title box, the hover
 * highlights, the thick line marks and a full-surface message. Each painter builds a TGridGeometry
 * from the surface size, the sheet's column and row counts and the view's scroll fraction, so
 * their edges agree. ClearGrid and WriteToGrid skip cells that are not dirty unless
 * OverrideDirtyStatus is set. WriteToGrid clears the dirty marks when it ends, so in one redraw
 * ClearGrid has to run before it. Texts are drawn from glyph tables, from a cache of laid-out
 * texts, or directly.
 */
#include "render/grid/GridPainters.h"

#include "base/ColorRoutines.h"
#include "engine/grid/Mgr.h"
#include "render/colors/QtColors.h"
#include "render/grid/GridGeometry.h"
#include "render/grid/PictureBackground.h"
#include "render/text/GlyphText.h"

#include <QCache>
#include <QScopeGuard>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QStaticText>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tabrino {

namespace {

// Fills [left, right) x [top, bottom), the way rectangles are given here.
void FillSpan(QPainter& p, int left, int top, int right, int bottom, const QColor& color) {
    // Empty or inverted spans draw nothing, so callers need no checks for cells narrower than
    // their lines.
    if (right > left && bottom > top) p.fillRect(QRect(left, top, right - left, bottom - top), color);
}

// A one-pixel horizontal or vertical line from (x1, y1) up to but excluding (x2, y2).
void Line(QPainter& p, int x1, int y1, int x2, int y2, const QColor& color) {
    // Only axis-aligned lines are drawn: when y1 differs from y2 the line is vertical at x1, and
    // x2 is not used.
    if (y1 == y2)
        FillSpan(p, std::min(x1, x2), y1, std::max(x1, x2), y1 + 1, color);
    else
        FillSpan(p, x1, std::min(y1, y2), x1 + 1, std::max(y1, y2), color);
}

// A colour of a cell's own style as the page shows it: its grey in grayscale printing.
TColor StyleColor(TColor color, const TGridPaintContext& context) {
    // Only grayscale pages change colours; a system colour is resolved first, so its current value
    // is the one turned grey with qGray.
    if (!context.Grayscale) return color;
    const TColor c = ResolveKitColor(color);
    const int grey = qGray(RedOf(c), GreenOf(c), BlueOf(c));
    return RgbColor(grey, grey, grey);
}

// The last row the table draws: on a page only the rows that fit whole.
int LastRow(const TGridSettings& Grid, const TGridPaintContext& context) {
    const int last = LastRowDrawn(Grid.Sheet.Lines, Mgr::View().CurrentMinLine,
                                  Mgr::Doc().ArraySize.Y);
    // LastRowDrawn may return Lines, which is the partly visible row; a page keeps at most row
    // Lines - 1.
    return context.WholeRows ? std::min(last, Grid.Sheet.Lines - 1) : last;
}

TGridGeometry GeometryOf(QSize size, const TGridSettings& Grid) {
    return TGridGeometry(size.width(), size.height(), Grid.Sheet.Colons, Grid.Sheet.Lines,
                         Mgr::View().ScrollFraction);
}

Qt::PenStyle BorderPenStyle(int kind) {
    switch (kind) {
    // Border kinds 3, 4 and 5 are dashed, dotted and dash-dotted; every other kind draws solid.
    case 3: return Qt::DashLine;
    case 4: return Qt::DotLine;
    case 5: return Qt::DashDotLine;
    default: return Qt::SolidLine;
    }
}

int PixelsOfPoints(int points) {
    // Adding 36, half of 72, rounds to the nearest pixel: 10 points give (960 + 36) / 72 = 13
    // pixels.
    return (points * 96 + 36) / 72; // points at 96 dots per inch, rounded
}

// Saves the painter's state and restores it however the scope ends (a runaway logic code
// leaves the painting by an exception).
class SavedState {
public:
    explicit SavedState(QPainter& p) : P(p) { P.save(); }
    ~SavedState() { P.restore(); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    QPainter& P;
};

// The text a cell shows: its logic codes evaluated (or the stored text with True Values on).
QString ShownText(const QString& stored, int x, int y) {
    // An empty text skips the parse.
    if (stored.isEmpty()) return stored;
    try {
        return Mgr::ParseItemCode(stored, {x, y}, 0);
    } catch (const ESilentAbort&) {
        throw;
    } catch (const std::exception&) {
        return stored; // a system text that cannot be read: the cell shows what was typed
    }
}

} // namespace

QFont GridFont(const QString& name, int points) {
    QFont font;
    // The named family is tried first, then two common families for systems that lack it.
    font.setFamilies({name, QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    // A size of 0 from GetFontSizing on a very small surface becomes 1 pixel.
    font.setPixelSize(std::max(1, PixelsOfPoints(points)));
    // Tabular texts are set without kerning: a value's width does not depend on its neighbouring
    // letters, and simple texts can be drawn from glyph tables (see GlyphText.h).
    font.setKerning(false);
    return font;
}

TColor SelectionFill(TColor cellHigh, TColor cellColor, int hoverOpacity) {
    // System colours as the active style shows them, as everywhere else in the grid.
    const TColor high = ResolveKitColor(cellHigh);
    // When ColorBrightness gives 75 or less the light changes by +40, else by -40. The result is
    // blended with the cell colour, with the hover opacity as a percentage: opacity 128 gives
    // RoundEven(50.2) = 50.
    const TColor shifted = ChangeColorLight(high, ColorBrightness(high, 255) <= 75 ? 40 : -40);
    return BlendColors(shifted, ResolveKitColor(cellColor),
                       RoundEven(hoverOpacity / 255.0 * 100));
}

void ClearGrid(QPainter& pbbox, QSize size, const TGridSettings& Grid,
               const TGridPaintContext& context) {
    const TGridGeometry g = GeometryOf(size, Grid);
    // Nothing is drawn on a surface without width or height, or with no columns or rows.
    if (g.IsEmpty()) return;
    Document& doc = Mgr::Doc();
    ViewState& view = Mgr::View();
    const TSheetSettings& sheet = Grid.Sheet;
    const TColor background = Grid.Colors.BackGround;

    const QImage* picture = nullptr;
    if (doc.PictureEnabled && context.Picture) {
        // The picture is requested for this size and device pixel ratio; a null image means no
        // picture, and the cells are filled with colour instead.
        const QImage& cache = context.Picture->CacheFor(size, pbbox.device()->devicePixelRatioF());
        if (!cache.isNull()) picture = &cache;
    }

    // An anchor X of -1 means there is no selection.
    const bool selection = view.SelectionAnchor.X != -1 && Grid.AllowDrawSelection;
    const TRect sel = Mgr::PointToValidRect(view.SelectionAnchor, view.SelectionEnd);
    const int last = LastRow(Grid, context);
    // Cell rectangles are in device-independent pixels, so the source rectangle in the picture is
    // scaled by its ratio: a cell at x 100 reads from x 200 at ratio 2.
    const qreal dpr = picture ? picture->devicePixelRatio() : 1;
    // Columns past the array's width use this empty style.
    const TCellStyling& empty = doc.Cells.Styling().Get(EmptyStyleId);
    // Row by row: neighbouring cells lie side by side in the buffer.
    for (int j = 0; j <= last; ++j) {
        const int line = view.CurrentMinLine + j;
        const LineRef& stored = doc.Cells.Line(line);
        for (int i = 0; i < sheet.Colons; ++i) {
            // The dirty marks are kept by visible row j, not by document line.
            if (!Grid.OverrideDirtyStatus && !view.IsDirty(i, j)) continue;
            const bool inArray = i < doc.ArraySize.X;
            const TCellStyling& style = inArray ? doc.Cells.Styling().Get(stored.Style(i)) : empty;
            const bool formatted = !view.DisableFormatting && inArray;

            TColor fill = background;
            bool filled = false;
            // A selected cell blends the selection colour over its own cell colour, or over the
            // background when it has none; this happens even with formatting off, as long as the
            // cell lies in the array.
            if (selection && sel.Left <= i && i <= sel.Right && sel.Top <= line &&
                line <= sel.Bottom) {
                const TColor own = inArray && style.enb_cellcolor
                                       ? StyleColor(style.customcellcolor, context)
                                       : background;
                fill = SelectionFill(Grid.Colors.CellHigh, own, doc.HoverOpacity);
                filled = true;
            } else if (formatted && style.enb_cellcolor) {
                fill = StyleColor(style.customcellcolor, context);
                filled = true;
            }

            // With grid lines on, a cell starts one pixel right of and below the line at its edge,
            // so the fill leaves the line's pixels alone.
            const int left = g.ColumnEdge(i) + (sheet.EnableVertLines ? 1 : 0);
            const int top = g.RowEdge(j) + (sheet.EnableHorizLines ? 1 : 0);
            const int right = g.ColumnEdge(i + 1);
            const int bottom = g.RowEdge(j + 1);
            if (picture && right > left && bottom > top) {
                const QRect target(left, top, right - left, bottom - top);
                pbbox.drawImage(QRectF(target), *picture,
                                QRectF(target.x() * dpr, target.y() * dpr, target.width() * dpr,
                                       target.height() * dpr));
            }
            // Without a picture every cell gets the background or its fill; with a picture, only
            // filled cells are painted, covering the picture there.
            if (!picture || filled) FillSpan(pbbox, left, top, right, bottom, ToQColor(fill));

            if (formatted && style.enb_cellborder) {
                const int t = style.customcellborderthick;
                // k moves a kind-1 border one pixel further in, and h is half the thickness
                // rounded to even: thickness 3 gives h = 2, so the left side sits 2 + k + 2 pixels
                // inside the column edge.
                const int k = style.customcellborder == 1 ? 1 : 0;
                const int h = RoundEven(t / 2.0);
                const int bl = g.ColumnEdge(i) + 2 + k + h;
                // The top and right sides are truncated from the unrounded row height and column
                // width, rather than taken from RowEdge and ColumnEdge.
                const int bt = static_cast<int>(g.RowHeight() * j + g.Offset() + 2 + k + h);
                const int br = static_cast<int>(g.ColumnWidth() * (i + 1) - k - h);
                const int bb = g.RowEdge(j + 1) - k - h;
                QPen pen(ToQColor(StyleColor(style.customcellbordercolor, context)),
                         std::max(1, t), BorderPenStyle(style.customcellborder), Qt::SquareCap,
                         Qt::MiterJoin);
                // The pen and brush are changed inside save and restore, so they do not carry over
                // into the next cell or into later painters.
                pbbox.save();
                pbbox.setPen(pen);
                pbbox.setBrush(Qt::NoBrush);
                // The outline's pixels run from left/top to right - 1/bottom - 1.
                pbbox.drawRect(QRectF(bl + 0.5, bt + 0.5, br - bl - 1, bb - bt - 1));
                pbbox.restore();
            }
        }
    }
    // The pixel row above the first cells, which no cell covers.
    FillSpan(pbbox, 0, 0, g.Width(), 1, ToQColor(background));
}

void ReDrawGrid(QPainter& pbbox, QSize size, const TGridSettings& Grid) {
    const TGridGeometry g = GeometryOf(size, Grid);
    if (g.IsEmpty()) return;
    const QColor color = ToQColor(Grid.Colors.Lines);
    // Vertical lines are drawn at every column edge, both outer edges included. Horizontal lines
    // start at row 1, so the top edge gets none, and they move with the scroll offset.
    if (Grid.Sheet.EnableVertLines)
        for (int c = 0; c <= g.Columns(); ++c) Line(pbbox, g.ColumnEdge(c), 0, g.ColumnEdge(c), g.Height(), color);
    if (Grid.Sheet.EnableHorizLines)
        for (int r = 1; r <= g.Lines(); ++r) Line(pbbox, 0, g.RowEdge(r), g.Width(), g.RowEdge(r), color);
}

namespace {

// A font of one table redraw with what placing its texts needs: a page uses a few fonts, and
// metrics are costly to make.
struct TFontEntry {
    QFont Font;
    // Ascent places the baseline, and Height centres the text vertically in its cell; both are
    // read once when the entry is made.
    int Ascent = 0, Height = 0;
    // Kept for measuring the advance of centred and right-aligned texts on the direct path.
    QFontMetrics Metrics;
    QString Key;                  // names the font in the cache of laid-out texts; empty: not
                                  // cached (laid-out texts end their lines a pixel off)
    TGlyphFace* Face = nullptr;   // draws simple texts without shaping; null: always shaped
};

// How the cells of one style show their texts.
struct TCellLook {
    // Points into the deque of fonts owned by LookSet, and stays valid while the set lives.
    const TFontEntry* Font = nullptr;
    int Align = 1; // 1 left, 2 centre, 3 right
    QColor Color;
};

// The looks of the styles met in one redraw, by style id, with their fonts.
class LookSet {
public:
    LookSet(const QFont& plain, const QColor& text, const QString& fallbackFamily, bool formatted,
            const TGridPaintContext& context)
        : Plain(plain), Text(text), Fallback(fallbackFamily), Formatted(formatted),
          Context(context) {}

    const TCellLook& For(StyleId id, const TCellStyling& style) {
        // With formatting off, or for a style with nothing set, every cell shares the look stored
        // under EmptyStyleId.
        if (!Formatted || style.IsEmptyStyle()) id = EmptyStyleId;
        if (const auto it = Looks.find(id); it != Looks.end()) return it->second;
        // The defaults are no font yet, left alignment and the table's text colour.
        TCellLook look{nullptr, 1, Text};
        QFont font = Plain;
        if (id != EmptyStyleId) {
            if (style.enb_fontnm)
                font.setFamilies({style.customfontnm, Fallback, QStringLiteral("DejaVu Sans")});
            font.setBold(style.enb_fontbold);
            font.setItalic(style.enb_fontitalic);
            font.setUnderline(style.enb_fontuline);
            font.setStrikeOut(style.enb_fontustrike);
            // Only 2 and 3 change the alignment; any other stored value keeps the text
            // left-aligned.
            if (style.enb_fontalign && (style.customfontalign == 2 || style.customfontalign == 3))
                look.Align = style.customfontalign;
            if (style.enb_fontcolor)
                look.Color = ToQColor(StyleColor(style.customfontcolor, Context));
        }
        // Fonts are shared through FontFor, so styles that differ only in colour or alignment
        // reuse one entry and its metrics.
        look.Font = &FontFor(font);
        return Looks.emplace(id, look).first->second;
    }

private:
    const TFontEntry& FontFor(const QFont& font) {
        // A linear search by QFont equality, which is cheap for the few fonts of one redraw.
        for (const auto& f : Fonts)
            if (f.Font == font) return f;
        const QFontMetrics metrics(font);
        const bool lines = font.underline() || font.strikeOut() || font.overline();
        Fonts.push_back({font, metrics.ascent(), metrics.height(), metrics,
                         lines ? QString() : font.key(), GlyphFaceFor(font)});
        return Fonts.back();
    }

    QFont Plain;
    QColor Text;
    QString Fallback;
    bool Formatted;
    const TGridPaintContext& Context;
    std::deque<TFontEntry> Fonts; // entries keep their place while others are added
    std::unordered_map<StyleId, TCellLook> Looks;
};

// Laid-out texts the glyph tables cannot draw (complex scripts, fallback fonts) of the last
// screens: scrolling redraws the same texts a line or a part of a line further, and a text laid
// out once draws several times faster. A text is laid out for keeping the second time it is
// drawn, so a page seen once costs no more than drawing it directly. Only the user-interface
// thread paints, so one cache serves every table.
class TextCache {
public:
    // The laid-out `text` in `font` when it was drawn before, else null (remembered as seen).
    const QStaticText* For(const QFont& font, const QString& fontKey, const QString& text) {
        // The control character 0x1F joins the font key and the text into one cache key.
        const QString key = fontKey + QChar(0x1F) + text;
        Entry* entry = Texts.object(key);
        if (!entry) {
            // QCache takes ownership of the new entry; at the default cost of one per entry, the
            // oldest entries go once 8192 are held.
            Texts.insert(key, new Entry);
            return nullptr;
        }
        if (!entry->Laid) {
            entry->Laid = std::make_unique<QStaticText>(text);
            entry->Laid->setTextFormat(Qt::PlainText);
            entry->Laid->setPerformanceHint(QStaticText::AggressiveCaching);
            // The layout is prepared for the identity transform and this font, and is reused until
            // QCache drops the entry.
            entry->Laid->prepare(QTransform(), font);
        }
        return entry->Laid.get();
    }

private:
    struct Entry {
        std::unique_ptr<QStaticText> Laid;
    };
    QCache<QString, Entry> Texts{8192};
};

TextCache& CellTexts() {
    // A function-local static, built on first use and shared by every call.
    static TextCache cache;
    return cache;
}

// The painter's clip, set only when it changes: most texts fit their cell and need none.
class CellClip {
public:
    // Clipping starts off, so a clip left by earlier painting cannot cut the texts.
    explicit CellClip(QPainter& p) : P(p) { P.setClipping(false); }
    void Set(const QRect& r) {
        // The call is skipped when the same rectangle is already set.
        if (On && r == Current) return;
        P.setClipRect(r);
        Current = r;
        On = true;
    }
    void Clear() {
        if (!On) return;
        P.setClipping(false);
        On = false;
    }

private:
    QPainter& P;
    QRect Current;
    bool On = false;
};

} // namespace

void WriteToGrid(QPainter& pbbox, QSize size, const TGridSettings& Grid,
                 const TGridPaintContext& context) {
    const TGridGeometry g = GeometryOf(size, Grid);
    if (g.IsEmpty()) return;
    Document& doc = Mgr::Doc();
    ViewState& view = Mgr::View();
    QFont plain = GridFont(Grid.Font.FontName, GetFontSizing(g.Height(), g.Lines()));
    // PreferNoShaping asks Qt to draw without shaping when letter-for-letter output is wanted.
    if (context.LetterForLetter) plain.setStyleStrategy(QFont::PreferNoShaping);
    LookSet looks(plain,
                  ToQColor(Grid.Colors.Text), Grid.Font.FontName, !view.DisableFormatting,
                  context);
    const int last = LastRow(Grid, context);
    // Only columns that exist in both the sheet and the array can hold texts.
    const int columns = std::min(Grid.Sheet.Colons, doc.ArraySize.X);

    // The painter is restored however the loop ends, also when ShownText passes a silent abort on.
    const SavedState saved(pbbox);
    pbbox.setBackgroundMode(Qt::TransparentMode);
    CellClip clip(pbbox);
    const QFont* currentFont = nullptr;
    QColor currentColor;
    // Printers and other devices lay the text out themselves.
    const bool bitmap = pbbox.device() && pbbox.device()->devType() == QInternal::Image;
    // Only QImage targets count as bitmaps, and glyph drawing also needs a left-to-right layout.
    const bool glyphs = bitmap && pbbox.layoutDirection() != Qt::RightToLeft;
    TGlyphLine line;
    // Painted cells lose their mark, except those showing the clock: they stay marked so the
    // one-second redraw refreshes them.
    std::vector<std::pair<int, int>> liveCells;
    // The guard also runs on an exception, so the dirty marks are always reset; live cells met
    // before the exception keep their marks.
    const auto keepLiveMarks = qScopeGuard([&view, &liveCells] {
        view.DirtyCells.Clear();
        for (const auto& [col, row] : liveCells) view.DirtyCells.Mark(col, row);
    });
    for (int j = 0; j <= last; ++j) {
        const int lineNo = view.CurrentMinLine + j;
        const LineRef& stored = doc.Cells.Line(lineNo);
        // bottom is the last pixel row of the cell, one above the next row edge.
        const int top = g.RowEdge(j), bottom = g.RowEdge(j + 1) - 1;
        for (int i = 0; i < columns; ++i) {
            if (!Grid.OverrideDirtyStatus && !view.IsDirty(i, j)) continue;
            // Empty cells are skipped before parsing, so they are never recorded as live.
            if (stored.TextIsEmpty(i)) continue;
            // LiveCellSeen is reset before each parse and read right after it, so it tells about
            // this cell only.
            view.LiveCellSeen = false;
            QString text = ShownText(stored.Text(i), i, lineNo);
            if (view.LiveCellSeen) liveCells.emplace_back(i, j);
            if (text.isEmpty()) continue;

            // Five pixels of padding on each side: a column from x 0 to 100 gives a text box from
            // x 5 to 94, 90 pixels wide.
            const QRect r(QPoint(g.ColumnEdge(i) + 5, top), QPoint(g.ColumnEdge(i + 1) - 5 - 1, bottom));
            if (r.width() <= 0 || r.height() <= 0) continue;
            const StyleId styleId = stored.Style(i);
            const TCellLook& look = looks.For(styleId, doc.Cells.Styling().Get(styleId));
            const TFontEntry& font = *look.Font;
            // The font and pen are set only when they change, compared by the address of the
            // shared entry, because neighbouring cells mostly share a look.
            if (currentFont != &font.Font) {
                pbbox.setFont(font.Font);
                currentFont = &font.Font;
            }
            if (look.Color != currentColor) {
                pbbox.setPen(look.Color);
                currentColor = look.Color;
            }
            // One line: breaks show as blanks.
            if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
                text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            // Placed by the font's metrics (left, centred or right, the width rounded as the
            // font metrics round it; centred vertically).
            const int textTop = r.top() + (r.height() - font.Height) / 2;
            const auto place = [&](int w) {
                return look.Align == 1   ? r.left()
                       : look.Align == 2 ? r.left() + (r.width() - w) / 2
                                         : r.right() + 1 - w;
            };
            // When Layout fails, the text falls through to the cached or direct Qt paths below.
            if (glyphs && font.Face && font.Face->Layout(text, line)) {
                const int x = place(qRound(line.Width));
                // fits checks the text, with its overhangs, against the box. When it does not fit,
                // only the glyphs that CountBefore allows within the right edge are drawn, and r
                // is passed along.
                const bool fits = x - font.Face->LeftOverhang() >= r.left() &&
                                  x + line.Width + font.Face->RightOverhang() <= r.right() + 1 &&
                                  textTop >= r.top() && textTop + font.Height <= r.bottom() + 1;
                // Qt's clip is not used on the glyph path, so any clip left by an earlier cell is
                // turned off.
                clip.Clear();
                const QPointF origin(x, textTop + font.Ascent);
                if (fits)
                    font.Face->Draw(pbbox, origin, line, int(line.Glyphs.size()));
                else
                    font.Face->Draw(pbbox, origin, line,
                                    font.Face->CountBefore(line, r.right() + 1 - x), &r);
                continue;
            }
            // The Qt paths rely on the painter's clip to keep the text inside its cell.
            clip.Set(r);
            // Only bitmap targets with undecorated fonts use the cache; printers and decorated
            // fonts draw directly.
            const bool cached = bitmap && !font.Key.isEmpty();
            const QStaticText* laid = cached ? CellTexts().For(font.Font, font.Key, text) : nullptr;
            if (laid) {
                // drawStaticText places the text by its top-left corner, so textTop is used
                // without the ascent, unlike the baseline point given to drawText below.
                pbbox.drawStaticText(QPoint(place(qRound(laid->size().width())), textTop), *laid);
            } else {
                const int x =
                    look.Align == 1 ? r.left() : place(font.Metrics.horizontalAdvance(text));
                pbbox.drawText(QPoint(x, textTop + font.Ascent), text);
            }
        }
    }
}

void ClearPB(QPainter& pbbox, QSize size, const TGridSettings& Grid) {
    pbbox.fillRect(QRect(QPoint(0, 0), size), ToQColor(Grid.Colors.BackGround));
}

void DrawStar(QPainter& pbbox, int x, int y, int s, TColor outer, TColor inner) {
    const auto path = [](int px, int py, int size) {
        const QPointF p0(px, py);
        const QPointF p1(px - static_cast<int>(0.809 * size), py + static_cast<int>(0.588 * size));
        const QPointF p2(px - size / 2, py + static_cast<int>(1.539 * size));
        const QPointF p3(px + size / 2, py + static_cast<int>(1.539 * size));
        const QPointF p4(px + static_cast<int>(0.809 * size), py + static_cast<int>(0.588 * size));
        QPainterPath star;
        // The path visits the points in the order p0, p2, p4, p1, p3, so its lines cross; winding
        // fill also fills the middle pentagon.
        star.setFillRule(Qt::WindingFill);
        star.moveTo(p0);
        star.lineTo(p2);
        star.lineTo(p4);
        star.lineTo(p1);
        star.lineTo(p3);
        star.closeSubpath();
        return star;
    };
    pbbox.save();
    pbbox.setRenderHint(QPainter::Antialiasing);
    pbbox.fillPath(path(x, y, s), ToQColor(outer));
    // The inner star is two pixels smaller and one pixel lower, which leaves a rim in the outer
    // colour.
    pbbox.fillPath(path(x, y + 1, s - 2), ToQColor(inner));
    pbbox.restore();
}

void DrawNrList(QPainter& pbbox, QSize size, const TGridSettings& Grid,
                const TGridPaintContext& context) {
    if (!context.NumberPane) return;
    // A single column: only the row edges are needed for the bar.
    const TGridGeometry g(size.width(), size.height(), 1, Grid.Sheet.Lines,
                          Mgr::View().ScrollFraction);
    if (g.IsEmpty()) return;
    const Document& doc = Mgr::Doc();
    const ViewState& view = Mgr::View();
    const int cw = size.width();
    const QColor lines = ToQColor(Grid.Colors.Lines);
    pbbox.save();
    pbbox.setFont(GridFont(Grid.Font.FontName, GetFontSizing(size.height(), g.Lines())));
    pbbox.setPen(ToQColor(Grid.Colors.Text));
    const int last = LastRowDrawn(g.Lines(), view.CurrentMinLine, doc.ArraySize.Y);
    for (int j = 0; j <= last; ++j) {
        // A vpos of -1 highlights no row.
        if (view.vpos != -1 && j == view.vpos) {
            // Filled with the highlight and outlined in the line colour; the right edge lies one
            // pixel beyond the bar.
            const int top = g.RowEdge(j), bottom = g.RowEdge(j + 1) + 1;
            FillSpan(pbbox, 0, top, cw + 1, bottom, ToQColor(Grid.Colors.LineHigh));
            Line(pbbox, 0, top, cw + 1, top, lines);
            Line(pbbox, 0, bottom - 1, cw + 1, bottom - 1, lines);
            Line(pbbox, 0, top, 0, bottom, lines);
        }
        // The box is 5 pixels in from the sides and moved 5 pixels down. The number is centred
        // above the lowest third of the box, and the tip of the star sits a quarter of the box
        // height above its top.
        const QRect r(QPoint(5, g.RowEdge(j) + 5), QPoint(cw - 5 - 1, g.RowEdge(j + 1) + 5 - 1));
        const int h = r.height();
        const int line = view.CurrentMinLine + j;
        // Lines past the end of FavoriteLines get no star.
        if (line < doc.FavoriteLines.size() && doc.FavoriteLines[line])
            DrawStar(pbbox, r.center().x(), r.top() - h / 4, RoundEven(h / 1.4), 0x04BDFB,
                     0x00FFFF);
        QRect text = r;
        text.setBottom(r.bottom() - RoundEven(h / 3.0));
        pbbox.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, QString::number(line));
    }
    if (Grid.Sheet.EnableNumberBoxLines)
        for (int r = 1; r <= g.Lines(); ++r) Line(pbbox, 0, g.RowEdge(r), cw, g.RowEdge(r), lines);
    pbbox.restore();
}

void ClearTopBox(QPainter& pbbox, QSize size, const TGridSettings& Grid) {
    if (Grid.Sheet.EnableTopInfoBox)
        pbbox.fillRect(QRect(QPoint(0, 0), size), ToQColor(Grid.Colors.TopBox));
}

void TopBoxDrawer(QPainter& pbbox, QSize size, const TGridSettings& Grid, int numberBox) {
    // Each of the c + 1 edges starts after the number box: width 500, number box 40 and 4 columns
    // give x = 40, 155, 270, 385 and 500.
    if (!Grid.Sheet.EnableNumberBoxLines || Grid.Sheet.Colons <= 0) return;
    const QColor color = ToQColor(Grid.Colors.Lines);
    const int cw = size.width(), ch = size.height(), c = Grid.Sheet.Colons;
    for (int i = 0; i <= c; ++i) {
        const int x = numberBox + static_cast<int>(double(cw - numberBox) / c * i);
        Line(pbbox, x, 0, x, ch, color);
    }
    // A double line runs along the bottom two pixel rows.
    Line(pbbox, 0, ch - 1, cw, ch - 1, color);
    Line(pbbox, 0, ch - 2, cw, ch - 2, color);
}

void WriteToTopBox(QPainter& pbbox, QSize size, const TGridSettings& Grid, int numberBox,
                   const TGridPaintContext& context) {
    if (!Grid.Sheet.EnableTopInfoBox || Grid.Sheet.Colons <= 0) return;
    const int cw = size.width(), ch = size.height(), c = Grid.Sheet.Colons;
    // The title text height follows the box height: a box 44 high asks for 20 points.
    QFont font = GridFont(Grid.Font.FontName, static_cast<int>(ch / 2.2));
    if (context.LetterForLetter) font.setStyleStrategy(QFont::PreferNoShaping);
    font.setBold(Grid.Font.InfoTextBold);
    pbbox.save();
    pbbox.setFont(font);
    pbbox.setPen(ToQColor(Grid.Colors.InfoText));
    const int b = context.NumberPane ? numberBox : 0;
    if (context.NumberPane)
        pbbox.drawText(QRect(0, 0, b, ch), Qt::AlignCenter | Qt::TextSingleLine,
                       QStringLiteral("#"));
    const Document& doc = Mgr::Doc();
    // Titles show only for the columns that the sheet, the array and the title list all have.
    const int titles = std::min<qsizetype>(std::min(c, doc.ArraySize.X), doc.ColumnTitles.size());
    for (int d = 0; d < titles; ++d) {
        // Each title box lies one pixel inside its column edges, which use the same arithmetic as
        // TopBoxDrawer.
        const QRect r(QPoint(b + static_cast<int>(double(cw - b) / c * d) + 1, 1),
                      QPoint(b + static_cast<int>(double(cw - b) / c * (d + 1)) - 1, ch - 1));
        // The clip keeps a long title from running into the next column.
        pbbox.setClipRect(r);
        pbbox.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, doc.ColumnTitles[d]);
        pbbox.setClipping(false);
    }
    pbbox.restore();
}

void UnderLineGrid(QPainter& pbbox, int vpos, int hpos, QSize size, const TGridSettings& Grid,
                   const TGridPaintContext& context) {
    // vpos may equal Lines, the partly visible row below the whole ones.
    if (!context.ItemHighlighting || vpos < 0 || vpos > Grid.Sheet.Lines) return;
    const TGridGeometry g = GeometryOf(size, Grid);
    if (g.IsEmpty()) return;
    const Document& doc = Mgr::Doc();
    // The opacity is held to 0..255 before it becomes the alpha of each fill.
    const int alpha = std::clamp(doc.HoverOpacity, 0, 255);
    // Rounded up, so each rectangle reaches at least to the next truncated edge.
    const int w = static_cast<int>(std::ceil(g.ColumnWidth()));
    const int h = static_cast<int>(std::ceil(g.RowHeight()));
    for (int i = 0; i < g.Columns(); ++i) {
        TColor color;
        // The hovered cell takes the cell colour when cell hover highlighting is on; the row's
        // other cells take the line colour only with line highlighting.
        if (i == hpos && doc.CellHoverHighlight) color = Grid.Colors.CellHigh;
        else if (doc.LineHighlight) color = Grid.Colors.LineHigh;
        else continue;
        QColor c = ToQColor(color);
        c.setAlpha(alpha);
        pbbox.fillRect(QRect(g.ColumnEdge(i), g.RowEdge(vpos), w, h), c);
    }
}

void BigLineGrid(QPainter& pbbox, QSize size, const TGridSettings& Grid, int line, bool justline) {
    const TGridGeometry g = GeometryOf(size, Grid);
    if (g.IsEmpty()) return;
    const QColor color = ToQColor(Grid.Colors.Lines);
    const int cw = size.width();
    const int y0 = g.RowEdge(line), y1 = g.RowEdge(line + 1);
    // justline draws five pixel rows, from one above the row's top edge to three below it, across
    // the full width starting at x = -1.
    if (justline) {
        for (int d = -1; d <= 3; ++d) Line(pbbox, -1, y0 + d, cw, y0 + d, color);
        return;
    }
    // Otherwise a three-pixel frame is drawn around the row, each side stepping inward from its
    // edge, the right side from x = cw.
    for (int d = 0; d < 3; ++d) {
        Line(pbbox, 0, y0 + d, cw, y0 + d, color);
        Line(pbbox, d, y0, d, y1, color);
        Line(pbbox, cw - d, y0, cw - d, y1, color);
        Line(pbbox, 0, y1 - d, cw, y1 - d, color);
    }
}

void WriteMessage(QPainter& pbbox, QSize size, TColor color, const QString& SegoeIcon,
                  const QString& Line1, const QString& Line2) {
    const int w = size.width(), h = size.height();
    pbbox.save();
    pbbox.fillRect(QRect(QPoint(0, 0), size), ToQColor(color));
    pbbox.setPen(Qt::white);
    // The block is centred on x and starts 100 pixels above the middle.
    const int x = w / 2, y0 = h / 2 - 100;

    QFont icon;
    icon.setFamilies({QStringLiteral("Segoe Fluent Icons"), QStringLiteral("DejaVu Sans")});
    icon.setPixelSize(PixelsOfPoints(22));
    const QFontMetrics im(icon);
    const int iconHeight = im.height();
    // The icon box is twice the icon height wide and centred on x.
    const QRect iconBox(x - iconHeight, y0 + iconHeight / 2, 2 * iconHeight, iconHeight);
    // Only the first code point of the icon text is checked against the font.
    if (!SegoeIcon.isEmpty() && im.inFontUcs4(SegoeIcon.toUcs4().value(0))) {
        pbbox.setFont(icon);
        pbbox.drawText(iconBox, Qt::AlignHCenter | Qt::AlignTop, SegoeIcon);
    } else if (!SegoeIcon.isEmpty()) {
        // No icon font carries the glyph: a warning sign of the same size stands in.
        pbbox.setRenderHint(QPainter::Antialiasing);
        const QRectF s(x - iconHeight / 2.0, iconBox.top(), iconHeight, iconHeight);
        // A triangle with a stroke from 35% to 70% of its height and a dot at 85%.
        QPainterPath sign;
        sign.moveTo(s.center().x(), s.top());
        sign.lineTo(s.right(), s.bottom());
        sign.lineTo(s.left(), s.bottom());
        sign.closeSubpath();
        pbbox.setPen(QPen(Qt::white, 2));
        pbbox.drawPath(sign);
        pbbox.drawLine(QPointF(s.center().x(), s.top() + s.height() * 0.35),
                       QPointF(s.center().x(), s.top() + s.height() * 0.7));
        pbbox.drawPoint(QPointF(s.center().x(), s.top() + s.height() * 0.85));
    }

    QFont light;
    light.setFamilies({QStringLiteral("Segoe UI Light"), QStringLiteral("DejaVu Sans"),
                       QStringLiteral("Liberation Sans")});
    light.setWeight(QFont::Light);
    light.setPixelSize(PixelsOfPoints(14));
    const QFontMetrics lm(light);
    pbbox.setFont(light);
    pbbox.setPen(Qt::white);
    // The first line sits 25 pixels plus half a line height below the icon.
    const int line1Top = y0 + iconHeight + 25 + lm.height() / 2;
    pbbox.drawText(QRect(0, line1Top, w, lm.height()), Qt::AlignHCenter | Qt::AlignTop, Line1);
    // The second text wraps between 50-pixel margins down to the bottom, with each carriage return
    // turned into a line break.
    const QRect wrap(QPoint(50, y0 + iconHeight + lm.height() + 50), QPoint(w - 50 - 1, h - 1));
    QString text = Line2;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    pbbox.drawText(wrap, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
    pbbox.restore();
}

int GetNumberBoxSize(int tableHeight, const TGridSettings& Grid) {
    const QFontMetrics m(GridFont(Grid.Font.FontName, GetFontSizing(tableHeight, Grid.Sheet.Lines)));
    return m.horizontalAdvance(QString::number(Mgr::View().CurrentMinLine + Grid.Sheet.Lines - 1)) +
           15;
}

} // namespace tabrino
