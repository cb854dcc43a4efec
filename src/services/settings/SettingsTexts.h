#pragma once
// Every text of the settings window: its position in the window's "Settings" branch and its
// built-in English. Positions 0 to 63 are the branch's items; 64 and above are texts this window
// added later, which language files may carry at those positions (until then they stay English).
#include "services/languages/WindowTexts.h"

#include <QString>

namespace tabrino {

// Positions, named for the control (or message) they set.
enum TSettingsText : int {
    stCaption = 0, stTitle = 1, stCategTx = 2, stMenu1 = 3, stMenu2 = 4, stMenu3 = 5, stMenu4 = 6,
    stMenu5 = 7, stFinishHolder = 8, stSaveBt = 9, stUISped = 10, stSubCat1 = 11, stScrSpeed = 12,
    stInfoTheme = 13, stInfoEditType = 14, stEditMInfotxt1 = 15, stEditMInfotxt2 = 16,
    stSubCat4 = 17, stEnableNumberBar = 18, stAutoLineSizing = 20, stInfohl = 21,
    stNoLineNrBar = 22, stGrdLineHoriz = 23, stGrdLineVertic = 24, stSubCat8 = 28,
    stTfilemenu = 29, stOpenlastdocc = 30, stRamPerf = 31, stSubCat6 = 32, stHighPerfUndo = 33,
    stDisableItemHighl = 34, stAllowIState = 35, stEnInstaScroll = 36, stStorageSav = 37,
    stSubCat2 = 38, stAutoSavLb = 39, stInfoSave = 40, stSubCat3 = 41, stWorkLocInfo = 42,
    stStoragext = 43, stSubCat10 = 44, stFileAssioc = 45, stRemoveAssoc = 46,
    stLocalUsrAssoc = 47, stExperDes = 48, stNotifsdInf = 49, stSubcat7 = 50, stGrayprint = 51,
    stSubcat9 = 52, stBtStDesc = 53, stSecurityTb = 54, stSubCat11 = 55, stSelectionDragInf = 56,
    stSelDragDef1 = 57, stSelDragDef2 = 58, stSelDragHint = 59, stStartShowTips = 60,
    stSaveOnTextNav = 61, stNotifSoundItems = 62, stSubcat12 = 63,
    // Added texts.
    stThemSet = 64, stPlayHint = 65, stPickFolderHint = 66, stNoWorkspaceTitle = 67,
    stNoWorkspaceText = 68, stNewInsideOld = 69, stOldInsideNew = 70, stNewNotEmpty = 71,
    stNotAFullPath = 72, stIsAFile = 73, stMeasuring = 74, stOutOfRange = 75, stAccentColor = 76,
};

// The table: one row per text, in position order.
const QList<Lang::TextSlot>& SettingsTextSlots();
// The text at `position` in the language in use ("Settings" branch), English by default.
QString SettingsText(int position);

} // namespace tabrino
