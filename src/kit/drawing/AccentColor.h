#pragma once
// The accent colours of the kit's controls.
#include "kit/controls/ControlTypes.h"
#include "base/Color.h"

#include <QtGlobal>

#include <functional>
#include <optional>

namespace tabrino {

// The accent used when the desktop does not tell one.
constexpr TColor DefaultPlatformAccent = 0xD77800;

// The desktop's accent colour (DefaultPlatformAccent when it cannot be read). It is read again
// only when more than 30 seconds have passed since the last reading, so a changed desktop accent
// reaches the controls within 30 seconds without reading settings on every paint.
TColor PlatformAccentColor();

// The accent brought into a readable brightness: with b = ColorBrightness(accent, 255), each
// channel is raised by 110 - b when b <= 109 and lowered by b - 155 when b > 155.
TColor AdjustAccentColor(TColor Accent);

// acAccent the platform accent, acAccentAdjust the adjusted one, acAccentCustom
// CustomAccentColor; anything else 0xD47800.
TColor AccentColorOf(CAccentColor Kind);

// Replaces where the platform accent and the time (in milliseconds) come from, and forgets the
// last reading; empty functions restore the desktop and the monotonic clock. For tests.
void SetAccentSource(std::function<std::optional<TColor>()> Source,
                     std::function<qint64()> ClockMs);

} // namespace tabrino
