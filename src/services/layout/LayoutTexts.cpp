/*
 * Holds the layout manager's text table and looks texts up in it: each row pairs a TLayoutText
 * position with its built-in English, and LayoutText hands the matching row to Lang::WindowText
 * under the branch name "LayoutManager".
 */
#include "services/layout/LayoutTexts.h"

namespace tabrino {

const QList<Lang::TextSlot>& LayoutTextSlots() {
    // Rows written as ltDefineColorInfo1 + n and ltTheme1 + n fill the positions between the named
    // ones (19 to 23 and 43 to 46), so every position from 0 to 48 has one row. The
    // ltNoMemoryForSize text takes %1 to %4, which ApplyLayout replaces with the new columns and
    // lines, then the old ones.
    static const QList<Lang::TextSlot> table = {
        {ltCaption, "Layout & Design Manager"},
        {ltTitle, "Tabrino Database Designer"},
        {ltMenu1, "Aspect"},
        {ltMenu2, "Properties"},
        {ltMenu3, "Personalization"},
        {ltMenu4, "Backups"},
        // A label shows "&&" as one ampersand.
        {ltWanr, "Be careful! Changing these some of these settings can affect data &&  permanently "
                 "remove cell blocks. Make sure you have a backup!"},
        {ltSubCat1, "Page Size"},
        {ltColsInfoText, "Colons"},
        {ltLinesInfoText, "Lines per page"},
        {ltFontopz, "Font"},
        {ltBolxInfoTXT, "Info Text Bold"},
        {ltSubCat3, "Highlighting"},
        {ltTextLimiete, "Array Limit"},
        {ltHovOnCellHighl, "Highlight hovering on cell"},
        {ltBPane, "Bottom Pane"},
        {ltSubCat2, "Colors"},
        {ltCol, "Click Me"},
        {ltDefineColorInfo1, "Background"},
        {ltDefineColorInfo1 + 1, "Lines"},
        {ltDefineColorInfo1 + 2, "Text"},
        {ltDefineColorInfo1 + 3, "Info Text"},
        {ltDefineColorInfo1 + 4, "Top Box"},
        {ltDefineColorInfo1 + 5, "Line Highlight"},
        {ltDefineColorInfo7, "Cell Highlight"},
        {ltPreSetter, "Custom Themes"},
        {ltCallBackClt, "Open Backups"},
        {ltDiscardChanges, "Discard"},
        {ltSaveChanges, "Save"},
        {ltTopBoxAllow, "Enable Top Info Box"},
        {ltEnableListHightlight, "Enable line highlight"},
        {ltSubCat4, "Text"},
        {ltSubCat5, "Interface Elements"},
        {ltHovopacity, "Hover Opacity"},
        {ltCategTx, "Categories"},
        {ltEnableInfoBoxLines, "Enable Top Box Lines"},
        {ltSubCat6, "Background Picture"},
        {ltPictureBg, "Picture Background"},
        {ltPBgPath, "Image Path (JPEG)"},
        {ltBackupsInfo, "Backups are copies of your workspace. Make one before you make the grid "
                        "smaller: the cells beyond the new size are removed."},
        {ltChoosePicture, "Choose a picture"},
        {ltNoMemoryForSize, "There is not enough memory for a grid of %1 columns and %2 lines. The "
                            "document keeps its size of %3 columns and %4 lines; nothing was lost."},
        {ltTheme1, "Default"},
        {ltTheme1 + 1, "Full Dark"},
        {ltTheme1 + 2, "Dark Purple"},
        {ltTheme1 + 3, "Ocean"},
        {ltTheme1 + 4, "Blue Light"},
        {ltTheme6, "Spook Medows"},
        {ltPictureFiles, "Pictures"},
    };
    return table;
}

QString LayoutText(int position) {
    // A linear search over the 49 rows; the whole slot goes along, position and English together.
    for (const Lang::TextSlot& slot : LayoutTextSlots())
        if (slot.Position == position) return Lang::WindowText(QStringLiteral("LayoutManager"), slot);
    // A position with no row, such as 49 or -1, gives an empty string rather than an English text.
    return {};
}

} // namespace tabrino
