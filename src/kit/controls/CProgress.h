#pragma once
// CProgress: a progress bar with rounded corners, an optional caption with the percentage laid
// over it, and a filling that slides (or fades) to a new position.
#include "kit/controls/ControlSettings.h"

#include <QWidget>

class QVariantAnimation;

namespace tabrino {

class CProgress : public QWidget {
public:
    explicit CProgress(QWidget* parent = nullptr);

    int Position() const { return FPosition; }
    // Held to Min..Max.
    void SetPosition(int Value);
    int Min() const { return FMin; }
    int Max() const { return FMax; }
    // Sets both ends (Max below Min counts as Min) and holds the position to them.
    void SetRange(int Min, int Max);
    // The part done, 0..100, rounded down.
    int Percent() const;

    CProgressPreset Presets() const { return FPreset; }
    void SetPresets(CProgressPreset Value);
    // The fill colour's source; acNone takes FillColor (set by the presets).
    CAccentColor AccentColor = acNone;
    TColor FillColor = 0x25B006;
    TColor TrackColor = 0xE6E6E6;
    CProgressTextOverlay TextOverlay{this};
    CProgressOptions ProgressbarOptions{this};
    CProgressAnimate AnimateProgress{this};
    bool TrueTransparency = true;

    // The caption the overlay shows ("45%", or the caption and the percentage).
    QString OverlayText() const;

    QSize sizeHint() const override { return QSize(200, 22); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int FPosition = 0;
    int FMin = 0;
    int FMax = 100;
    CProgressPreset FPreset = cprStandard;
    double FShown = 0;    // the position drawn, animated toward FPosition
    double FFadeFrom = 0; // atyFade: the position before the change
    double FFade = 1;     // atyFade: 0 .. 1 of the new part shown
    QVariantAnimation* FAnim = nullptr;
};

} // namespace tabrino
