/*
 * Drives one uninstaller run as plain logic over an UninstallSurface. FormCreate reads the install
 * report, fills Options and the window's name and data option, then hands the command line to
 * ProcessParameters, which may end the program (help) or jump to page 2. Once on page 2 the
 * surface's timer calls Tick, which advances UninstallStep through the three removal steps and
 * calls FinishUninstall to pick page 3 or 4. Problems go to a message box or, in a silent run, to
 * ErrorStream or standard error.
 */
#include "uninstaller/engine/UninstallRun.h"

#include "uninstaller/engine/CommandLine.h"
#include "uninstaller/engine/InstallReport.h"
#include "uninstaller/engine/UninstallSteps.h"

#include <QFileInfo>

#include <cmath>

namespace tabrino {

namespace {

const QString ErrorTitle = QStringLiteral("Error");
const QString NoReportText =
    QStringLiteral("The uninstaller cannot start as there is no Install Report file avalabile");

} // namespace

UninstallRun::UninstallRun(UninstallSurface& Surface) : surface_(Surface) {}

UninstallRun::StartOutcome UninstallRun::FormCreate(const QString& Folder,
                                                    const QStringList& Parameters) {
    const bool noWindow = RunsWithoutWindow(Parameters, Console.CalledFromShell());
    const QString report = FindInstallReport(Folder);
    if (report.isEmpty()) {
        if (noWindow)
            WriteError(NoReportText);
        else
            surface_.ShowError(ErrorTitle, NoReportText);
        // {true, 1} ends the program with status 1 before any window is shown; an empty outcome
        // lets the window open.
        return {true, 1};
    }
    const ReportReading reading = ReadReportFile(report);
    Options = reading.Options;
    if (!reading.Complete()) {
        const QString text = IncompleteReportMessage(3 + reading.ValuesRead);
        // A run without a window cannot wait for someone to look at a half-read report.
        if (noWindow) {
            WriteError(text);
            return {true, 1};
        }
        // With a window, the message is shown and the window still opens with whatever Options
        // were read.
        surface_.ShowError(ErrorTitle, text);
        return {};
    }
    surface_.ShowAppName(Options.AppName);
    surface_.SetDataOptionVisible(!Options.AppDataPath.isEmpty() &&
                                  QFileInfo(Options.AppDataPath).isDir());
    if (const auto end = ProcessParameters(Parameters)) return {true, *end};
    return {};
}

std::optional<int> UninstallRun::ProcessParameters(const QStringList& Parameters) {
    bool start = false;
    // Switches act in command-line order; Help returns at once, so switches after it are ignored
    // and an earlier Start never reaches page 2.
    for (const Switch s : ParseSwitches(Parameters)) {
        switch (s) {
        case Switch::Help: {
            // A silent run shows no window, so its help goes to standard output too.
            const bool toConsole = Silent || AsksForSilentRun(Parameters);
            if (Console.Connect(toConsole)) {
                QStringList lines = ParameterList().split(u'\n');
                // Splitting "a\nb\n" gives "a", "b" and an empty last element, which would print
                // as a blank line.
                lines.removeLast(); // the list ends with a line break
                for (const QString& line : lines)
                    Console.QuickOutput(line);
                Console.Disconnect();
            } else {
                surface_.ShowParameterList(ParameterList());
            }
            return 0;
        }
        case Switch::Start:
            start = true;
            break;
        case Switch::Silent:
            // Silent implies Start and CloseAfterFinish, so the run begins and ends without anyone
            // pressing a button.
            start = true;
            Silent = true;
            CloseAfterFinish = true;
            break;
        case Switch::CloseAfterFinish:
            CloseAfterFinish = true;
            break;
        case Switch::KeepAppData:
            RemoveProgramData = false;
            break;
        }
    }
    if (start) GoToPage(2);
    return std::nullopt;
}

void UninstallRun::GoToPage(int Page) {
    // The Uninstall button is shown only on page 1 and the Close button only on pages 3 and 4;
    // page 2 has neither.
    surface_.SetNavigation(Page == 1, Page > 2);
    if (Page == 2) surface_.SetTickTimer(true);
    if (Page > 2) surface_.SetBusyVisible(false);
    if (Page < 1 || Page > 4) return;
    const int old = CurrentPage;
    CurrentPage = Page;
    surface_.SlidePage(Page, old);
}

void UninstallRun::Tick() {
    // Progress uses the step count before it is raised: ticks show 0, 33, 67, then 100 on the
    // fourth tick, which finishes the run.
    surface_.SetProgress(int(std::lround(UninstallStep / 3.0 * 100)));
    ++UninstallStep;
    if (UninstallStep > 3 || UninstallFailed) FinishUninstall();
    const auto report = [this](const QString& text) { Problem(text); };
    switch (UninstallStep) {
    case 1:
        RemoveLaunchers(Options, report);
        break;
    case 2:
        // Only the folder step can fail the run; launcher and entry problems are reported but
        // leave UninstallFailed unset.
        if (!RemoveFolders(Options, RemoveProgramData, report)) UninstallFailed = true;
        break;
    case 3:
        // After a failure this tick has finished the run already; a busy picture shown now
        // would spin on the last page for good.
        if (!Finished) surface_.SetBusyVisible(true);
        RemoveUninstallRecord(Options.AppName);
        break;
    default:
        break;
    }
}

void UninstallRun::FinishUninstall() {
    surface_.SetTickTimer(false);
    Finished = true;
    GoToPage(UninstallFailed ? 4 : 3);
    if (CloseAfterFinish) surface_.CloseWindow(0);
}

void UninstallRun::UninstallClicked() {
    GoToPage(CurrentPage + 1);
}

void UninstallRun::CloseClicked() {
    // CleanupCommand gives no command for some install paths; the window closes either way, 300 ms
    // later.
    if (const auto command = CleanupCommand(Options.InstallPath, CleanupDelaySeconds))
        StartCommand(*command);
    surface_.CloseWindow(300);
}

void UninstallRun::Problem(const QString& Text) {
    if (Silent)
        WriteError(Text);
    else
        surface_.ShowError(ErrorTitle, Text);
}

void UninstallRun::WriteError(const QString& Text) {
    if (ErrorStream) {
        ErrorStream(Text);
        return;
    }
    WriteErrorLine(Text);
}

} // namespace tabrino
