#pragma once
// What the import and export need from the main window: its two file dialogs, the progress
// banner and clearing a part of the view. The message log and the work indicator default to the
// engine's seams (Messages::MsLog, ViewHooks::WorkMode), which the main window already serves.
#include "engine/grid/Mgr.h"

#include <QList>
#include <QString>

namespace tabrino {

struct FileDialogFilter {
    QString Name;
    QString Patterns; // "*.txt" or "*.txt;*.tabrino"
};

struct FileDialogRequest {
    QString Title;
    QList<FileDialogFilter> Filters;
    int FilterIndex = 1; // the filter chosen at start, from 1
};

class ExchangeWindow {
public:
    virtual ~ExchangeWindow() = default;
    // The save dialog; false when cancelled. `filterIndex` comes back as the filter chosen
    // (from 1).
    virtual bool SaveFileDialog(const FileDialogRequest& request, QString& fileName,
                                int& filterIndex) = 0;
    // The open dialog; false when cancelled.
    virtual bool OpenFileDialog(const FileDialogRequest& request, QString& fileName) = 0;
    // The progress banner over the grid: a text, a picture of the 40-pixel image list and a
    // percentage (-1: no bar). Long work calls it from the user-interface thread; the window
    // repaints the banner before it returns.
    virtual void WriteMessageOnForm(const QString& text, int picture, int progress) = 0;
    // Clears and redraws a part of the grid view (0: the whole grid).
    virtual void ClearViewPart(int part) = 0;

    virtual void MsLog(const QString& text, int importance, int picture, bool sound) {
        Mgr::Message().MsLog(text, importance, picture, sound);
    }
    virtual void WorkMode(bool work, const QString& text, bool marquee, int position,
                          bool showPercent, int color) {
        Mgr::Hooks().WorkMode(work, text, marquee, position, showPercent, color);
    }
};

} // namespace tabrino
