/*
 * Turns the argument list into a TCommandLine, and shows the restore dialog that the reset
 * switches lead to.
 */
#include "services/startup/CommandLine.h"

#include "engine/grid/Mgr.h"

#include <QDir>
#include <QFileInfo>

namespace tabrino {

TCommandLine ExamineCommandLine(const QStringList& args,
                                const std::function<bool()>& restorePrompt) {
    TCommandLine result;
    for (const QString& arg : args) {
        // Each test stands on its own: an argument may be a file and a switch at once.
        if (QFileInfo(arg).isFile()) result.StartDocument = QFileInfo(arg).absoluteFilePath();
        if (arg == u"/debug") {
            result.Debug = true;
            result.QuickStart = true;
        }
        if (arg == u"/reset-app-data" || arg == u"/reset") {
            // An absent prompt, or one that returns false, lets the examination go on to the later
            // arguments.
            if (restorePrompt && restorePrompt()) {
                result.EndProgram = true;
                return result;
            }
        }
        if (arg == u"/quick") result.QuickStart = true;
    }
    return result;
}

QString SupportSite() { return QStringLiteral("https://tabrino.velmorsoftware.example/support"); }

bool RunRestorePrompt(const QString& appData, const std::function<void(const QString&)>& openSite) {
    const int answer = Mgr::cbdialog(
        QStringLiteral("Tabrino Restore"),
        QStringLiteral("Restore all settings to defaults? This will not affect your database."),
        ctWarning, Buttons(mbYes, mbNo, mbHelp));
    switch (answer) {
    case mrYes:
        // A missing folder is no error; the program ends all the same.
        if (!appData.isEmpty()) QDir(appData).removeRecursively();
        return true;
    case mrNo:
        return true;
    case mrHelp:
        if (Mgr::cbdialog(QStringLiteral("Help"),
                          QStringLiteral("Support for Tabrino is found at ") + SupportSite() +
                              QStringLiteral("\rOpen the support site now?"),
                          ctQuestion, Buttons(mbYes, mbNo)) == mrYes &&
            openSite)
            openSite(SupportSite());
        return true;
    // Any other answer, such as the dialog closed without a button, keeps the program running.
    default:
        return false;
    }
}

} // namespace tabrino
