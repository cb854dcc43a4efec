#pragma once
// The settings groups of CButton. Plain values: the button reads them every time it paints.
#include "kit/controls/ControlTypes.h"
#include "kit/controls/TMPersistent.h"
#include "base/Color.h"

namespace tabrino {

// A colour for each state of the button and for its underline.
struct CButtonColors : TMPersistent {
    using TMPersistent::TMPersistent;
    TColor Enter = 0;
    TColor Leave = 0;
    TColor Down = 0;
    TColor BLine = 0;
};

struct CButtonPresets : TMPersistent {
    using TMPersistent::TMPersistent;
    TColor Color = 0xFFA028;
    CButtonPreset Kind = cbprFluent;
    bool PenColorAuto = true; // the border follows the state colour
    bool ApplyOnce = false;   // Kind returns to cbprCustom once applied
    bool IgnoreGlobalSync = false;
};

struct CButtonUnderline : TMPersistent {
    using TMPersistent::TMPersistent;
    bool Enable = false;
    bool UnderLineRound = true;
    int UnderLineThicknes = 3;
};

struct CButtonPen : TMPersistent {
    using TMPersistent::TMPersistent;
    int Width = 1;
    TColor Color = 0x808080; // the border when neither PenColorAuto nor FormSyncedColor applies
    bool EnableAlternativeColors = false; // AltHoverColor and AltPressColor for those states
    bool FormSyncedColor = false;         // the border takes the window's background
    TColor AltHoverColor = 0xD77800;
    TColor AltPressColor = 0x995400;
    bool GlobalPresetExcept = false; // presets other than cbprGlobalApplyColor are not applied
};

struct CButtonAnimations : TMPersistent {
    using TMPersistent::TMPersistent;
    bool PressAnimation = true; // the face shrinks while pressed
    int PADelay = 2;            // milliseconds per pixel of shrinking
    int PAShrinkAmount = 2;     // pixels on every side
    bool PAAnimateEngine = true;
    bool FadeAnimation = true; // hover colours fade in and out
    int FASpeed = 10;          // higher is faster; 10 fades in about 150 ms
};

struct CFontAutoSize : TMPersistent {
    using TMPersistent::TMPersistent;
    bool Enabled = false;
    int Max = 0; // largest point size, 0 for no limit
    int Min = 0; // smallest point size, 0 for 1
};

// A vertical gradient from the state colour to the colour given here for that state.
struct CGradientOptions : TMPersistent {
    using TMPersistent::TMPersistent;
    bool Enabled = false;
    TColor Enter = 0xFFFFFF;
    TColor Leave = 0xFFFFFF;
    TColor Down = 0xFFFFFF;
};

} // namespace tabrino
