#pragma once
// Settings groups shared by the check box, progress bar and slider.
#include "kit/controls/ControlTypes.h"
#include "kit/controls/TMPersistent.h"
#include "base/Color.h"

#include <QFont>
#include <QString>

namespace tabrino {

// Colours of a control for the pointer's three states.
struct CStateColors : TMPersistent {
    using TMPersistent::TMPersistent;
    TColor Leave = 0;
    TColor Enter = 0;
    TColor Down = 0;
};

// A state change drawn over Interval-millisecond steps of Step percent each.
struct CControlAnimation : TMPersistent {
    using TMPersistent::TMPersistent;
    bool Enable = true;
    int Interval = 10;
    int Step = 12;
    // The duration of a full change.
    int DurationMs() const {
        return Enable ? qMax(1, Interval) * (100 + qMax(1, Step) - 1) / qMax(1, Step) : 0;
    }
};

struct CCheckBoxOptions : TMPersistent {
    using TMPersistent::TMPersistent;
    CCheckBoxDrawStyle DrawStyle = cdmFluent;
    int Roundness = 5; // corner radius in pixels
    int Width = 1;     // border width in pixels
};

// The caption drawn over a progress bar.
struct CProgressTextOverlay : TMPersistent {
    using TMPersistent::TMPersistent;
    bool Enabled = false;
    QString Caption;
    QFont Font = QFont(QStringLiteral("Segoe UI"), 9);
    bool Percentage = true;    // add the percentage done
    TColor Color = 0xFF000008; // the window-text system colour
};

struct CProgressOptions : TMPersistent {
    using TMPersistent::TMPersistent;
    int BorderRadius = 4;
    TColor BorderColor = 0xFF000010; // the button-shadow system colour
    bool Border = false;
};

struct CProgressAnimate : TMPersistent {
    using TMPersistent::TMPersistent;
    CProgressAnimation AnimationSelector = atySolid;
    int Speed = 10; // higher is faster; 10 slides a full bar in about 400 ms
};

struct CSliderOptions : TMPersistent {
    using TMPersistent::TMPersistent;
    int TrackHeight = 4;
    int ThumbSize = 18;
    bool RoundTrack = true;
};

} // namespace tabrino
