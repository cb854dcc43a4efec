// Languages: reading a shipped language file, the start-up step with German against English,
// and switching the language of an editor with its windows open.
#include "services/languages/Lang.h"
#include "services/settings/SettingsIO.h"
#include "services/startup/AppFolders.h"
#include "services/welcome/TWelcomeForm.h"
#include "view/services/LanguageBox.h"
#include "view/main/TGUI.h"
#include "view/messages/TMessagesAll.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace tabrino {
namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "language_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// A fresh data folder holding "langset.ini" with `identifier`, or none for English.
struct DataFolder {
    QTemporaryDir Home;
    explicit DataFolder(const QString& identifier) {
        qputenv("XDG_DATA_HOME", Home.path().toLocal8Bit());
        QDir().mkpath(AppData());
        if (!identifier.isEmpty()) Lang::SaveLanguageSetting(identifier);
    }
};

// The main window with the windows a session has open beside it.
struct OpenWindows {
    std::unique_ptr<TGUI> Main;
    std::unique_ptr<TWelcomeForm> Welcome;
    OpenWindows() {
        App();
        Main = std::make_unique<TGUI>(UserSettings());
        InstallLanguageBox(*Main);
        Main->ShowMessagesWindow();
        Welcome = std::make_unique<TWelcomeForm>(Lang::AvailableLanguages());
        Welcome->setAttribute(Qt::WA_DeleteOnClose, false);
        Main->show();
        Welcome->show();
        QCoreApplication::processEvents();
    }
};

void BM_ReadGermanFile(benchmark::State& state) {
    App();
    const QString path = Lang::FolderOf(QStringLiteral("lang_DE")) + QStringLiteral("locales.langxm");
    for (auto _ : state) {
        TLangStructure file;
        if (!file.LoadFromFile(path)) state.SkipWithError("the German file does not read");
        benchmark::DoNotOptimize(file.BranchesCount());
    }
}
BENCHMARK(BM_ReadGermanFile)->Unit(benchmark::kMicrosecond);

// Start-up step 1 with the main window created: English (no "langset.ini") or German.
void BM_StartupLanguageStep(benchmark::State& state) {
    OpenWindows windows;
    DataFolder data(state.range(0) ? QStringLiteral("lang_DE") : QString());
    for (auto _ : state) {
        state.PauseTiming();
        Lang::ResetToBuiltIn();
        state.ResumeTiming();
        Lang::LoadLanguageFiles();
    }
    if (Lang::CurrentLocale() != (state.range(0) ? u"lang_DE" : u"lang_EN"))
        state.SkipWithError("the language was not loaded");
    state.SetLabel(state.range(0) ? "German" : "English");
    Lang::ResetToBuiltIn();
}
BENCHMARK(BM_StartupLanguageStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A user's switch with the main window, the message history and the welcome window open:
// German and Russian in turn, each read from its file and applied to every window.
void BM_SwitchLanguageOfOpenWindows(benchmark::State& state) {
    OpenWindows windows;
    bool german = false;
    for (auto _ : state) {
        german = !german;
        Lang::LoadLanguageFromLocale(german ? QStringLiteral("lang_DE") : QStringLiteral("lang_RU"));
    }
    if (!Lang::IsLoaded() || windows.Welcome->windowTitle() == u"Welcome to Tabrino!")
        state.SkipWithError("the windows did not follow the language");
    Lang::ResetToBuiltIn();
}
BENCHMARK(BM_SwitchLanguageOfOpenWindows)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tabrino

BENCHMARK_MAIN();
