/*
 * Runs the settings window modally over the main window, giving it a notification-sound player,
 * the executable path and a language list tied to the main window's language box. Accepted values
 * are applied and written, and then the backup timer is synced. Whether or not anything was
 * accepted, the main window re-applies its settings and the grid is redrawn in full.
 */
#include "view/services/SettingsCommand.h"

#include "engine/grid/Mgr.h"
#include "kit/dialogs/FormPlacement.h"
#include "services/languages/Lang.h"
#include "services/settings/SettingsIO.h"
#include "services/settings/SettingsSave.h"
#include "services/settings/TSettings.h"
#include "services/startup/DecorateForm.h"
#include "view/services/LanguageBox.h"
#include "view/main/TGUI.h"
#include "view/messages/NotificationSounds.h"

#include <QCoreApplication>

#include <memory>

namespace tabrino {

void InitSettings(TGUI& gui) {
    SettingsWindowServices services;
    // The lambda holds its own copy of the shared pointer, so the player outlives this scope for
    // as long as the moved services keep PlaySound.
    auto sounds = std::make_shared<NotificationSounds>();
    services.PlaySound = [sounds](int index) { sounds->Play(index); };
    services.Executable = QCoreApplication::applicationFilePath();
    // The window's language list acts as the main window's language box does: the choice is
    // remembered and the restart notice shows once; the box then shows the same choice.
    services.Languages.Names = Lang::AvailableLanguages();
    services.Languages.Current = Lang::ChosenDisplayName();
    // When the main window has a language box, the choice goes through it so the box and the
    // window agree; otherwise the language is changed directly.
    services.Languages.Chosen = [&gui](const QString& name) {
        if (auto* box = gui.findChild<LanguageBox*>()) {
            box->Choose(name);
            box->Fill(Lang::AvailableLanguages(), name);
        } else {
            Lang::LanguageChange(name, false);
        }
    };
    const auto window = std::make_unique<TSettings>(UserSettings(), std::move(services), &gui);
    DecorateForm(*window);
    CentreFormOver(window.get(), &gui, false);
    window->exec();
    if (window->Accepted()) {
        ApplyAcceptedSettings(window->AcceptedValues());
        // This comes after ApplyAcceptedSettings so that the timer reads the newly accepted backup
        // period.
        gui.Services().SyncBackupTimer();
    }
    gui.ApplySettings();
    Mgr::Hooks().FullRedraw(rmComplete);
}

} // namespace tabrino
