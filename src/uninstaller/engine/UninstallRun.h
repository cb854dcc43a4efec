#pragma once
// One run of the uninstaller: start-up from the install report and the command line, the pages,
// the tick sequence of the removal steps and the end. Plain code: the window implements
// UninstallSurface and forwards its events here; tests drive the run with a recording surface
// and call Tick() themselves.
//
// Pages: 1 welcome (Uninstall button, "Remove Program Data" option), 2 running (progress, no
// buttons), 3 finished and 4 failed (Close button). One tick a second while on page 2:
//   progress := round(UninstallStep / 3 x 100); UninstallStep += 1;
//   after the third step (or a failure) FinishUninstall; then the step of the new number:
//   1 launchers, 2 folders, 3 uninstall entry, 4 nothing.
// So a failure in step 2 ends the run on the next tick, which still removes the entry (without
// showing the busy picture on the last page).
//
// In a silent run every message goes to the error stream instead of a window.
#include "uninstaller/engine/AppOptions.h"
#include "uninstaller/engine/CleanupCommand.h"
#include "uninstaller/engine/SysConsole.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tabrino {

class UninstallSurface {
public:
    virtual ~UninstallSurface() = default;
    // The caption, the title label and the pages' texts take the application's name.
    virtual void ShowAppName(const QString& AppName) = 0;
    virtual void SetDataOptionVisible(bool Visible) = 0;
    // Page NewPage slides in over OldPage.
    virtual void SlidePage(int NewPage, int OldPage) = 0;
    virtual void SetNavigation(bool UninstallVisible, bool CloseVisible) = 0;
    virtual void SetBusyVisible(bool Visible) = 0;
    virtual void SetProgress(int Position) = 0;
    virtual void SetTickTimer(bool On) = 0;
    // Closes the window (which ends the program) after DelayMs.
    virtual void CloseWindow(int DelayMs) = 0;
    // A modal error message, and the parameter list in a message box.
    virtual void ShowError(const QString& Title, const QString& Text) = 0;
    virtual void ShowParameterList(const QString& List) = 0;
};

class UninstallRun {
public:
    explicit UninstallRun(UninstallSurface& Surface);

    AppOptions Options;
    int UninstallStep = 0;
    bool UninstallFailed = false;
    bool CloseAfterFinish = false;
    int CurrentPage = 1;
    bool RemoveProgramData = true; // the "Remove Program Data" option
    bool Silent = false;           // the window is never shown
    bool Finished = false;         // FinishUninstall ran

    // What the program does after start-up.
    struct StartOutcome {
        bool End = false; // end at once with ExitCode, without showing the window
        int ExitCode = 0;
    };

    // Start-up after the working directory was set to Folder (the uninstaller's own folder):
    // the report, the application's name, the data option, then the command line.
    StartOutcome FormCreate(const QString& Folder, const QStringList& Parameters);
    // The switches, in order; a value when the program must end (help).
    std::optional<int> ProcessParameters(const QStringList& Parameters);

    void GoToPage(int Page);
    // One tick of the step timer.
    void Tick();
    void FinishUninstall();
    // The Uninstall button: the next page (from page 1 the run starts).
    void UninstallClicked();
    // The Close button: starts the clean-up command, then closes after 300 ms.
    void CloseClicked();

    // The program's exit status: 1 after a failed run (or when it could not start), else 0.
    int ExitCode() const { return UninstallFailed ? 1 : 0; }

    // Services, replaceable for tests.
    SysConsole Console;
    std::function<bool(const ShellCommand&)> StartCommand = StartDetached;
    std::function<void(const QString&)> ErrorStream; // default: standard error
    int CleanupDelaySeconds = 5;

private:
    void Problem(const QString& Text);
    void WriteError(const QString& Text);

    UninstallSurface& surface_;
};

} // namespace tabrino
