#include "base/ColorRoutines.h"

#include <algorithm>
#include <array>

namespace tabrino {

namespace {

constexpr int SystemColorCount = 31;

// A light desktop theme, by system colour index.
constexpr std::array<TColor, SystemColorCount> LightTheme = {
    RgbColor(200, 200, 200), // scroll bar
    RgbColor(0, 0, 0),       // desktop background
    RgbColor(153, 180, 209), // active caption
    RgbColor(191, 205, 219), // inactive caption
    RgbColor(240, 240, 240), // menu
    RgbColor(255, 255, 255), // window
    RgbColor(100, 100, 100), // window frame
    RgbColor(0, 0, 0),       // menu text
    RgbColor(0, 0, 0),       // window text
    RgbColor(0, 0, 0),       // caption text
    RgbColor(180, 180, 180), // active border
    RgbColor(244, 247, 252), // inactive border
    RgbColor(171, 171, 171), // application workspace
    RgbColor(0, 120, 215),   // highlight
    RgbColor(255, 255, 255), // highlight text
    RgbColor(240, 240, 240), // button face
    RgbColor(160, 160, 160), // button shadow
    RgbColor(109, 109, 109), // grey text
    RgbColor(0, 0, 0),       // button text
    RgbColor(0, 0, 0),       // inactive caption text
    RgbColor(255, 255, 255), // button highlight
    RgbColor(105, 105, 105), // 3D dark shadow
    RgbColor(227, 227, 227), // 3D light
    RgbColor(0, 0, 0),       // tooltip text
    RgbColor(255, 255, 225), // tooltip background
    RgbColor(0, 0, 0),       // index 25 names no colour
    RgbColor(0, 102, 204),   // hot-tracked item
    RgbColor(185, 209, 234), // gradient of the active caption
    RgbColor(215, 228, 242), // gradient of the inactive caption
    RgbColor(0, 120, 215),   // menu highlight
    RgbColor(240, 240, 240), // menu bar
};

int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

// The value of a non-empty run of hexadecimal digits (at most two here), or -1.
int HexByte(QStringView Part) {
    if (Part.isEmpty()) return -1;
    int value = 0;
    for (const QChar c : Part) {
        const int digit = HexDigit(c);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

int ClampChannel(qint64 Value) {
    return static_cast<int>(std::clamp<qint64>(Value, 0, 255));
}

// floor(a / b) for b > 0; C++ division truncates toward zero.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

TColor ResolveSystemColor(TColor Color) {
    if (!IsSystemColor(Color)) return Color;
    const int index = static_cast<int>(static_cast<std::uint32_t>(Color) & 0xFF);
    return index < SystemColorCount ? LightTheme[static_cast<std::size_t>(index)] : 0;
}

int ColorBrightness(TColor Color, int Max) {
    const TColor c = ResolveSystemColor(Color);
    const qint64 sum = RedOf(c) + GreenOf(c) + BlueOf(c);
    // The exact value of (R/255 x Max + G/255 x Max + B/255 x Max) / 3, truncated toward zero.
    return static_cast<int>(sum * Max / 765);
}

TColor ChangeColorLight(TColor Color, int Amount) {
    const TColor c = ResolveSystemColor(Color);
    return RgbColor(ClampChannel(qint64{RedOf(c)} + Amount),
                    ClampChannel(qint64{GreenOf(c)} + Amount),
                    ClampChannel(qint64{BlueOf(c)} + Amount));
}

TColor BlendColors(TColor Color1, TColor Color2, int Percent) {
    const TColor c1 = ResolveSystemColor(Color1);
    const TColor c2 = ResolveSystemColor(Color2);
    // Percent x 2.55 rounded half up, in integers so that 50 % gives 128 and not 127.
    const int w = (std::clamp(Percent, 0, 100) * 255 + 50) / 100;
    const auto mix = [w](int a, int b) { return b + FloorDiv(w * (a - b), 256); };
    return RgbColor(mix(RedOf(c1), RedOf(c2)), mix(GreenOf(c1), GreenOf(c2)),
                    mix(BlueOf(c1), BlueOf(c2)));
}

TColor TextColorFor(TColor Background) {
    return ColorBrightness(Background, 100) > 64 ? RgbColor(0, 0, 0) : RgbColor(255, 255, 255);
}

QString ColorToHex(TColor Color) {
    const TColor c = ResolveSystemColor(Color);
    const auto hex = [](int channel) {
        return QStringLiteral("%1").arg(channel, 2, 16, QChar(u'0')).toUpper();
    };
    return QChar(u'#') + hex(RedOf(c)) + hex(GreenOf(c)) + hex(BlueOf(c));
}

TColor HexToColor(const QString& Text) {
    QString digits = Text;
    digits.remove(QChar(u'#'));
    // QString::mid gives an empty part past the end of a short text.
    const int r = HexByte(digits.mid(0, 2));
    const int g = HexByte(digits.mid(2, 2));
    const int b = HexByte(digits.mid(4, 2));
    if (r < 0 || g < 0 || b < 0) return 0;
    return RgbColor(r, g, b);
}

} // namespace tabrino
