#pragma once
// Every text of the layout manager: its position in the window's "LayoutManager" branch and its
// built-in English. Positions 0 to 38 are the branch's items; 39 and above are texts this window
// added (the Backups page's line, the picture chooser, the failed resize and the theme names).
#include "services/languages/WindowTexts.h"

#include <QList>
#include <QString>

namespace tabrino {

enum TLayoutText : int {
    ltCaption = 0, ltTitle = 1, ltMenu1 = 2, ltMenu2 = 3, ltMenu3 = 4, ltMenu4 = 5, ltWanr = 6,
    ltSubCat1 = 7, ltColsInfoText = 8, ltLinesInfoText = 9, ltFontopz = 10, ltBolxInfoTXT = 11,
    ltSubCat3 = 12, ltTextLimiete = 13, ltHovOnCellHighl = 14, ltBPane = 15, ltSubCat2 = 16,
    ltCol = 17, ltDefineColorInfo1 = 18, ltDefineColorInfo7 = 24, ltPreSetter = 25,
    ltCallBackClt = 26, ltDiscardChanges = 27, ltSaveChanges = 28, ltTopBoxAllow = 29,
    ltEnableListHightlight = 30, ltSubCat4 = 31, ltSubCat5 = 32, ltHovopacity = 33, ltCategTx = 34,
    ltEnableInfoBoxLines = 35, ltSubCat6 = 36, ltPictureBg = 37, ltPBgPath = 38,
    // Added texts.
    ltBackupsInfo = 39, ltChoosePicture = 40, ltNoMemoryForSize = 41, ltTheme1 = 42,
    ltTheme6 = 47, ltPictureFiles = 48,
};

// The table: one row per text, in position order.
const QList<Lang::TextSlot>& LayoutTextSlots();
// The text at `position` in the language in use, English by default.
QString LayoutText(int position);

} // namespace tabrino
