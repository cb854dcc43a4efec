/*
 * Gives the main window two ways into the single update window. ShowUpdateCenter brings it forward
 * and checks at once. StartupUpdateCheck checks with the window hidden, and the window's
 * OnNewerFound brings it up.
 */
#include "services/update/UpdateCenter.h"

#include "kit/dialogs/FormPlacement.h"
#include "services/update/TUpdateForm.h"

namespace tabrino {

TUpdateForm& UpdateForm(QWidget* parent) {
    // If the window is ever destroyed, the QPointer turns null and the next call makes a new one.
    // `parent` matters only at creation.
    static QPointer<TUpdateForm> form;
    if (!form) form = new TUpdateForm(parent);
    return *form;
}

void ShowUpdateCenter(QWidget* parent) {
    TUpdateForm& form = UpdateForm(parent);
    form.LoadSetting();
    // Only a hidden window is resized, so an open one keeps its size.
    if (!form.isVisible()) form.adjustSize();
    CentreFormOver(&form, parent, true);
    form.raise();
    form.activateWindow();
    form.StartUpdateCheck();
}

StartupUpdateCheck::StartupUpdateCheck(QWidget* mainWindow, TUpdateForm* form)
    : Main(mainWindow), Form(form) {}

void StartupUpdateCheck::Run() {
    // Falls back to the shared window when none was given or the given one is gone.
    if (!Form) Form = &UpdateForm(Main);
    // The window stays hidden; a newer version brings it up (TUpdateForm::OnNewerFound).
    if (TUpdateForm* form = Form.data()) form->StartUpdateCheck();
}

} // namespace tabrino
