#pragma once
// Short texts of simple scripts drawn from per-font tables of glyphs and advances instead of
// through the text shaper. A grid page shows hundreds of texts it has never shown before; shaping
// each one costs more than drawing it, while for most of them shaping only maps each character to
// its glyph and adds up the advances.
//
// A text takes this path only when the tables prove the shaper would give the same glyphs at the
// same places: every character comes from a set of scripts without shaping (Latin, Greek,
// Cyrillic, common punctuation and symbols; no combining marks, controls or bidi marks), the
// font has its own glyph for it (no fallback font), shaping it beside every other character seen
// so far in this font gives that glyph at that advance (no single substitution), and no two
// neighbouring characters form a pair the shaper joins or moves (ligatures such as "fi").
// Everything else goes to the shaper. Kerning is not applied on either path: callers turn it off
// in the font (QFont::setKerning(false)); a font with kerning on is refused, and so is a font with
// underline, strike-out or overline, or one sized in points rather than pixels.
//
// Rules that only fire on three or more characters without a two-character start are not
// detected; fonts with such contextual alternates draw them unjoined here.
#include <QFont>
#include <QPointF>
#include <QRawFont>
#include <QSet>
#include <QStringView>

#include <array>
#include <unordered_map>
#include <vector>

class QImage;
class QPainter;
class QRect;

namespace tabrino {

// A text laid out from the tables: its glyphs, their pen positions from the start of the
// baseline, and its advance width.
struct TGlyphLine {
    std::vector<quint32> Glyphs;
    std::vector<QPointF> Positions;
    qreal Width = 0;
};

class TGlyphFace {
public:
    explicit TGlyphFace(const QFont& font);

    bool IsValid() const { return Valid; }
    // Lays `text` out, or returns false when the shaper must lay it out (`line` is then
    // unspecified).
    bool Layout(QStringView text, TGlyphLine& line);
    // Draws the first `count` glyphs of `line` with the start of the baseline at `origin`, in the
    // painter's pen, inside `clip` when it is not null.
    // The painter must have no clip of its own. On a 32-bit image under an integer scale the
    // glyphs are blended from coverage masks kept here (Qt's own masks, blended by Qt's formula;
    // proved pixel for pixel against Qt's drawing once per scale); elsewhere Qt draws them.
    void Draw(QPainter& painter, QPointF origin, const TGlyphLine& line, int count,
              const QRect* clip = nullptr);
    // True when Draw on this painter blends the masks itself (else Qt draws the glyph run).
    bool BlendsOnItsOwn(QPainter& painter) { return BlitScale(painter) != 0; }
    // How many leading glyphs can put ink left of `right` (measured from the start of the line).
    int CountBefore(const TGlyphLine& line, qreal right) const;
    // How far ink may reach beyond the advance box, left and right (0 or more).
    qreal LeftOverhang() const { return LeftInk; }
    qreal RightOverhang() const { return RightInk; }

private:
    enum class State : quint8 { Unknown, Simple, PairStart, Refused };
    struct Entry {
        quint32 Glyph = 0;
        qreal Advance = 0;
        State Kind = State::Unknown;
    };
    const Entry& Learn(char16_t c);
    // The entry of `c` (below TableSize), learnt on first use.
    const Entry& EntryFor(char16_t c) {
        const Entry& e = Table[c];
        return e.Kind == State::Unknown ? Learn(c) : e;
    }
    bool ShapesAsTables(const QString& probe) const;

    // A glyph's coverage at one sub-pixel phase and scale, placed from the pen position.
    struct TMask {
        int Left = 0, Top = 0, Width = 0, Height = 0;
        std::vector<uchar> Bits;
    };
    int BlitScale(QPainter& painter);
    bool Prove(int scale);
    TMask RenderMask(quint32 glyph, int phase, int scale) const;
    void LearnPhases(int scale);
    const TMask& MaskFor(quint32 glyph, int phase, int scale);
    void Blit(QImage& image, int scale, QPoint offset, QPointF origin, const TGlyphLine& line,
              int count, const QRect* clip, quint32 color);
    void QtDraw(QPainter& painter, QPointF origin, const TGlyphLine& line, int count) const;

    QFont Font;
    QRawFont Raw;
    bool Valid = false;
    qreal LeftInk = 0, RightInk = 0;
    std::vector<Entry> Table;    // by UTF-16 code unit, below TableSize
    std::vector<char16_t> Known; // characters proved simple, in the order they were learnt
    QSet<quint32> JoinedPairs;   // (first << 16) | second of pairs the shaper joins or moves
    std::unordered_map<quint64, TMask> Masks;       // by scale, glyph and phase
    std::array<quint8, 5> Proof{};                  // by scale 1..4: 0 not yet, 1 proved, 2 refused
    std::array<std::array<quint8, 64>, 5> Phases{}; // by scale: the phase whose mask serves
};

// The face of `font` from a cache kept by the user-interface thread for the whole session; null
// when the font has no usable tables, kerning, decoration lines or no pixel size, or the path is
// switched off.
TGlyphFace* GlyphFaceFor(const QFont& font);

// Switches the path on or off (on by default); comparisons in tests and benchmarks use it.
void SetGlyphTextEnabled(bool enabled);

} // namespace tabrino
