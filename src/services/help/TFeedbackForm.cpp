/*
 * Shows a frameless feedback window that builds a mail link from a title, a message and facts
 * about the computer, and saves screenshots of a chosen window or of the whole screen.
 * ShowFeedback keeps one instance. Each showing calls Prepare, which refreshes the facts and the
 * screenshot folder that Send and TakeScreenshot use later. The hand-offs to the system (OpenUrl,
 * OnError and ChooseTarget) are function members set in the constructor, and both actions go only
 * through them. Because the window has no frame, it handles dragging and draws its own edge.
 */
#include "services/help/TFeedbackForm.h"

#include "kit/drawing/TitleFont.h"
#include "kit/dialogs/FormPlacement.h"
#include "services/help/TScreenshotTool.h"
#include "services/languages/WindowTexts.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tabrino {
namespace {

// The window has no branch in the language files; its texts are kept under "Feedback".
const QString Branch = QStringLiteral("Feedback");
// Each enumerator equals its slot's index in Texts, so Text can index the array directly by
// position.
enum : int { txCaption = 0, txHeading, txHint, txTitle, txText, txSend, txScreenshot, txNotOpen };
constexpr Lang::TextSlot Texts[] = {
    {txCaption, "Feedback"},
    {txHeading, "Send us your feedback"},
    {txHint, "Tell us what you like, what went wrong or what you miss. Your mail program opens with the text and a few facts about this computer."},
    {txTitle, "Title"},
    {txText, "Write your message here"},
    {txSend, "Send with email"},
    {txScreenshot, "Screenshot"},
    {txNotOpen, "That window is not open, so no screenshot was taken."},
};
QString Text(int position) { return Lang::WindowText(Branch, Texts[position]); }

} // namespace

// Builds the widgets, lays them out, wires the buttons and installs the default hand-offs.
// Retranslate runs last, once every widget it writes to exists.
TFeedbackForm::TFeedbackForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FeedbackForm"));
    resize(460, 380);

    Heading = new QLabel(this);
    Heading->setTextFormat(Qt::PlainText);
    SetTitleFont(Heading, 1.5, true);
    Hint = new QLabel(this);
    Hint->setTextFormat(Qt::PlainText);
    Hint->setWordWrap(true);
    TitleField = new QLineEdit(this);
    TextField = new QPlainTextEdit(this);
    SendButton = new QPushButton(this);
    SendButton->setDefault(true);
    ScreenshotButton = new QPushButton(this);
    CloseButton = new QPushButton(QStringLiteral("X"), this);
    CloseButton->setFixedSize(32, 28);
    CloseButton->setFlat(true);
    // The filter lets the form restyle the close button on hover without a button subclass.
    CloseButton->installEventFilter(this);

    auto* top = new QHBoxLayout;
    top->addWidget(Heading, 1);
    top->addWidget(CloseButton, 0, Qt::AlignTop);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ScreenshotButton);
    bottom->addStretch();
    bottom->addWidget(SendButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 12, 12, 14);
    layout->addLayout(top);
    layout->addWidget(Hint);
    layout->addWidget(TitleField);
    layout->addWidget(TextField, 1);
    layout->addLayout(bottom);

    connect(SendButton, &QPushButton::clicked, this, [this] { Send(); });
    connect(ScreenshotButton, &QPushButton::clicked, this, [this] { TakeScreenshot(); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });

    // These are the program's defaults, and tests assign their own before calling Send or
    // TakeScreenshot.
    OpenUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    OnError = [this](const QString& text) {
        QMessageBox box(QMessageBox::Critical, windowTitle(), text, QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
    // Runs the chooser modally. A cancelled dialog returns -1, which TakeScreenshot treats as no
    // choice.
    ChooseTarget = [this]() -> int {
        TScreenshotTool tool(this);
        return tool.exec() == QDialog::Accepted ? tool.Target() : -1;
    };
    Retranslate();
}

void TFeedbackForm::Prepare() {
    // Captured at each showing, so Send mails the facts as they were when the window was last
    // shown, not when it was built.
    Values = CurrentFeedbackInfo();
    Folder = EnsureDesktopFolder();
}

void TFeedbackForm::Send() {
    // Builds the mail from the current fields and the facts noted by Prepare, then closes the
    // window right after handing the link off.
    OpenUrl(FeedbackMailUrl(SupportAddress(), TitleField->text(), TextField->toPlainText(), Values));
    close();
}

void TFeedbackForm::TakeScreenshot() {
    // An unset chooser counts as a cancel.
    const int choice = ChooseTarget ? ChooseTarget() : -1;
    if (choice < 0) return;
    const auto target = static_cast<TScreenshotTarget>(choice);
    QImage image;
    // Grabs from the screen this window is on, or from the primary screen when it has none. Window
    // id 0 makes grabWindow take the whole screen.
    if (target == stEntireScreen) {
        if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
            image = screen->grabWindow(0).toImage();
    } else if (QWidget* window = ScreenshotWindow(target, parentWidget())) {
        image = window->grab().toImage();
    } else {
        // If the chosen window is not open, the failure is reported and nothing is saved.
        OnError(Text(txNotOpen));
        return;
    }
    QString error;
    // Folder stays empty until Prepare has run, so the desktop folder is made here in that case.
    // An empty returned path means the save failed, and error holds the reason.
    const QString path = SaveScreenshot(image, Folder.isEmpty() ? EnsureDesktopFolder() : Folder, &error);
    if (path.isEmpty()) {
        OnError(error);
        return;
    }
    // Shows the saved picture through the same URL hand-off.
    if (QFileInfo::exists(path)) OpenUrl(QUrl::fromLocalFile(path));
}

void TFeedbackForm::Retranslate() {
    setWindowTitle(Text(txCaption));
    Heading->setText(Text(txHeading));
    Hint->setText(Text(txHint));
    TitleField->setPlaceholderText(Text(txTitle));
    TextField->setPlaceholderText(Text(txText));
    SendButton->setText(Text(txSend));
    ScreenshotButton->setText(Text(txScreenshot));
}

void TFeedbackForm::changeEvent(QEvent* event) {
    // Texts are read again when the application language changes, and the base handler still runs.
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QWidget::changeEvent(event);
}

bool TFeedbackForm::eventFilter(QObject* watched, QEvent* event) {
    // "X" turns red while the pointer is over it.
    if (watched == CloseButton && event->type() == QEvent::Enter)
        CloseButton->setStyleSheet(QStringLiteral("QPushButton { background: #e81123; color: white; border: none; }"));
    else if (watched == CloseButton && event->type() == QEvent::Leave)
        CloseButton->setStyleSheet(QString());
    // Returning the base result lets the button still receive its enter, leave and click events.
    return QWidget::eventFilter(watched, event);
}

void TFeedbackForm::mousePressEvent(QMouseEvent* event) {
    // Stores the press point relative to the window's top-left corner. For example, a press at
    // (500, 300) on a window at (400, 200) gives (100, 100).
    DragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void TFeedbackForm::mouseMoveEvent(QMouseEvent* event) {
    // Keeps that offset while the left button is held, so moving to (520, 310) places the window
    // at (420, 210).
    if (event->buttons() & Qt::LeftButton) move(event->globalPosition().toPoint() - DragOffset);
}

void TFeedbackForm::paintEvent(QPaintEvent*) {
    // A borderless window draws its own edge.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    // Shrinking the rectangle by one pixel keeps the right and bottom lines inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ShowFeedback(QWidget* parent) {
    // The QPointer turns null if the form is destroyed, and a new one is made then. Otherwise the
    // same window is reused, and its fields keep their text.
    static QPointer<TFeedbackForm> form;
    if (!form) form = new TFeedbackForm(parent);
    CentreFormOver(form, parent, true);
    // Prepare runs on every call, so each showing records fresh facts.
    form->Prepare();
    form->raise();
    form->activateWindow();
}

} // namespace tabrino
