#pragma once
// Colour routines shared by both programs. Every routine first turns a system colour
// (0xFF0000nn) into the colour it stands for with ResolveSystemColor; after that only the low
// 24 bits (0x00BBGGRR) count. Colours they make have a zero top byte.
#include "base/Color.h"

#include <QString>

namespace tabrino {

// System colour indexes 0..30 (0xFF000000 plus the index).
enum SystemColorIndex : int {
    sciScrollBar = 0,
    sciBackground = 1,
    sciActiveCaption = 2,
    sciInactiveCaption = 3,
    sciMenu = 4,
    sciWindow = 5,
    sciWindowFrame = 6,
    sciMenuText = 7,
    sciWindowText = 8,
    sciCaptionText = 9,
    sciActiveBorder = 10,
    sciInactiveBorder = 11,
    sciAppWorkSpace = 12,
    sciHighlight = 13,
    sciHighlightText = 14,
    sciBtnFace = 15,
    sciBtnShadow = 16,
    sciGrayText = 17,
    sciBtnText = 18,
    sciInactiveCaptionText = 19,
    sciBtnHighlight = 20,
    sci3DDkShadow = 21,
    sci3DLight = 22,
    sciInfoText = 23,
    sciInfoBk = 24,
    sciHotLight = 26,
    sciGradientActiveCaption = 27,
    sciGradientInactiveCaption = 28,
    sciMenuHighlight = 29,
    sciMenuBar = 30,
};

constexpr TColor SystemColor(int Index) {
    return static_cast<TColor>(0xFF000000u | static_cast<std::uint32_t>(Index & 0xFF));
}

// The colour a system colour stands for, from a fixed light desktop theme (window white, text
// black, button face light grey, highlight blue). The index is the low byte; an index without a
// colour (25, or above 30) gives black. Any other value is returned unchanged.
TColor ResolveSystemColor(TColor Color);

// The mean of the three channels on a scale of 0..Max: (R + G + B) x Max / 765, truncated
// toward zero and computed exactly (Max 255 gives 0..255, Max 100 gives 0..100).
int ColorBrightness(TColor Color, int Max);

// Each channel plus Amount (negative darkens), held to 0..255.
TColor ChangeColorLight(TColor Color, int Amount);

// Color1 laid over Color2 with an opacity of Percent (held to 0..100): with w = Percent x 2.55
// rounded half up, each channel is C2 + floor(w x (C1 - C2) / 256). So 0 gives Color2 and 100
// gives Color1 up to the last step of 1/256.
TColor BlendColors(TColor Color1, TColor Color2, int Percent);

// Black on a background brighter than 64 of 100 (ColorBrightness), white otherwise.
TColor TextColorFor(TColor Background);

// "#RRGGBB" with upper-case hexadecimal digits.
QString ColorToHex(TColor Color);

// Every "#" removed, then characters 1-2, 3-4 and 5-6 read as the hexadecimal red, green and
// blue; characters after the sixth are ignored. Black (0) when a part is empty or holds anything
// but the digits 0-9, a-f, A-F.
TColor HexToColor(const QString& Text);

} // namespace tabrino
