#include "render/text/GlyphText.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tabrino {

namespace {

constexpr char16_t TableSize = 0x2150;
bool Enabled = true;

// Characters of scripts the shaper only maps to glyphs: Latin, Greek and Cyrillic letters,
// digits, punctuation, currency and letter-like symbols. Left out: controls, the soft hyphen (the
// shaper hides it), combining marks (they are placed on their base), the spaces, joiners and
// direction marks of general punctuation, and everything above (right-to-left and complex
// scripts, CJK, which mostly comes from fallback fonts, and surrogates).
bool IsCandidate(char16_t c) {
    if (c < 0x20) return false;
    if (c <= 0x7E) return true;
    if (c < 0xA0 || c == 0xAD) return false;
    if (c < 0x250) return true;
    if (c >= 0x370 && c < 0x530) return c < 0x483 || c > 0x489; // Greek, Cyrillic
    if (c >= 0x1E00 && c < 0x2000) return true;                 // precomposed Latin and Greek
    if ((c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x205E)) return true;
    if (c >= 0x20A0 && c <= 0x20C0) return true;
    return c >= 0x2100 && c < TableSize;
}

} // namespace

TGlyphFace::TGlyphFace(const QFont& font) : Font(font), Raw(QRawFont::fromFont(font)) {
    // Decoration lines are left to the shaper's drawing: a glyph run places them differently
    // under a scale. The masks are rendered and proved at the font's pixel size, which a font
    // sized in points does not state (pixelSize() is -1).
    Valid = Raw.isValid() && font.pixelSize() > 0 && !font.kerning() && !font.underline() &&
            !font.strikeOut() && !font.overline();
    if (!Valid) return;
    Table.resize(TableSize);
    // Ink may pass the advance box by the font's largest bearings; hinting may add a pixel and a
    // slanted face drawn from an upright one leans further right.
    const QFontMetricsF metrics(font);
    LeftInk = std::max<qreal>(0, -metrics.minLeftBearing()) + 1;
    RightInk = std::max<qreal>(0, -metrics.minRightBearing()) + 1;
    if (font.italic()) RightInk += metrics.ascent() / 4;
}

bool TGlyphFace::ShapesAsTables(const QString& probe) const {
    QTextLayout layout(probe, Font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1) return false;
    const QList<quint32> glyphs = runs.front().glyphIndexes();
    const QList<QPointF> positions = runs.front().positions();
    if (glyphs.size() != probe.size() || positions.size() != probe.size()) return false;
    const QPointF start = positions.front();
    qreal x = 0;
    for (qsizetype i = 0; i < probe.size(); ++i) {
        const Entry& e = Table[probe[i].unicode()];
        if (glyphs[i] != e.Glyph || std::abs(positions[i].x() - start.x() - x) > 1.0 / 128 ||
            positions[i].y() != start.y())
            return false;
        x += e.Advance;
    }
    return true;
}

const TGlyphFace::Entry& TGlyphFace::Learn(char16_t c) {
    Entry& e = Table[c];
    e.Kind = State::Refused;
    if (!IsCandidate(c)) return e;
    const QList<quint32> glyph = Raw.glyphIndexesForString(QString(QChar(c)));
    if (glyph.size() != 1 || glyph.front() == 0) return e; // drawn from a fallback font
    e.Glyph = glyph.front();
    e.Advance = Raw.advancesForGlyphIndexes(glyph).value(0).x();

    // Shaped beside itself and every character proved so far: "c k1 c k2 ... c kn c c" holds each
    // pair of c with another character both ways round.
    const QChar q(c);
    QString probe;
    probe.reserve(2 * qsizetype(Known.size()) + 3);
    for (const char16_t k : Known)
        probe.append(q).append(QChar(k));
    probe.append(q).append(q);
    if (ShapesAsTables(probe)) {
        e.Kind = State::Simple;
        Known.push_back(c);
        return e;
    }
    // Something changes: find the pairs. When c alone changes, or no pair explains the change,
    // the shaper keeps c.
    if (!ShapesAsTables(QString(q))) return e;
    bool explained = false;
    const auto join = [&](char16_t first, char16_t second) {
        JoinedPairs.insert((quint32(first) << 16) | second);
        if (first != c)
            Table[first].Kind = State::PairStart;
        else
            e.Kind = State::PairStart;
        explained = true;
    };
    if (!ShapesAsTables(QString(q) + q)) join(c, c);
    for (const char16_t k : Known) {
        if (!ShapesAsTables(QString(q) + QChar(k))) join(c, k);
        if (!ShapesAsTables(QString(QChar(k)) + q)) join(k, c);
    }
    if (!explained) return e;
    if (e.Kind != State::PairStart) e.Kind = State::Simple;
    Known.push_back(c);
    return e;
}

bool TGlyphFace::Layout(QStringView text, TGlyphLine& line) {
    if (!Valid) return false;
    const qsizetype n = text.size();
    line.Glyphs.resize(size_t(n));
    line.Positions.resize(size_t(n));
    qreal x = 0;
    char16_t previous = 0;
    bool pairStart = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= TableSize) return false;
        const Entry* e = &EntryFor(c);
        if (e->Kind == State::Refused) return false;
        if (pairStart && JoinedPairs.contains((quint32(previous) << 16) | c)) return false;
        line.Glyphs[size_t(i)] = e->Glyph;
        line.Positions[size_t(i)] = QPointF(x, 0);
        x += e->Advance;
        previous = c;
        pairStart = e->Kind == State::PairStart;
    }
    line.Width = x;
    return true;
}

int TGlyphFace::CountBefore(const TGlyphLine& line, qreal right) const {
    const auto end = std::lower_bound(line.Positions.begin(), line.Positions.end(), right + LeftInk,
                                      [](const QPointF& p, qreal limit) { return p.x() < limit; });
    return int(end - line.Positions.begin());
}

void TGlyphFace::QtDraw(QPainter& painter, QPointF origin, const TGlyphLine& line,
                        int count) const {
    QGlyphRun run;
    run.setRawFont(Raw);
    run.setRawData(line.Glyphs.data(), line.Positions.data(), count);
    painter.drawGlyphRun(origin, run);
}

void TGlyphFace::Draw(QPainter& painter, QPointF origin, const TGlyphLine& line, int count,
                      const QRect* clip) {
    count = std::min(count, int(line.Glyphs.size()));
    if (count <= 0) return;
    if (const int scale = BlitScale(painter)) {
        const QTransform t = painter.deviceTransform();
        Blit(*static_cast<QImage*>(painter.device()), scale, QPoint(int(t.dx()), int(t.dy())),
             origin, line, count, clip, painter.pen().color().rgba());
        return;
    }
    if (clip) painter.setClipRect(*clip);
    QtDraw(painter, origin, line, count);
    if (clip) painter.setClipping(false);
}

// Blending the coverage masks ourselves is exact only where Qt blends them the plain way: an
// opaque solid pen over a 32-bit image, no clip, opacity or composition of the painter's own, an
// integer scale with whole-pixel translation.
int TGlyphFace::BlitScale(QPainter& painter) {
    QPaintDevice* device = painter.device();
    if (!device || device->devType() != QInternal::Image) return 0;
    // The pixels are written where the painter writes them: a shared image would be copied first.
    const auto* image = static_cast<const QImage*>(device);
    if ((image->format() != QImage::Format_RGB32 &&
         image->format() != QImage::Format_ARGB32_Premultiplied) ||
        !image->isDetached())
        return 0;
    if (painter.hasClipping() || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        !painter.testRenderHint(QPainter::TextAntialiasing))
        return 0;
    const QPen& pen = painter.pen();
    if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern ||
        pen.color().alpha() != 255)
        return 0;
    const QTransform t = painter.deviceTransform();
    const qreal s = t.m11();
    if (t.type() > QTransform::TxScale || t.m22() != s || s < 1 || s > 4 || s != std::floor(s) ||
        t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
        return 0;
    const int scale = int(s);
    if (Proof[size_t(scale)] == 0) {
        LearnPhases(scale);
        Proof[size_t(scale)] = Prove(scale) ? 1 : 2;
    }
    return Proof[size_t(scale)] == 1 ? scale : 0;
}

namespace {

// Qt's per-channel multiplication of a 0..255 value by a coverage, rounded.
inline quint32 ByteMul(quint32 x, quint32 a) {
    quint32 t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

// The colour multiplied by each coverage, for the last colour used.
const quint32* SourceTable(quint32 color) {
    static std::array<quint32, 256> table{};
    static quint32 tableColor = 0;
    static bool filled = false;
    if (!filled || tableColor != color) {
        for (quint32 a = 0; a < 256; ++a)
            table[a] = ByteMul(color, a);
        tableColor = color;
        filled = true;
    }
    return table.data();
}

// dst = color x coverage + dst x (255 - coverage), channel by channel, as Qt blends text.
void BlendRow(quint32* dst, const uchar* cover, int n, const quint32* source) {
    int x = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(0x80);
    for (; x + 4 <= n; x += 4) {
        quint32 c4;
        std::memcpy(&c4, cover + x, 4);
        if (c4 == 0) continue;
        const __m128i inv =
            _mm_sub_epi16(full, _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(c4)), zero));
        const __m128i inv2 = _mm_unpacklo_epi16(inv, inv);
        const __m128i invLo = _mm_unpacklo_epi32(inv2, inv2);
        const __m128i invHi = _mm_unpackhi_epi32(inv2, inv2);
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
        __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), invLo);
        __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), invHi);
        lo = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), half), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), half), 8);
        const __m128i src = _mm_set_epi32(int(source[cover[x + 3]]), int(source[cover[x + 2]]),
                                          int(source[cover[x + 1]]), int(source[cover[x]]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x),
                         _mm_add_epi32(_mm_packus_epi16(lo, hi), src));
    }
#endif
    for (; x < n; ++x) {
        const quint32 a = cover[x];
        if (a == 0) continue;
        dst[x] = a == 255 ? source[255] : source[a] + ByteMul(dst[x], 255 - a);
    }
}

} // namespace

TGlyphFace::TMask TGlyphFace::RenderMask(quint32 glyph, int phase, int scale) const {
    // Qt draws the glyph in opaque white on transparent black at the same phase and scale: the
    // alpha it leaves is the coverage it blends with. Ink touching the scratch's edge may have
    // been cut: the glyph is drawn again on a larger one.
    for (int side = std::max(16, 3 * Font.pixelSize() * scale);; side *= 2) {
        const int left = side / 4 / scale * scale, base = side * 3 / 4 / scale * scale;
        QImage scratch(side, side, QImage::Format_ARGB32_Premultiplied);
        scratch.fill(0);
        {
            QPainter p(&scratch);
            p.scale(scale, scale);
            p.setPen(Qt::white);
            TGlyphLine one;
            one.Glyphs = {glyph};
            one.Positions = {QPointF(0, 0)};
            // The start lies on the phase in device pixels; the nudge keeps a scale of 3 from
            // truncating to the phase below.
            const qreal x = (left + phase / 64.0) / scale + 1e-9;
            QtDraw(p, QPointF(x, qreal(base) / scale), one, 1);
        }
        int x0 = side, y0 = side, x1 = -1, y1 = -1;
        for (int y = 0; y < side; ++y) {
            const auto* row = reinterpret_cast<const quint32*>(scratch.constScanLine(y));
            for (int x = 0; x < side; ++x)
                if (row[x] >> 24) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        }
        TMask mask;
        if (x1 < 0) return mask; // no ink (a space)
        const bool cut = x0 == 0 || y0 == 0 || x1 == side - 1 || y1 == side - 1;
        if (cut && side < 64 * Font.pixelSize() * scale) continue;
        mask.Left = x0 - left;
        mask.Top = y0 - base;
        mask.Width = x1 - x0 + 1;
        mask.Height = y1 - y0 + 1;
        mask.Bits.resize(size_t(mask.Width * mask.Height));
        for (int y = 0; y < mask.Height; ++y) {
            const auto* row = reinterpret_cast<const quint32*>(scratch.constScanLine(y0 + y));
            for (int x = 0; x < mask.Width; ++x)
                mask.Bits[size_t(y * mask.Width + x)] = uchar(row[x0 + x] >> 24);
        }
        return mask;
    }
}

// Qt renders a glyph at a few sub-pixel phases per pixel (or at one), rounding the phase its own
// way. Where the masks change is read off one glyph at all 64 phases; two more glyphs must then
// look alike at the first and the last phase of each run, else every 1/64 pixel keeps its own
// masks.
void TGlyphFace::LearnPhases(int scale) {
    auto& rep = Phases[size_t(scale)];
    for (int p = 0; p < 64; ++p)
        rep[size_t(p)] = quint8(p);
    const auto glyphOf = [this](char16_t c) -> const Entry* {
        const Entry& e = EntryFor(c);
        return e.Kind == State::Refused ? nullptr : &e;
    };
    const auto same = [](const TMask& a, const TMask& b) {
        return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height &&
               a.Bits == b.Bits;
    };
    const Entry* zero = glyphOf(u'0');
    if (!zero) return;
    std::array<quint8, 64> first{}; // the first phase of each phase's run
    TMask previous = RenderMask(zero->Glyph, 0, scale);
    for (int p = 1; p < 64; ++p) {
        TMask mask = RenderMask(zero->Glyph, p, scale);
        first[size_t(p)] = same(previous, mask) ? first[size_t(p - 1)] : quint8(p);
        previous = std::move(mask);
    }
    for (const char16_t c : {u'W', u'e'}) {
        const Entry* e = glyphOf(c);
        if (!e) return;
        for (int p = 0; p < 64; ++p) {
            const bool last = p == 63 || first[size_t(p + 1)] != first[size_t(p)];
            if (last && p != first[size_t(p)] &&
                !same(RenderMask(e->Glyph, first[size_t(p)], scale),
                      RenderMask(e->Glyph, p, scale)))
                return;
        }
    }
    rep = first;
}

const TGlyphFace::TMask& TGlyphFace::MaskFor(quint32 glyph, int phase, int scale) {
    phase = Phases[size_t(scale)][size_t(phase)];
    const quint64 key = (quint64(scale) << 40) | (quint64(glyph) << 8) | quint64(phase);
    if (const auto it = Masks.find(key); it != Masks.end()) return it->second;
    return Masks.emplace(key, RenderMask(glyph, phase, scale)).first->second;
}

void TGlyphFace::Blit(QImage& image, int scale, QPoint offset, QPointF origin,
                      const TGlyphLine& line, int count, const QRect* clip, quint32 color) {
    QRect bounds(0, 0, image.width(), image.height());
    if (clip)
        bounds &= QRect(clip->x() * scale + offset.x(), clip->y() * scale + offset.y(),
                        clip->width() * scale, clip->height() * scale);
    if (bounds.isEmpty()) return;
    const quint32* source = SourceTable(color);
    // Positions become device pixels in 1/64 as Qt makes them (truncated); the baseline rounded.
    const int baseline = qRound(origin.y() * scale + offset.y());
    auto* bits = reinterpret_cast<quint32*>(image.bits());
    const qsizetype stride = image.bytesPerLine() / 4;
    for (int i = 0; i < count; ++i) {
        const int fixed =
            int((origin.x() + line.Positions[size_t(i)].x()) * scale * 64 + offset.x() * 64);
        const TMask& m = MaskFor(line.Glyphs[size_t(i)], fixed & 63, scale);
        if (m.Width == 0) continue;
        const QRect box =
            QRect((fixed >> 6) + m.Left, baseline + m.Top, m.Width, m.Height) & bounds;
        if (box.isEmpty()) continue;
        const int gx = box.left() - ((fixed >> 6) + m.Left), gy = box.top() - (baseline + m.Top);
        for (int y = 0; y < box.height(); ++y)
            BlendRow(bits + (box.top() + y) * stride + box.left(),
                     m.Bits.data() + (gy + y) * m.Width + gx, box.width(), source);
    }
}

bool TGlyphFace::Prove(int scale) {
    // A sample of the characters proved so far (or digits), drawn by Qt and by the masks on a
    // tinted image, with an odd origin and a clip cutting through a glyph.
    QString sample = QStringLiteral("0123456789");
    for (size_t i = 0; i < Known.size() && i < 40; ++i)
        sample.append(QChar(Known[i]));
    TGlyphLine line;
    if (!Layout(sample, line)) return false;
    const int height = Font.pixelSize() * 3;
    const int width = int(line.Width) + 2 * Font.pixelSize();
    QImage qt(width * scale, height * scale, QImage::Format_RGB32);
    qt.setDevicePixelRatio(scale);
    qt.fill(QColor(0x9a, 0xb3, 0x47));
    QImage own = qt.copy();
    const QPointF origin(3, Font.pixelSize() * 2);
    const QRect clip(0, 0, width - Font.pixelSize() - 3, height);
    const QColor pen(0x20, 0x4e, 0xc8);
    {
        QPainter p(&qt);
        p.setFont(Font);
        p.setPen(pen);
        p.setClipRect(clip);
        QtDraw(p, origin, line, int(line.Glyphs.size()));
    }
    Blit(own, scale, QPoint(), origin, line, int(line.Glyphs.size()), &clip, pen.rgba());
    return qt == own;
}

TGlyphFace* GlyphFaceFor(const QFont& font) {
    if (!Enabled) return nullptr;
    // A page uses a few fonts, a session rarely more than a few dozen; faces are never dropped,
    // so callers may keep them, and fonts beyond the bound go to the shaper.
    static std::map<QString, std::unique_ptr<TGlyphFace>> faces;
    const QString key = font.key() + QChar(0x1F) + font.families().join(QChar(0x1F)) + QChar(0x1F) +
                        QString::number(int(font.hintingPreference())) +
                        (font.kerning() ? QStringLiteral("k") : QString());
    auto it = faces.find(key);
    if (it == faces.end()) {
        if (faces.size() >= 256) return nullptr;
        it = faces.emplace(key, std::make_unique<TGlyphFace>(font)).first;
    }
    return it->second->IsValid() ? it->second.get() : nullptr;
}

void SetGlyphTextEnabled(bool enabled) {
    Enabled = enabled;
}

} // namespace tabrino
