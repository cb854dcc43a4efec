#pragma once
// CColorDialog: a modal colour chooser, 600 x 300, centred: a colour wheel with a brightness
// strip, a palette box, the old and new colour side by side, and Ok and Cancel. With Advanced
// the window is 100 pixels taller and has R, G, B, hexadecimal ("#RRGGBB") and decimal
// (0x00BBGGRR as a number) fields. All parts follow each other.
#include "base/Color.h"

#include <QString>

class QLineEdit;
class QSpinBox;
class QWidget;

namespace tabrino {

class CButton;
class CColorBox;
class CColorBright;
class CColorWheel;
class DialogForm;

class CColorDialog {
public:
    QString Title;
    bool Advanced = false;
    // The chosen colour after a confirmed Execute.
    TColor Color = 0;

    // Opens the window starting at Default; true when confirmed with Ok.
    bool Execute(TColor Default);
    // The chosen colour, or Default when the window was cancelled.
    TColor GetColor(TColor Default);
    // Replaces Value with the chosen colour when confirmed.
    void ModifyColor(TColor& Value);

    // The parts while the window is open (owned by Form).
    DialogForm* Form = nullptr;
    CColorWheel* Wheel = nullptr;
    CColorBright* Bright = nullptr;
    CColorBox* Palette = nullptr;
    QSpinBox* RedEdit = nullptr;
    QSpinBox* GreenEdit = nullptr;
    QSpinBox* BlueEdit = nullptr;
    QLineEdit* HexEdit = nullptr;
    QLineEdit* DecimalEdit = nullptr;
    CButton* OkButton = nullptr;
    CButton* CancelButton = nullptr;
    // The colour being chosen.
    TColor Current() const { return FCurrent; }
    // Shows a colour in every part but the one it came from.
    void SetCurrent(TColor Value, const void* Source = nullptr);

private:
    void Build(TColor Default);
    void AddAdvancedFields(int Top);

    TColor FCurrent = 0;
    TColor FOld = 0;
    bool FUpdating = false;
    QWidget* FPreview = nullptr;
};

} // namespace tabrino
