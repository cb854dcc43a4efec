#pragma once
// Preparing the workspace and the start document, the main window's close query, and the two
// ways the program ends on its own.
#include <QString>

#include <functional>

class QWidget;

namespace tabrino {

// Creates the workspace folder and its "Templates" sub-folder where missing. Raises
// std::runtime_error when a folder cannot be created.
void InitiateWorkspaceLocation();

// Settings, workspace and the start document (`fexplorer` replaces the remembered one when not
// empty). May raise; the caller ends the program with the E9 reason then.
void InitializeApplication(const QString& fexplorer);

// The main window's close query: placement and last document written, the save question
// (Cancel, or a save that failed, keeps the window open), and the settings file written in
// every case. Returns whether the window may close. `saveDocument` saves the way the Save
// command does (asking before it replaces a partly read file); false when nothing was written.
bool FormCloseQuery(QWidget& mainWindow, const std::function<bool()>& saveDocument);

// Hides `windows`, shows the reason in a critical dialog when not empty, and ends the program
// at once without writing anything.
void TerminateApplication(const QString& reason);
// Starts the program's own executable again without arguments. Without `force` the main window
// is asked to close first, through its close query; when the close is refused nothing starts.
// With `force` this process ends at once.
void RestartApplication(bool force, QWidget* mainWindow);

// What "ends the program" means; tests replace it (the default leaves the process at once).
void SetProgramEndHandler(std::function<void(int exitCode)> handler);
// The windows TerminateApplication hides (start-up screen, main window, ...).
void RegisterTerminateWindow(QWidget* window);

} // namespace tabrino
