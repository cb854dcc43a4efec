#pragma once
// The first-run welcome window: five pages behind one "Next" button (language, about, four
// options, help and feedback, goodbye). The fifth press finishes; closing it otherwise asks
// "Cancel Application Setup?". Its texts come from the "Welcome" branch of the language in use
// and follow a language chosen on its first page at once.
#include "services/languages/TextTable.h"

#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace tabrino {

struct WelcomeChoices {
    QString Language = QStringLiteral("English");
    bool FileAssociations = true;
    bool DarkTheme = false;
    bool OpenLastDocument = true;
    bool CheckForUpdates = false;
};

class TWelcomeForm : public QWidget {
public:
    // `languages`: the languages whose folders exist, English first; `chosen` is selected.
    explicit TWelcomeForm(const QStringList& languages, const QString& chosen = QStringLiteral("English"));

    WelcomeChoices Choices() const;
    int Page() const;
    // The "Next" button: the next page, or the finish after the last one.
    void Next();
    QPushButton* NextButton() const { return NextBtn; }
    QComboBox* LanguageBox() const { return LanguageList; }
    // Takes every text again from the language in use.
    void Retranslate();

    // A language was chosen in the list (by display name).
    std::function<void(const QString&)> OnLanguageChosen;
    std::function<void(const WelcomeChoices&)> OnFinish;
    // Yes to "Cancel Application Setup?": the program ends.
    std::function<void()> OnCancelSetup;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QStackedWidget* Pages = nullptr;
    QPushButton* NextBtn = nullptr;
    QComboBox* LanguageList = nullptr;
    QCheckBox* Associations = nullptr;
    QCheckBox* Dark = nullptr;
    QCheckBox* OpenLast = nullptr;
    QCheckBox* Updates = nullptr;
    QLabel* Product = nullptr;
    TextTable Texts{QStringLiteral("Welcome")};
    bool Finished = false;
    QPoint DragOffset;
};

} // namespace tabrino
