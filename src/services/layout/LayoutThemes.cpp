/*
 * Holds the fixed theme list and copies a theme's colours into a swatch array; each theme's name
 * is a LayoutText position.
 */
#include "services/layout/LayoutThemes.h"

#include "services/layout/LayoutTexts.h"

namespace tabrino {

const QList<TLayoutTheme>& LayoutThemes() {
    static const QList<TLayoutTheme> themes = {
        {ltTheme1, {0xF5F5F5, 0x808080, 0x000000, 0x000000, 0xE2E2E2, 0xFFFF00}, "Windows"},
        {ltTheme1 + 1, {0x000000, 0xE2E2E2, 0xE2E2E2, 0xE2E2E2, 0x000000, 0x808080}, "Windows10 Dark"},
        {ltTheme1 + 2, {0x37292B, 0x808080, 0xB5E2E1, 0xE2F3F3, 0x5D4548, 0x9CBC1A}, "Tablet Dark"},
        {ltTheme1 + 3, {0xFF8000, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFF8A5E, 0xECFE85}, "Windows10 Blue"},
        {ltTheme1 + 4, {0xECFE85, 0x808080, 0x000000, 0x000000, 0xFFFFB3, 0xFFFF80}, "Tablet Light"},
        {ltTheme6, {0xECFE85, 0x808080, 0x000000, 0x000000, 0xFFFFB3, 0xFFBD35}, "Tablet Dark"},
    };
    return themes;
}

void ApplyThemeColors(const TLayoutTheme& theme, std::array<TColor, SwatchCount>& colors) {
    // Stops before index 6 (SwatchCount - 1), so colors[6], the cell highlight, keeps its value.
    for (int i = 0; i < SwatchCount - 1; ++i) colors[i] = theme.Colors[i];
}

bool& StyleOfferDeclined() {
    // A function-local static returned by reference so callers can set it; false until one does.
    static bool declined = false;
    return declined;
}

} // namespace tabrino
