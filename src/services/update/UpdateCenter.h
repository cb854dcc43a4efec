#pragma once
// The update centre's entry points for the main window: the Help tab's "Update Center" and the
// delayed start-up check.
#include <QPointer>

class QWidget;

namespace tabrino {

class TUpdateForm;

// The program's one update window, made on the first call (the editor makes it at start with
// `parent` = the main window) and kept for the whole run.
TUpdateForm& UpdateForm(QWidget* parent);

// `Ac_UpdateCenter`: sets the window's check box from the setting, applies its texts, shows it
// centred over `parent` and starts a check.
void ShowUpdateCenter(QWidget* parent);

// The start-up check, run by the main window's `DelayedUpdateCheck` timer when "Check for
// updates at startup" is on: it checks with the window out of sight and brings the window up,
// centred over the main window, only when the server names a newer version. Failures and "up to
// date" show nothing. (A hidden window that finds a newer version always comes up, as the
// window's own rule.)
class StartupUpdateCheck {
public:
    // `form`: the window to use; by default the program's one (UpdateForm).
    explicit StartupUpdateCheck(QWidget* mainWindow, TUpdateForm* form = nullptr);
    void Run();

private:
    QPointer<QWidget> Main;
    QPointer<TUpdateForm> Form;
};

} // namespace tabrino
