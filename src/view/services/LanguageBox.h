#pragma once
// The Help page's language box: "Language:" (`Mn_LangTxt`), the list of languages
// (`Mn_Language`) and the notice "Restart to apply changes!" (`Mn_LangUpdWarn`), shown once a
// language was chosen; clicking the notice restarts the program through the close query.
#include "services/languages/TextTable.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QToolButton;

namespace tabrino {

class TGUI;

class LanguageBox : public QWidget {
public:
    explicit LanguageBox(QWidget* parent = nullptr);

    // The languages offered, with `chosen` selected (none when empty or not offered).
    void Fill(const QStringList& languages, const QString& chosen);
    QComboBox* List() const { return Mn_Language; }
    QToolButton* Notice() const { return Mn_LangUpdWarn; }
    // A language chosen by the user: remembered for the next start, the notice shown once.
    void Choose(const QString& displayName);

    // The first choice of a run: the log line goes to the window's message log.
    std::function<void()> OnFirstChoice;
    // The notice was clicked.
    std::function<void()> OnRestart;

protected:
    void changeEvent(QEvent* event) override;

private:
    QLabel* Mn_LangTxt = nullptr;
    QComboBox* Mn_Language = nullptr;
    QToolButton* Mn_LangUpdWarn = nullptr;
    TextTable Texts{QStringLiteral("GUI")};
    bool NoticeShown = false;
};

// Puts a language box on the main window's ribbon in place of the `Mn_Language` command's
// button and wires it: the choice is remembered, DIALOGS 31 logged, the notice restarts.
LanguageBox* InstallLanguageBox(TGUI& gui);

} // namespace tabrino
