#pragma once
// What the grid area asks of the window that holds it. Every call has a harmless default so the
// grid works on its own (tests, the preview program); the main window overrides what it shows.
#include <QString>

class QMenu;
class QWidget;

namespace tabrino {

class GridHost {
public:
    virtual ~GridHost() = default;
    // The status band texts: the pointer's cell and the first shown line.
    virtual void SetPosMouse(const QString& /*text*/) {}
    virtual void SetLinePosition(const QString& /*text*/) {}
    // The work indicator.
    virtual void WorkMode(bool /*work*/, const QString& /*text*/) {}
    // The grid changed something that enables or disables commands (selection, document).
    virtual void UpdateActions() {}
    // Adds the clipboard and favourite entries to the table's context menu before it opens;
    // `hasSelection` tells which of them apply.
    virtual void ExtendContextMenu(QMenu& /*menu*/, bool /*hasSelection*/) {}
    // Ctrl+T: moves the keyboard focus from the grid to the ribbon (true when it did).
    virtual bool FocusRibbon() { return false; }
    // The window editors are centred over (the main window); null centres over the grid.
    virtual QWidget* MainWindow() { return nullptr; }
    // Whether the main window is the active window (some commands act only then).
    virtual bool MainWindowActive() { return true; }
};

} // namespace tabrino
