/*
 * Checks that the ribbon's settings command opens the settings window modally, in two passes. The
 * first pass closes the window without saving, and the second presses Save. Each pass builds a
 * fresh home folder, app data folder and main window. A modal handler moves the scroll-speed
 * slider to 33 and then closes the window or saves. Afterwards the multiplier and the presence of
 * useroptions.cfg must match the pass.
 */
#include "view/main/TGUI.h"

#include "kit/controls/CButton.h"
#include "kit/controls/CSlider.h"
#include "services/settings/SettingsIO.h"
#include "services/settings/TSettings.h"
#include "services/startup/AppFolders.h"

#include "kit/FindControl.h"
#include "kit/ModalDriver.h"
#include "services/TempHome.h"

#include <QAction>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

using test::Find;

// "Prefrences" on the ribbon opens the settings window modally; Save applies and writes the
// settings, closing it otherwise leaves them as they were.
TEST(SettingsCommandTest, PrefrencesOpensTheSettingsWindow) {
    for (const bool save : {false, true}) {
        // A new home for each pass, so the file written by the saving pass cannot be left over
        // from an earlier run.
        test::TempHome home;
        home.MakeAppData();
        UserSettings().Workspace = home.Path(QStringLiteral("docs/"));
        TGUI window{UserSettings()};
        QAction* prefrences = window.Actions().Action(QStringLiteral("Ac_Settings"));
        ASSERT_NE(prefrences, nullptr);
        ASSERT_TRUE(prefrences->isEnabled());
        QString title;
        // The handler is set up before trigger because the window opens modally and control only
        // returns after it closes.
        test::WhenModal([&](QDialog* form) {
            title = form->windowTitle();
            if (auto* speed = Find<CSlider>(form, "ScrollEd")) speed->SetPosition(33);
            CButton* saveButton = Find<CButton>(form, "SaveBt");
            // If SaveBt is not found the window is closed instead, and the saving pass then fails
            // on the checks below.
            if (save && saveButton) saveButton->click();
            else form->close();
        });
        prefrences->trigger();
        EXPECT_EQ(title, u"Settings");
        // Without Save, the multiplier must stay at 5 even though the slider was moved.
        EXPECT_EQ(UserSettings().ScrollMultiplier, save ? 33 : 5);
        EXPECT_EQ(QFileInfo::exists(AppData() + QStringLiteral("useroptions.cfg")), save);
    }
}

} // namespace
} // namespace tabrino
