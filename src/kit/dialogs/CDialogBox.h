#pragma once
// CDialogBox: the common part of the kit's dialog boxes. It holds the title, text, fonts and
// colours, builds the window with the common layout (ExecuteInherited) and the row of buttons,
// and runs it modally. Each routine creates, runs and frees one object per call.
#include "kit/controls/CButton.h"
#include "kit/dialogs/DialogForm.h"
#include "kit/dialogs/DialogLabel.h"
#include "base/Color.h"
#include "base/DialogTypes.h"

#include <QFont>
#include <QPoint>

#include <array>
#include <memory>

namespace tabrino {

class CDialogBox {
public:
    // The system colour that stands for the active style's button-face colour.
    static constexpr TColor DefaultFormColor = static_cast<TColor>(0xFF000005);

    CDialogBox();
    virtual ~CDialogBox();
    CDialogBox(const CDialogBox&) = delete;
    CDialogBox& operator=(const CDialogBox&) = delete;

    QString Title() const { return FTitle; }
    void SetTitle(const QString& Value) { FTitle = Value; }
    QString Text() const { return FText; }
    void SetText(const QString& Value) { FText = Value; }
    QFont& TextFont() { return FTextFont; }
    TColor TextColor() const { return FTextColor; }
    void SetTextColor(TColor Value) { FTextColor = Value; }
    bool AutoTextAdjust() const { return FAutoTextAdjust; }
    void SetAutoTextAdjust(bool Value) { FAutoTextAdjust = Value; }
    // The template whose look every button of the dialog copies; never shown.
    CButton& ButtonDesign() { return *FButtonDesign; }
    TColor FormColor() const { return FFormColor; }
    void SetFormColor(TColor Value) { FFormColor = Value; }
    TColor FooterColor() const { return FFooterColor; }
    void SetFooterColor(TColor Value);
    bool GlobalSyncTogle() const { return FToggleGlobalSync; }
    void SetGlobalSyncTogle(bool Value) { FToggleGlobalSync = Value; }
    bool EnableFooter() const { return FEnableFooter; }
    void SetEnableFooter(bool Value) { FEnableFooter = Value; }

    // Makes the buttons use AColor instead of an accent: normal AColor, hover lightened by 60,
    // pressed and underline darkened by 100.
    void SetButtonColor(TColor AColor);

    // Shows the window modally and returns its result; frees the window when FreeForm is true.
    int ModalExecution(bool FreeForm);
    // Frees the window and its parts.
    void FreeForm();

    // The button of a member once the row is built, else nullptr.
    CButton* ButtonOf(TMsgDlgBtn Button) const { return FButtonOf[Button]; }

    // Layout results, set by ExecuteInherited.
    int FTitlebarHeight = 0;
    int FButtonOffset = 0;
    int FButtonHeight = 0;
    bool PromptCreation = true;
    int ExtraSpacingUnits = 0;
    QPoint DialogUnits; // average character width and text height of the text font
    bool HasButtons = true;
    // The parts of the window while it exists (owned by Form).
    DialogForm* Form = nullptr;
    DialogLabel* Prompt = nullptr;
    QWidget* Footer = nullptr;
    bool CustomFooterColor = false;

protected:
    // The common layout: form colour, window, dialog units, automatic text colour, the label
    // with its width rule and the footer band.
    virtual void ExecuteInherited();
    // The buttons of Set from right to left in bit order, all of one width; widens the window
    // when they do not fit.
    void CreateButtonRow(TMsgDlgButtons Set);
    // The room the window frame took in the original layout's outer height.
    int FrameHeight() const;
    // The footer's colour: FooterColor when one was set, else the form colour darkened by 20.
    TColor FooterFill() const;

private:
    QString FTitle;
    QString FText;
    QFont FTextFont;
    TColor FTextColor = 0;
    std::unique_ptr<CButton> FButtonDesign;
    TColor FFormColor = DefaultFormColor;
    TColor FFooterColor = 0;
    bool FEnableFooter = true;
    bool FToggleGlobalSync = false;
    bool FAutoTextAdjust = true;
    std::array<CButton*, DialogButtonCount> FButtonOf{};
};

} // namespace tabrino
