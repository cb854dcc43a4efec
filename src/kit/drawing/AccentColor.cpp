/*
 * Returns the kit's accent colours from a cached reading of the desktop accent.
 * PlatformAccentColor reads through the replaceable source and clock held in one static cache, and
 * reads again only when the cache is invalid or stale. SetAccentSource swaps those functions and
 * invalidates the cache. AccentColorOf picks the raw, adjusted or custom accent.
 */
#include "kit/drawing/AccentColor.h"

#include "kit/drawing/KitValues.h"
#include "base/ColorRoutines.h"
#include "platform/DesktopAccent.h"

#include <QElapsedTimer>

namespace tabrino {

namespace {

constexpr qint64 RereadAfterMs = 30'000;

struct AccentCache {
    std::function<std::optional<TColor>()> Source;
    std::function<qint64()> Clock;
    bool Valid = false;
    // ReadAt counts only together with Valid; the first call always reads because Valid starts
    // false.
    qint64 ReadAt = 0;
    TColor Accent = DefaultPlatformAccent;
};

AccentCache& Cache() {
    static AccentCache cache;
    return cache;
}

qint64 MonotonicMs() {
    static QElapsedTimer timer;
    // The timer starts on the first call, so times are measured from that moment.
    if (!timer.isValid()) timer.start();
    return timer.elapsed();
}

} // namespace

TColor PlatformAccentColor() {
    AccentCache& c = Cache();
    const qint64 now = c.Clock ? c.Clock() : MonotonicMs();
    // The comparison is strict: after a reading at 1000 ms, the next reading happens at 31001 ms.
    if (!c.Valid || now - c.ReadAt > RereadAfterMs) {
        const std::optional<TColor> read = c.Source ? c.Source() : ReadDesktopAccentColor();
        // A failed reading is cached as the default too, so it is retried only after the interval.
        // Only the low 24 bits of a successful reading are kept.
        c.Accent = read ? static_cast<TColor>(static_cast<quint32>(*read) & 0x00FFFFFFu)
                        : DefaultPlatformAccent;
        c.ReadAt = now;
        c.Valid = true;
    }
    return c.Accent;
}

TColor AdjustAccentColor(TColor Accent) {
    const int b = ColorBrightness(Accent, 255);
    // For example, b = 100 raises the colour by 10, b = 200 lowers it by 45, and 110..155 falls
    // through to the unchanged case.
    if (b <= 109) return ChangeColorLight(Accent, 110 - b);
    if (b > 155) return ChangeColorLight(Accent, -(b - 155));
    return ResolveSystemColor(Accent);
}

TColor AccentColorOf(CAccentColor Kind) {
    switch (Kind) {
    case acAccent:
        return PlatformAccentColor();
    case acAccentAdjust:
        return AdjustAccentColor(PlatformAccentColor());
    case acAccentCustom:
        return CustomAccentColor;
    default:
        return 0xD47800;
    }
}

void SetAccentSource(std::function<std::optional<TColor>()> Source,
                     std::function<qint64()> ClockMs) {
    AccentCache& c = Cache();
    c.Source = std::move(Source);
    c.Clock = std::move(ClockMs);
    // Invalidating forces the next call to read through the new source at once.
    c.Valid = false;
}

} // namespace tabrino
