/*
 * Runs the layout manager as a modal dialog and applies what it accepted. ShowModallyAt makes any
 * top-level window application-modal for the length of a local event loop, which ends when that
 * window hides or is destroyed. The backup window opened from the layout manager uses it to appear
 * at the manager's top-left corner.
 */
#include "view/services/LayoutCommand.h"

#include "engine/grid/Mgr.h"
#include "kit/dialogs/FormPlacement.h"
#include "services/backups/TBackupForm.h"
#include "services/layout/LayoutApply.h"
#include "services/layout/TDesignManager.h"
#include "services/settings/SettingsIO.h"
#include "services/startup/DecorateForm.h"
#include "view/main/TGUI.h"
#include "view/services/ServiceWindows.h"

#include <QEvent>
#include <QEventLoop>
#include <QPointer>

#include <memory>

namespace tabrino {
namespace {

// Ends a local event loop when the watched window hides.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : Loop(loop) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Returning false lets the Hide event still reach the window.
        if (event->type() == QEvent::Hide) Loop.quit();
        return false;
    }

private:
    QEventLoop& Loop;
};

} // namespace

void ShowModallyAt(QWidget& window, const QPoint& position) {
    QPointer<QWidget> guard(&window);
    const Qt::WindowModality before = window.windowModality();
    // Modality takes effect only when a window is shown.
    window.hide();
    window.setWindowModality(Qt::ApplicationModal);
    window.move(position);
    QEventLoop loop;
    HideWatcher watcher(loop);
    window.installEventFilter(&watcher);
    // Destruction also ends the loop; the guard is then null and the cleanup below is skipped.
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window.show();
    window.raise();
    window.activateWindow();
    loop.exec(QEventLoop::DialogExec);
    if (!guard) return;
    guard->removeEventFilter(&watcher);
    guard->setWindowModality(before);
}

void InitLYManager(TGUI& gui) {
    TDesignManagerServices services;
    services.OpenBackups = [&gui](QWidget* over) {
        TBackupForm& backups = gui.Services().Backups();
        backups.retranslate();
        ShowModallyAt(backups, over->frameGeometry().topLeft());
    };
    // The unique_ptr deletes the dialog when the function returns, even though `gui` is its
    // parent.
    const auto window = std::make_unique<TDesignManager>(LayoutValuesOf(Mgr::Doc(), UserSettings()),
                                                         std::move(services), &gui);
    DecorateForm(*window);
    CentreFormOver(window.get(), &gui, false);
    window->exec();
    if (window->Accepted()) ApplyLayout(window->AcceptedValues(), UserSettings());
    // Settings are reapplied and the window is redrawn even when nothing was accepted.
    gui.ApplySettings();
    Mgr::Hooks().FullRedraw(rmComplete);
}

} // namespace tabrino
