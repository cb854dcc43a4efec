#pragma once
// The feedback window (borderless, dragged by its background): a title, a text, "Send with
// email" (a mailto: link through the system, FeedbackMail), a screenshot button and "X".
#include "services/help/FeedbackMail.h"

#include <QPoint>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tabrino {

class TFeedbackForm : public QWidget {
public:
    explicit TFeedbackForm(QWidget* parent = nullptr);

    // Notes the program's values and makes sure the desktop folder exists.
    void Prepare();
    // "Send with email": opens the mail, then closes.
    void Send();
    // The screenshot button: asks what to photograph and saves it on the desktop.
    void TakeScreenshot();

    const FeedbackInfo& Info() const { return Values; }
    QString ScreenshotFolder() const { return Folder; }

    QLineEdit* TitleField = nullptr;
    QPlainTextEdit* TextField = nullptr;
    QPushButton* SendButton = nullptr;
    QPushButton* ScreenshotButton = nullptr;
    QPushButton* CloseButton = nullptr;

    // Hand-offs to the system, replaced in tests: opening a URL, reporting a failure.
    std::function<void(const QUrl&)> OpenUrl;
    std::function<void(const QString&)> OnError;
    // Chooses what to photograph (the "Screenshot Tool" dialog); -1 cancels.
    std::function<int()> ChooseTarget;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Retranslate();

    FeedbackInfo Values;
    QString Folder;
    QPoint DragOffset;
    QLabel* Heading = nullptr;
    QLabel* Hint = nullptr;
};

// `Ac_Feedback` (F7): the program's one feedback window, made on first use, centred over
// `parent`.
void ShowFeedback(QWidget* parent);

} // namespace tabrino
