#pragma once
// The program's way from its command line to the running main window: the windows created at
// start, the command line with its restore prompt, the start-up screen and its steps, the
// first-run welcome window, and the close query wired to the main window.
#include "services/startup/CommandLine.h"
#include "services/welcome/TWelcomeForm.h"

#include <QPointer>
#include <QStringList>

#include <memory>

namespace tabrino {

class LanguageBox;
class SingleInstance;
class TGUI;
class TInitScreen;

class EditorStartup {
public:
    EditorStartup();
    ~EditorStartup();

    // Program entry steps 2 to 8. False when the program must end now (the restore prompt);
    // otherwise the caller runs the event loop.
    bool Start(const QStringList& args);

    TGUI& Gui() { return *Main; }
    TInitScreen& InitScreen() { return *Init; }
    TWelcomeForm* Welcome() const { return WelcomeWindow; }
    const TCommandLine& CommandLine() const { return Cmd; }
    int LanguageLoads() const { return LanguageLoadCount; }
    // The Help page's language list.
    LanguageBox* Languages() const { return LanguageList; }
    // The welcome finish (the last page's button).
    void WelcomeFinish(const WelcomeChoices& choices);
    // How the program ends from the welcome window or a second instance; tests replace it.
    std::function<void(int)> EndProgram;
    // The executable the file types open and the single-instance name are built from.
    QString ExecutablePath;

private:
    bool RunStep(int step);
    bool StepFirstRun();
    void StepSettingsAndDocument();
    void StepWindow();
    void StepFinish();

    std::unique_ptr<TGUI> Main;
    std::unique_ptr<TInitScreen> Init;
    std::unique_ptr<SingleInstance> Instance;
    QPointer<TWelcomeForm> WelcomeWindow;
    LanguageBox* LanguageList = nullptr;
    TCommandLine Cmd;
    int LanguageLoadCount = 0;
    bool Finished = false;
};

} // namespace tabrino
