/*
 * Each entry point builds one dialog object on the stack, applies the shared SetUp, sets its own
 * options and runs Execute. The object is destroyed on return. ShowInputQuery reads DialogResult,
 * because on cancel Execute returns the start value and the text alone cannot tell OK from cancel.
 */
#include "kit/dialogs/DialogRoutines.h"

#include "kit/dialogs/CDialog.h"
#include "kit/dialogs/CInputBox.h"
#include "kit/dialogs/CMessageBox.h"
#include "kit/drawing/KitColors.h"
#include "base/ColorRoutines.h"

namespace tabrino {

namespace {

// The set-up every routine shares.
void SetUp(CDialogBox& box, const QString& title, const QString& text, CButtonPreset preset,
           TColor formColor, bool enableFooter, TColor buttonColor, bool globalSync) {
    box.SetTitle(title);
    box.SetText(text);
    box.SetEnableFooter(enableFooter);
    box.SetGlobalSyncTogle(globalSync);
    box.SetFormColor(formColor);
    // The system colour is judged by what the active palette shows for it.
    box.SetTextColor(TextColorFor(ResolveKitColor(
        formColor == CDialogBox::DefaultFormColor ? ButtonFaceColor() : formColor)));
    // -1 leaves the buttons on their accent colour.
    if (buttonColor != -1) box.SetButtonColor(buttonColor);
    box.ButtonDesign().Preset.Kind = preset;
    // The preset colour is stored even when it is -1.
    box.ButtonDesign().Preset.Color = buttonColor;
}

} // namespace

int ShowMessageDialog(const QString& Title, const QString& Text, CMessageType Kind,
                      TMsgDlgButtons Buttons, CButtonPreset ButtonPreset, TColor FormColor,
                      bool EnableFooter, TColor ButtonColor, bool GlobalSync) {
    CDialog dialog;
    SetUp(dialog, Title, Text, ButtonPreset, FormColor, EnableFooter, ButtonColor, GlobalSync);
    dialog.SetButtons(Buttons);
    dialog.SetKind(Kind);
    return dialog.Execute();
}

QString ShowInputBox(const QString& Title, const QString& Text, const QString& Default,
                     bool CanCancel, bool NumbersOnly, QChar PasswordChar,
                     CButtonPreset ButtonPreset, TColor FormColor, bool EnableFooter,
                     TColor ButtonColor, bool GlobalSync) {
    CInputBox box;
    SetUp(box, Title, Text, ButtonPreset, FormColor, EnableFooter, ButtonColor, GlobalSync);
    box.SetValue(Default);
    box.SetCanCancel(CanCancel);
    box.SetNumbersOnly(NumbersOnly);
    box.SetPasswordChar(PasswordChar);
    return box.Execute();
}

bool ShowInputQuery(const QString& Title, const QString& Text, QString& Value, bool CanCancel,
                    bool NumbersOnly, QChar PasswordChar, CButtonPreset ButtonPreset,
                    TColor FormColor, bool EnableFooter, TColor ButtonColor, bool GlobalSync) {
    CInputBox box;
    SetUp(box, Title, Text, ButtonPreset, FormColor, EnableFooter, ButtonColor, GlobalSync);
    box.SetValue(Value);
    box.SetCanCancel(CanCancel);
    box.SetNumbersOnly(NumbersOnly);
    box.SetPasswordChar(PasswordChar);
    const QString entered = box.Execute();
    // Value is written only on OK, so a cancelled query leaves the caller's text untouched.
    if (box.DialogResult != cidrOk) return false;
    Value = entered;
    return true;
}

void ShowMessageBox(const QString& Title, const QString& Text, CButtonPreset ButtonPreset,
                    TColor FormColor, bool EnableFooter, TColor ButtonColor, bool GlobalSync) {
    CMessageBox box;
    SetUp(box, Title, Text, ButtonPreset, FormColor, EnableFooter, ButtonColor, GlobalSync);
    box.Execute();
}

void ShowSimpleMessage(const QString& Text) {
    // Custom preset, default form colour, footer on, no button colour and no global sync.
    ShowMessageBox(QStringLiteral("Message"), Text, cbprCustom, CDialogBox::DefaultFormColor, true,
                   -1, false);
}

} // namespace tabrino
