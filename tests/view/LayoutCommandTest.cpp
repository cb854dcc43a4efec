// "Layout Manager" on the ribbon: the layout manager over the main window, Save applying to the
// open document, Discard leaving it, and "Open Backups" showing the backup window modally.
#include "view/main/TGUI.h"
#include "view/services/LayoutCommand.h"
#include "view/services/ServiceWindows.h"

#include "engine/grid/Mgr.h"
#include "kit/controls/CButton.h"
#include "services/backups/TBackupForm.h"
#include "services/layout/ColorSwatch.h"
#include "services/settings/SettingsIO.h"
#include "services/startup/AppFolders.h"

#include "kit/FindControl.h"
#include "kit/ModalDriver.h"
#include "services/TempHome.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

using test::Find;

TEST(LayoutCommandTest, SaveAppliesToTheDocumentAndDiscardLeavesIt) {
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "Save" : "Discard");
        test::TempHome home;
        home.MakeAppData();
        UserSettings().Workspace = home.Path(QStringLiteral("docs/"));
        TGUI window{UserSettings()};
        Mgr::Doc().DocumentModified = false;
        Mgr::Doc().Cells.SetText(3, 2, u"stays");
        QAction* command = window.Actions().Action(QStringLiteral("Ac_LayoutManager"));
        ASSERT_NE(command, nullptr);
        ASSERT_TRUE(command->isEnabled());
        QString title;
        test::WhenModal([&](QDialog* form) {
            title = form->windowTitle();
            Find<QLineEdit>(form, "Xdata")->setText(QStringLiteral("20"));
            Find<QLineEdit>(form, "Ydata")->setText(QStringLiteral("3000"));
            Find<ColorSwatch>(form, "Col_1")->SetColor(0x00FFFF);
            Find<CButton>(form, save ? "SaveChanges" : "DiscardChanges")->click();
        });
        command->trigger();
        EXPECT_EQ(title, u"Layout & Design Manager");
        EXPECT_EQ(Mgr::ArraySize(), save ? (TPoint{20, 3000}) : (TPoint{8, 1728}));
        EXPECT_EQ(Mgr::GridSettings().Colors.BackGround, save ? 0x00FFFF : 0xF3F3F3);
        EXPECT_EQ(Mgr::Doc().DocumentModified, save);
        EXPECT_EQ(Mgr::Doc().Cells.Text(3, 2), u"stays");
        EXPECT_EQ(QFileInfo::exists(AppData() + QStringLiteral("useroptions.cfg")), save);
    }
}

// The backup window opens where the layout manager stands, modal, and is not modal afterwards
// (the ribbon's Backups shows it as a window of its own).
TEST(LayoutCommandTest, OpenBackupsShowsTheBackupWindowModallyAtTheLayoutManager) {
    test::TempHome home;
    home.MakeAppData();
    UserSettings().Workspace = home.Path(QStringLiteral("docs/"));
    TGUI window{UserSettings()};
    TBackupForm& backups = window.Services().Backups();
    QPoint managerAt, backupsAt;
    Qt::WindowModality shownModality = Qt::NonModal;
    QTimer watch;
    watch.setInterval(2);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!backups.isVisible()) return;
        watch.stop();
        backupsAt = backups.frameGeometry().topLeft();
        shownModality = backups.windowModality();
        backups.close();
    });
    test::WhenModal([&](QDialog* form) {
        managerAt = form->frameGeometry().topLeft();
        watch.start();
        Find<CButton>(form, "CallBackClt")->click(); // returns once the backup window is closed
        form->close();
    });
    window.Actions().Action(QStringLiteral("Ac_LayoutManager"))->trigger();
    EXPECT_EQ(shownModality, Qt::ApplicationModal);
    EXPECT_EQ(backupsAt, managerAt);
    EXPECT_FALSE(backups.isVisible());
    EXPECT_EQ(backups.windowModality(), Qt::NonModal);
}

} // namespace
} // namespace tabrino
