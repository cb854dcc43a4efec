/*
 * Holds the settings window's built-in English texts and looks them up by position. Each row pairs
 * a TSettingsText position with its English text. SettingsText finds the row and hands it, with
 * the "Settings" branch name, to Lang::WindowText, which supplies the text for the language in
 * use. Positions 19 and 25 to 27 have no enum value and no row.
 */
#include "services/settings/SettingsTexts.h"

#include <QList>

namespace tabrino {

// Built once, on the first call, and shared by every later call; the rows stay in ascending
// position order, as the header states.
const QList<Lang::TextSlot>& SettingsTextSlots() {
    // A new text needs both an enum value in SettingsTexts.h and a row here. stOutOfRange carries
    // a "%1" that ValidateSettings replaces with the setting's name. stNotifSoundItems joins the
    // two sound names with a comma, matching the sound indices 0 and 1.
    static const QList<Lang::TextSlot> table = {
        {stCaption, "Settings"},
        {stTitle, "Tabrino Application Settings"},
        {stCategTx, "Category"},
        {stMenu1, "User Interface"},
        {stMenu2, "Performance"},
        {stMenu3, "Storage and Data"},
        {stMenu4, "Experience"},
        {stMenu5, "Security"},
        {stFinishHolder, "Finalise"},
        {stSaveBt, "Save"},
        {stUISped, "How Tabrino looks, scrolls and lets you edit."},
        {stSubCat1, "Look and Behaviour"},
        {stScrSpeed, "Scrolling Speed"},
        {stInfoTheme, "Interface Style"},
        {stInfoEditType, "Value Editor"},
        {stEditMInfotxt1, "Direct  Edit"},
        {stEditMInfotxt2, "Dialog"},
        {stSubCat4, "Grid"},
        {stEnableNumberBar, "Enable Number Bar"},
        {stAutoLineSizing, "Automatic Line Sizing"},
        {stInfohl, "Height per Line"},
        {stNoLineNrBar, "Lines on number bar"},
        {stGrdLineHoriz, "Horisontal grid lines"},
        {stGrdLineVertic, "Vertical grid lines"},
        {stSubCat8, "Window"},
        {stTfilemenu, "Enable Top File Menu"},
        {stOpenlastdocc, "Open last document on startup"},
        {stRamPerf, "Switch features off to make Tabrino faster on large databases."},
        {stSubCat6, "Speed and Memory"},
        {stHighPerfUndo, "Disable Undo/Redo"},
        {stDisableItemHighl, "Disable Item Highlighting"},
        {stAllowIState, "Allow Item-State progressbar (not reccomended)"},
        {stEnInstaScroll, "Enable Instant Scroll"},
        {stStorageSav, "Where your databases are kept and how often they are saved."},
        {stSubCat2, "Auto Save"},
        {stAutoSavLb, "Disabled      1 Minute      5 Minutes      10 Minutes     30 Minutes       1 Hour"},
        {stInfoSave, "The open database is saved on its own at this interval."},
        {stSubCat3, "Workspace Location"},
        {stWorkLocInfo, "The folder that holds your databases and templates."},
        {stStoragext, "Storage Used by Databases:"},
        {stSubCat10, "File Associations"},
        {stFileAssioc, "Enable"},
        {stRemoveAssoc, "Disable"},
        {stLocalUsrAssoc, "Associations for Current User Only"},
        {stExperDes, "Sounds, colours, language and other personal touches."},
        {stNotifsdInf, "Notification Sound"},
        {stSubcat7, "Behaviour"},
        {stGrayprint, "Grayscale printing"},
        {stSubcat9, "Appearance"},
        {stBtStDesc, "Button Style"},
        {stSecurityTb, "Protect a database with a password from the Manage tab."},
        {stSubCat11, "Security"},
        {stSelectionDragInf, "Preffered action"},
        {stSelDragDef1, "Selection"},
        {stSelDragDef2, "Drag"},
        {stSelDragHint, "Hold CTRL to use the other action."},
        {stStartShowTips, "Show fun tips on startup"},
        {stSaveOnTextNav, "Save value on navigation in edit box"},
        {stNotifSoundItems, "Default,Harmony"},
        {stSubcat12, "Language"},
        {stThemSet, "Apply"},
        {stPlayHint, "Play the selected sound"},
        {stPickFolderHint, "Choose a folder"},
        {stNoWorkspaceTitle, "Workspace cannot be created"},
        {stNoWorkspaceText, "The workspace directory does not exists and cannot be created!"},
        {stNewInsideOld, "The new workspace cannot be a folder inside the current workspace."},
        {stOldInsideNew, "The new workspace cannot be a folder that holds the current workspace."},
        {stNewNotEmpty, "The new workspace folder is not empty. Choose an empty folder to move the files into."},
        {stNotAFullPath, "The workspace location must be a full folder path."},
        {stIsAFile, "The workspace location names a file, not a folder."},
        {stMeasuring, "Counting..."},
        {stOutOfRange, "A value on this page is outside its range: %1"},
        {stAccentColor, "Accent Colour"},
    };
    // A reference to the static table is returned, so callers never copy the 73 rows.
    return table;
}

// Each call scans the rows from the start until one matches, so the cost grows with the table.
QString SettingsText(int position) {
    for (const Lang::TextSlot& slot : SettingsTextSlots())
        if (slot.Position == position) return Lang::WindowText(QStringLiteral("Settings"), slot);
    // A position with no row, such as 19 or anything above 76, gives an empty string rather than
    // English.
    return {};
}

} // namespace tabrino
