// velsweep: removes an installed application as its install report describes, with a window
// or silently from the command line.
#include "uninstaller/engine/CommandLine.h"
#include "uninstaller/engine/SysConsole.h"
#include "uninstaller/engine/UninstallEntry.h"
#include "uninstaller/window/DesktopAppearance.h"
#include "uninstaller/window/TForm1.h"

#include <QApplication>
#include <QDir>

#include <memory>

using namespace tabrino;

int main(int argc, char** argv) {
    // The switches are taken as given, before Qt removes the options it knows.
    QStringList parameters;
    for (int i = 1; i < argc; ++i)
        parameters.append(QString::fromLocal8Bit(argv[i]));

    // Runs that show no window need no display.
    const bool silent = AsksForSilentRun(parameters);
    if (RunsWithoutWindow(parameters, ConsoleCalled()) || AsksForMaintenance(parameters))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    if (const auto status = RunMaintenance(parameters)) return *status;

    // The report is looked for beside the uninstaller.
    const QString folder = QCoreApplication::applicationDirPath();
    QDir::setCurrent(folder);

    FXThemeManager theme(silent ? MakeFixedAppearanceSource({}) : nullptr);
    TForm1 form(theme);
    const UninstallRun::StartOutcome outcome = form.FormCreate(folder, parameters);
    if (outcome.End) return outcome.ExitCode;
    form.Closed = [&form] { QCoreApplication::exit(form.Run().ExitCode()); };
    if (!form.Run().Silent) form.show();
    return app.exec();
}
