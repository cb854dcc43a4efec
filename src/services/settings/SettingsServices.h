#pragma once
// What the settings window needs from outside its folder, handed in by whoever opens it: the
// language list, the notification sounds, the folder picker, the program for file associations
// and, for tests, the texts and the way the workspace is moved.
#include "services/settings/WorkspaceMove.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tabrino {

// The language list of the window: the display names, the one in use, and what choosing one
// does (it acts at once, as the main window's language box does).
struct LanguageChoice {
    QStringList Names;
    QString Current;
    std::function<void(const QString& name)> Chosen;
};
// The nine languages' display names with English in use and no action; the editor replaces the
// action with its language change.
LanguageChoice DefaultLanguageChoice();

struct SettingsWindowServices {
    LanguageChoice Languages = DefaultLanguageChoice();
    // Plays notification sound 0 or 1 once, without waiting.
    std::function<void(int index)> PlaySound;
    // Asks for a folder, starting at `current`; an empty answer keeps the field as it is.
    // Unset: the desktop's folder dialog.
    std::function<QString(const QString& current)> PickFolder;
    // The program a ".tabrino" file opens with.
    QString Executable;
    WorkspaceMoveOptions MoveOptions;
    // The window's text at a position of its branch; unset: SettingsText (the language in use).
    std::function<QString(int position)> Text;
};

} // namespace tabrino
