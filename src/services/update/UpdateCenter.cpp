#include "services/update/UpdateCenter.h"

#include "kit/dialogs/FormPlacement.h"
#include "services/update/TUpdateForm.h"

namespace tabrino {

TUpdateForm& UpdateForm(QWidget* parent) {
    static QPointer<TUpdateForm> form;
    if (!form) form = new TUpdateForm(parent);
    return *form;
}

void ShowUpdateCenter(QWidget* parent) {
    TUpdateForm& form = UpdateForm(parent);
    form.LoadSetting();
    CentreFormOver(&form, parent, true);
    form.raise();
    form.activateWindow();
    form.StartUpdateCheck(false);
}

StartupUpdateCheck::StartupUpdateCheck(QWidget* mainWindow, TUpdateForm* form)
    : Main(mainWindow), Form(form) {}

void StartupUpdateCheck::Run() {
    if (!Form) Form = &UpdateForm(Main);
    TUpdateForm* form = Form;
    QPointer<QWidget> main = Main;
    form->OnNewerFound = [form, main] {
        form->LoadSetting();
        CentreFormOver(form, main, true);
    };
    form->StartUpdateCheck(true);
}

} // namespace tabrino
