#pragma once
// The user's preferences: process-wide values with their built-in defaults, kept between runs in
// "useroptions.cfg" in the data folder. The members are in the order of the file's lines.
#include <QString>

namespace tabrino {

struct TUserSettings {
    QString Workspace;                 // 1 "WORKSPACE: ", ends with "/"; see DefaultWorkspace()
    QString Theme = QStringLiteral("Windows");         // 2 "Theme: ", the interface style's name
    int ScrollMultiplier = 5;          // 3 "Scroll Multiplier: ", 1..80
    bool BottomPane = true;            // 4 "Hide Bottom Pane: ", true shows the status band
    int AutoSaveInterval = 300000;     // 5 "Auto save interval: ", ms, 0 off
    bool DisableUndoAndRedo = false;   // 6 "Disable UndoAndRedo: "
    int EditorMethod = 1;              // 7 "Editor Method: ", 0 in place, 1 dialog
    bool AutomaticLineSizing = true;   // 8 "Automatic Line Sizing: "
    int AutoLineSizeHeight = 25;       // 9 "Auto Line-Size Height: ", 5..200
    bool NumberPane = true;            // 10 "Number Pane: "
    bool NumberBoxLines = false;       // 11 "No Line on Nr. bar: " (TSheetSettings.EnableNumberBoxLines)
    bool ItemStateProgressbar = false; // 12 "Item State Progressbar: "
    bool GrayScalePrint = true;        // 13 "Gray Scale Print: "
    bool AllowTopMenuButton = true;    // 14 "Allow Top Menu Button: "
    bool AutoOpenLastDocument = true;  // 15 "Auto-Open last document: "
    int BackupInterval = -1;           // 16 "Auto-Save Interval: ", -1..4 (backups)
    int ColorID = 2;                   // 17 "Color ID: ", 1..6
    int ThemeIDSelection = 0;          // 18 "Theme ID Selection: ", 0..6 (button style)
    bool ItemHighlighting = true;      // 19 "Item Highlighting: "
    bool LocalAssociationsOnly = false; // 20 "Local Associations Only: "
    bool AutoDeleteBackups = false;    // 21 "Auto Delete Backups: " (the backup window's box)
    QString AutoDeleteBackupDays = QStringLiteral("7"); // 22 "Auto Delete Backup Interval: " (its day field)
    bool InstantScroll = false;        // 23 "Instant Scroll: "
    bool EnableVertLines = true;       // 24 "Enable Vertical Lines: "
    bool EnableHorizLines = true;      // 25 "Enable Horizontal Lines: "
    bool DragOverSelection = false;    // 26 "Drag over selection pref: "
    bool MinimisedMenu = false;        // 27 "Minimised Menu: "
    bool TipsOnStartup = true;         // 28 "Enable tips on startup: "
    bool SaveValueOnNavigation = false; // 29 "Save value on text navigation: "
    int NotificationSound = 0;         // 30 "Notification Sound: ", 0 "defaultnotify", 1 "harmony"
    bool CheckUpdatesAtStartup = false; // 31 "Check for updates at startup: "
};

} // namespace tabrino
