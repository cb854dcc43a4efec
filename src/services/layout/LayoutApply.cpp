#include "services/layout/LayoutApply.h"

#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"
#include "services/layout/LayoutTexts.h"
#include "services/settings/SettingsIO.h"

#include <new>

namespace tabrino {

TLayoutResize ApplyLayout(const TLayoutValues& values, TUserSettings& settings,
                          const std::function<void()>& resize) {
    Document& doc = Mgr::Doc();
    const TPoint oldSize = doc.ArraySize;
    const TSheetSettings oldSheet = doc.GridSettings.Sheet;
    WriteLayoutValues(values, doc, settings);
    if (doc.PictureEnabled) Mgr::Hooks().LoadBackGroundImage();
    doc.MarkChanged();

    TLayoutResize outcome = TLayoutResize::Resized;
    const TPoint newSize{values.Columns.trimmed().toInt(), values.Rows.trimmed().toInt()};
    // The lines are shared with the copy until one is changed, so keeping it costs a copy of
    // the line table, not of the cells.
    const GridSnapshot before = doc.Cells.Snapshot();
    const SparseList<QString> titles = doc.ColumnTitles;
    const SparseList<bool> favourites = doc.FavoriteLines;
    doc.ArraySize = newSize;
    try {
        if (resize) resize();
        else Mgr::SetArrayLimits();
    } catch (const std::bad_alloc&) {
        // The resize may have stopped half-way: the grid as it was, at its old size.
        doc.ArraySize = oldSize;
        doc.GridSettings.Sheet.Colons = oldSheet.Colons;
        doc.GridSettings.Sheet.Lines = oldSheet.Lines;
        doc.Cells.Resize(oldSize.X, oldSize.Y);
        doc.Cells.Restore(before);
        doc.ColumnTitles = titles;
        doc.FavoriteLines = favourites;
        Mgr::SetArrayLimits();
        outcome = TLayoutResize::KeptOldSize;
        const QStringList numbers = {QString::number(newSize.X), QString::number(newSize.Y),
                                     QString::number(oldSize.X), QString::number(oldSize.Y)};
        QString text = LayoutText(ltNoMemoryForSize);
        for (int i = 0; i < numbers.size(); ++i)
            text.replace(QStringLiteral("%") + QString::number(i + 1), numbers[i]);
        Mgr::cbdialog(DIALOGS(78), text, ctError, Buttons(mbOK));
    }
    SettingsIO(true);
    return outcome;
}

} // namespace tabrino
