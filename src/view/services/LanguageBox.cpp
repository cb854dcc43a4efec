/*
 * Builds the ribbon's language picker and places it in the main window. A label sits above a row
 * with the combo box and a restart notice that starts hidden. Picking an entry calls
 * Lang::LanguageChange, and the box's first pick also shows the notice and calls OnFirstChoice.
 * InstallLanguageBox wires both callbacks to the main window and puts the box in place of the
 * Mn_Language command's button, or else on the Help tab, or else leaves it hidden.
 */
#include "view/services/LanguageBox.h"

#include "engine/seams/MessageTables.h"
#include "services/languages/Lang.h"
#include "services/startup/AppLifetime.h"
#include "view/actions/RibbonPictures.h"
#include "view/main/Ribbon.h"
#include "view/main/TGUI.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

namespace tabrino {

LanguageBox::LanguageBox(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LanguageBox"));
    Mn_LangTxt = new QLabel;
    Mn_LangTxt->setObjectName(QStringLiteral("Mn_LangTxt"));
    Mn_Language = new QComboBox;
    Mn_Language->setObjectName(QStringLiteral("Mn_Language"));
    // The box widens to fit its longest language name.
    Mn_Language->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Mn_LangUpdWarn = new QToolButton;
    Mn_LangUpdWarn->setObjectName(QStringLiteral("Mn_LangUpdWarn"));
    Mn_LangUpdWarn->setIcon(RibbonPicture(QStringLiteral("update")));
    Mn_LangUpdWarn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Mn_LangUpdWarn->setAutoRaise(true);
    // Stays hidden until Choose runs for the first time.
    Mn_LangUpdWarn->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 2, 6, 2);
    column->setSpacing(2);
    column->addWidget(Mn_LangTxt);
    auto* row = new QHBoxLayout;
    row->addWidget(Mn_Language);
    row->addWidget(Mn_LangUpdWarn);
    row->addStretch();
    column->addLayout(row);
    column->addStretch();

    // activated is emitted only for the user's picks, so selections made in Fill do not call
    // Choose.
    connect(Mn_Language, &QComboBox::activated, this,
            [this](int index) { Choose(Mn_Language->itemText(index)); });
    connect(Mn_LangUpdWarn, &QToolButton::clicked, this, [this] {
        if (OnRestart) OnRestart();
    });
    Texts.Add(Mn_LangTxt, 38, "Language:").Add(Mn_LangUpdWarn, 39, "Restart to apply changes!");
    Texts.Apply();
}

void LanguageBox::Fill(const QStringList& languages, const QString& chosen) {
    // Refilling the list emits none of its change signals.
    const QSignalBlocker quiet(Mn_Language);
    Mn_Language->clear();
    Mn_Language->addItems(languages);
    // findText gives -1 when `chosen` is absent, which leaves nothing selected.
    Mn_Language->setCurrentIndex(Mn_Language->findText(chosen));
}

void LanguageBox::Choose(const QString& displayName) {
    Lang::LanguageChange(displayName, false);
    // NoticeShown is never reset, so later picks only change the language.
    if (NoticeShown) return;
    NoticeShown = true;
    Mn_LangUpdWarn->show();
    if (OnFirstChoice) OnFirstChoice();
}

void LanguageBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Texts.Apply();
    QWidget::changeEvent(event);
}

LanguageBox* InstallLanguageBox(TGUI& gui) {
    auto* box = new LanguageBox;
    // Both callbacks hold `gui` by reference, so the box must not outlive the main window.
    box->OnFirstChoice = [&gui] { gui.MsLog(LangText(31), 1, -1, true); };
    box->OnRestart = [&gui] { RestartApplication(false, &gui); };
    // In place of the command's button on its ribbon page, else at the end of the Help page.
    QAction* command = gui.Actions().Action(QStringLiteral("Mn_Language"));
    for (QToolButton* button : gui.MenuHold().findChildren<QToolButton*>()) {
        // With no such command every button is skipped and the search falls through to the Help
        // tab.
        if (!command || button->defaultAction() != command) continue;
        auto* row = qobject_cast<QBoxLayout*>(button->parentWidget()->layout());
        if (!row) continue;
        // Inserting at the button's index puts the box just before it; the button is then hidden.
        row->insertWidget(row->indexOf(button), box);
        button->hide();
        return box;
    }
    QTabWidget* tabs = gui.MenuHold().Tabs();
    for (int i = 0; i < tabs->count(); ++i)
        if (auto* row = qobject_cast<QBoxLayout*>(tabs->widget(i)->layout());
            row && tabs->tabText(i).trimmed() == u"Help") {
            // The box goes before the Help page layout's last item.
            row->insertWidget(row->count() - 1, box);
            return box;
        }
    // As a last resort, the main window becomes the box's parent and owns it.
    box->setParent(&gui);
    box->hide();
    return box;
}

} // namespace tabrino
