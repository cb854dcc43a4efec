#pragma once
// The first-run welcome window: five pages behind one "Next" button (language, about, four
// options, help and feedback, goodbye). The fifth press finishes; closing it otherwise asks
// "Cancel Application Setup?".
#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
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
    // `languages`: the languages whose folders exist, English first.
    explicit TWelcomeForm(const QStringList& languages);

    WelcomeChoices Choices() const;
    int Page() const;
    // The "Next" button: the next page, or the finish after the last one.
    void Next();
    QPushButton* NextButton() const { return NextBtn; }

    std::function<void(const QString&)> OnLanguageChosen;
    std::function<void(const WelcomeChoices&)> OnFinish;
    // Yes to "Cancel Application Setup?": the program ends.
    std::function<void()> OnCancelSetup;

protected:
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
    bool Finished = false;
    QPoint DragOffset;
};

} // namespace tabrino
