/*
 * Implements the exchange flows' window seam on TGUI. The open and save dialogs share one routine,
 * which either calls the ChooseFile hook or runs a QFileDialog built from the request's filters.
 * Filter numbers count from 1 on both sides of the seam. Banner picture numbers are mapped to
 * ribbon pictures. Run wraps a whole flow so that the banner is cleared and the grid redrawn once
 * the flow returns.
 */
#include "view/ExchangeDialogs.h"

#include "view/actions/RibbonPictures.h"
#include "view/grid/GridArea.h"
#include "view/main/TGUI.h"

#include <QFileDialog>

namespace tabrino {

QStringList ExchangeDialogs::FilterTexts(const FileDialogRequest& request) {
    QStringList out;
    for (const FileDialogFilter& f : request.Filters) {
        QString patterns = f.Patterns;
        // Semicolon-separated patterns become blank-separated for Qt's name filters. For example,
        // the name "Text" with "*.csv;*.txt" gives "Text (*.csv *.txt)".
        patterns.replace(u';', u' ');
        out.append(f.Name + QStringLiteral(" (") + patterns.trimmed() + u')');
    }
    return out;
}

QString ExchangeDialogs::Choose(bool save, const FileDialogRequest& request, int& filterIndex) {
    // The requested filter stays the answer unless a dialog reports another, so a cancel or an
    // unmatched filter leaves the caller's number as it was.
    filterIndex = request.FilterIndex;
    if (ChooseFile) return ChooseFile(save, request, filterIndex);
    const QStringList filters = FilterTexts(request);
    QFileDialog dialog(&Window, request.Title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    // A number outside 1..count, such as 0, leaves Qt's default filter selected.
    if (request.FilterIndex >= 1 && request.FilterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(request.FilterIndex - 1));
    // Both a cancel and an empty selection return an empty path, which the callers read as a
    // cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    // This matches the shown filter text exactly. A miss (-1) keeps the requested number.
    const int chosen = filters.indexOf(dialog.selectedNameFilter());
    if (chosen >= 0) filterIndex = chosen + 1;
    return dialog.selectedFiles().constFirst();
}

bool ExchangeDialogs::SaveFileDialog(const FileDialogRequest& request, QString& fileName,
                                     int& filterIndex) {
    const QString chosen = Choose(true, request, filterIndex);
    if (chosen.isEmpty()) return false;
    fileName = chosen;
    return true;
}

bool ExchangeDialogs::OpenFileDialog(const FileDialogRequest& request, QString& fileName) {
    // Opening has no filter out-parameter, so this local takes the chosen number and is then
    // dropped.
    int filterIndex = request.FilterIndex;
    const QString chosen = Choose(false, request, filterIndex);
    if (chosen.isEmpty()) return false;
    fileName = chosen;
    return true;
}

void ExchangeDialogs::WriteMessageOnForm(const QString& text, int picture, int progress) {
    // Picture 6 of the banner pictures is the spreadsheet being written or read.
    const QPixmap pixmap = picture < 0 ? QPixmap()
                           : RibbonPicture(picture == 6 ? QStringLiteral("export")
                                                        : QStringLiteral("messages"))
                                 .pixmap(40, 40);
    Window.WriteMessageOnForm(text, pixmap, progress);
}

void ExchangeDialogs::Run(void (*flow)(ExchangeWindow&)) {
    // If the flow throws, the banner is not cleared and the grid is not redrawn.
    flow(*this);
    Window.WriteMessageOnForm(QString(), QPixmap(), -1);
    Window.Grid().FullRedraw(rmComplete);
}

void ExchangeDialogs::ClearViewPart(int part) {
    Window.Grid().ClearViewPart(part);
}

} // namespace tabrino
