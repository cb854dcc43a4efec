#pragma once
// The document commands of the ribbon: open, save, save as, reload, auto-save, the sort menu,
// the column counter, undo and redo. They talk to the user through the engine's prompts and
// messages.
#include "engine/file/BackgroundSave.h"

#include <QString>

#include <functional>

class QWidget;

namespace tabrino {

class DocumentCommands {
public:
    explicit DocumentCommands(QWidget* parent) : Parent(parent) {}

    // Chooses a file: (save, caption, filter) -> path, empty when cancelled. Tests replace it.
    std::function<QString(bool save, const QString& caption, const QString& filter)> ChooseFile;
    // Opens a folder, web or mail address through the desktop.
    std::function<void(const QString& url)> OpenUrl;
    // Scrolls line `y` to the top with column `x` current (the grid does it once it exists).
    std::function<void(int x, int y)> ScrollTo;

    void OpenFile();
    // Save: false when the document was not written (it then stays marked as changed). Asks
    // before replacing a file the document was not read completely from, and offers Save As.
    bool Save();
    bool SaveAs();
    void Reload();
    // Starts writing the document over its file on the worker pool, unless it was not read
    // completely (then logs why, once) or an earlier auto-save is still being written (the tick
    // is skipped). The document is "modified" afterwards only when it changed meanwhile; a
    // failure is shown with the writer's dialog. True when a write was started.
    bool AutoSave();
    // The auto-save writer (tests wait for it and stop it at its steps).
    BackgroundSave& AutoSaveWriter() { return Background; }
    void Sort(bool compareAsNumbers, bool removeLineSpaces);
    void SortHelp();
    void ColumnCounter();
    void Undo();
    void Redo();

    static QString WebSite();
    static QString ContactMail();

private:
    QString Choose(bool save, const QString& caption, const QString& filter);
    void Redraw();
    // Writes the document to `path`, which becomes its path when the write succeeded.
    bool WriteTo(const QString& path);
    void AutoSaveFinished(const TImageWriteResult& result, const DocumentImage& image);

    QWidget* Parent;
    QString SkipLogged; // the last auto-save skip written to the log, so each is logged once
    BackgroundSave Background;
};

} // namespace tabrino
