#pragma once
// The engine's view hooks answered by a grid area: repaint requests, the stop notice and the
// background picture. The main window forwards its own hooks here.
#include "engine/seams/Seams.h"

namespace tabrino {

class TGridArea;

class TGridViewHooks : public ViewHooks {
public:
    explicit TGridViewHooks(TGridArea& area) : Area(area) {}
    void FullRedraw(int mode) override;
    void StopDrawEngine(bool allowretry, TColor color, const QString& icon, const QString& line1,
                        const QString& line2) override;
    void LoadBackGroundImage() override;

private:
    TGridArea& Area;
};

} // namespace tabrino
