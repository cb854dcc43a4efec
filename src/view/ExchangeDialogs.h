#pragma once
// The import and export flows' window seam on the main window: the file dialogs, the progress
// banner and the grid's view parts.
#include "exchange/ExchangeWindow.h"

#include <functional>

namespace tabrino {

class TGUI;

class ExchangeDialogs : public ExchangeWindow {
public:
    explicit ExchangeDialogs(TGUI& window) : Window(window) {}

    // Chooses a file instead of the dialog (tests): (save, request) -> the path and the chosen
    // filter's number from 1; an empty path is a cancel.
    std::function<QString(bool save, const FileDialogRequest& request, int& filterIndex)> ChooseFile;

    bool SaveFileDialog(const FileDialogRequest& request, QString& fileName, int& filterIndex) override;
    bool OpenFileDialog(const FileDialogRequest& request, QString& fileName) override;
    void WriteMessageOnForm(const QString& text, int picture, int progress) override;
    void ClearViewPart(int part) override;

    // Runs an import or export flow (Ac_ExportExecute, Ac_LoadFromFileExecute). The banner lasts
    // only as long as the work, and the grid is redrawn whole afterwards: an import may have
    // changed the document's size and moved the view to its top.
    void Run(void (*flow)(ExchangeWindow&));

    // "Name (*.a *.b)" for each filter, in order.
    static QStringList FilterTexts(const FileDialogRequest& request);

private:
    QString Choose(bool save, const FileDialogRequest& request, int& filterIndex);

    TGUI& Window;
};

} // namespace tabrino
