#pragma once
// The tables of the dialog boxes: button captions and icons, the kind icons and beep codes.
#include "kit/controls/ControlTypes.h"
#include "base/DialogTypes.h"

#include <QStringList>

#include <functional>

namespace tabrino {

// The 12 button captions in bit order of the button set ("Yes", "No", "Ok", "Cancel", "Abort",
// "Retry", "Ignore", "All", "No to All", "Yes to All", "Help", "Close"). The editor's language
// loader overwrites them; the uninstaller keeps them.
QStringList& DialogButtonCaptions();
// The caption of one button; an empty text when the table was left shorter than 12.
QString DialogButtonCaption(TMsgDlgBtn Button);

CButtonIcon DialogButtonIcon(TMsgDlgBtn Button);
VelIconType MessageKindIcon(CMessageType Kind);
// The code passed to the message-beep service for a kind (0, 20, 50 or 70).
int MessageBeepCode(CMessageType Kind);

// Sounds a message beep. The platform has one alert sound, so every code gives it; a handler
// set with SetMessageBeepHandler (tests, the gallery) receives the code instead.
void MessageBeep(int Code);
void SetMessageBeepHandler(std::function<void(int)> Handler);

} // namespace tabrino
