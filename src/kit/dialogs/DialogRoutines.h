#pragma once
// The routines both programs call to show the kit's dialogs. Each creates, runs and frees one
// dialog object. FormColor 0xFF000005 stands for the active style's button-face colour;
// ButtonColor -1 keeps the buttons on their accent colour.
#include "kit/controls/ControlTypes.h"
#include "base/Color.h"
#include "base/DialogTypes.h"

#include <QString>

namespace tabrino {

// A message dialog; returns the result number of the button pressed (2 when closed).
int ShowMessageDialog(const QString& Title, const QString& Text, CMessageType Kind,
                      TMsgDlgButtons Buttons, CButtonPreset ButtonPreset, TColor FormColor,
                      bool EnableFooter, TColor ButtonColor, bool GlobalSync);

// An input box starting with Default; the entered text on OK, else Default.
QString ShowInputBox(const QString& Title, const QString& Text, const QString& Default,
                     bool CanCancel, bool NumbersOnly, QChar PasswordChar,
                     CButtonPreset ButtonPreset, TColor FormColor, bool EnableFooter,
                     TColor ButtonColor, bool GlobalSync);

// An input box starting with Value; true and Value set to the entered text on OK, else false
// with Value unchanged.
bool ShowInputQuery(const QString& Title, const QString& Text, QString& Value, bool CanCancel,
                    bool NumbersOnly, QChar PasswordChar, CButtonPreset ButtonPreset,
                    TColor FormColor, bool EnableFooter, TColor ButtonColor, bool GlobalSync);

// The uninstaller's plain box with one OK button.
void ShowMessageBox(const QString& Title, const QString& Text, CButtonPreset ButtonPreset,
                    TColor FormColor, bool EnableFooter, TColor ButtonColor, bool GlobalSync);

// ShowMessageBox with the title "Message" and the default look.
void ShowSimpleMessage(const QString& Text);

} // namespace tabrino
