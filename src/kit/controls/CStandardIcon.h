#pragma once
// CStandardIcon: one of the kind icons (information, error, stop, question, ...) as a control.
#include "kit/controls/ControlTypes.h"

#include <QWidget>

namespace tabrino {

class CStandardIcon : public QWidget {
public:
    explicit CStandardIcon(QWidget* parent = nullptr);

    VelIconType SelectedIcon() const { return FIcon; }
    void SetSelectedIcon(VelIconType Icon);
    // Keeps the drawing square, centred in the control.
    bool Proportional() const { return FProportional; }
    void SetProportional(bool Value);
    // The part of the width, in percent, used as outline.
    int PenWidth() const { return FPenWidth; }
    void SetPenWidth(int Percent);

    QSize sizeHint() const override { return QSize(40, 40); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VelIconType FIcon = ciconInformation;
    bool FProportional = true;
    int FPenWidth = 10;
};

} // namespace tabrino
