/*
 * Shows the message log as read-only text, with Clear, mute and Close buttons. The window keeps no
 * copy of the log: Refresh re-reads every line from the MessageCenter it references, which must
 * outlive it. The owner calls Refresh on each log change. The button texts are set through a text
 * table, applied again on every language change.
 */
#include "view/messages/TMessagesAll.h"

#include "view/actions/RibbonPictures.h"
#include "view/messages/MessageCenter.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace tabrino {

TMessagesAll::TMessagesAll(MessageCenter& messages, QWidget* parent)
    : QWidget(parent, Qt::Window), Messages(messages) {
    resize(451, 300);
    setMinimumSize(400, 300);

    Lines = new QPlainTextEdit;
    Lines->setReadOnly(true);
    Lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Lines->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    ClearBtn = new QToolButton;
    ClearBtn->setIcon(RibbonPicture(QStringLiteral("clear")));
    ClearBtn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Only the center's log is cleared here; the text updates when the owner's LogChanged handler
    // calls Refresh.
    connect(ClearBtn, &QToolButton::clicked, this, [this] { Messages.ClearLog(); });

    MuteBtn = new QToolButton;
    MuteBtn->setCheckable(true);
    MuteBtn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The toggle writes the mute flag, then ShowMuteState updates the text and icon; its
    // setChecked to the state the button already has emits no second toggled.
    connect(MuteBtn, &QToolButton::toggled, this, [this](bool muted) {
        Messages.SetMuted(muted);
        ShowMuteState();
    });

    CloseBtn = new QToolButton;
    connect(CloseBtn, &QToolButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ClearBtn);
    buttons->addWidget(MuteBtn);
    buttons->addStretch();
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Lines, 1);
    layout->addLayout(buttons);
    // The numbers are the positions in the window-text table for each widget's caption or tooltip.
    Texts.Add(this, 1, "Application Messages", TextTable::WindowTitle)
        .Add(ClearBtn, 2, "Clear")
        .Add(CloseBtn, 3, "Close")
        .Add(ClearBtn, 4, "Clear messages", TextTable::ToolTip)
        .Add(MuteBtn, 5, "Mute notification sounds this session", TextTable::ToolTip)
        .Add(CloseBtn, 6, "Close message log", TextTable::ToolTip);
    Texts.Apply();
    // The mute button starts from the center's flag, so reopening the window shows the mute state
    // still in force.
    ShowMuteState();
    Refresh();
}

void TMessagesAll::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Texts.Apply();
    QWidget::changeEvent(event);
}

void TMessagesAll::ShowMuteState() {
    const bool muted = Messages.Muted();
    MuteBtn->setChecked(muted);
    MuteBtn->setText(muted ? QStringLiteral("Sounds off") : QStringLiteral("Sounds on"));
    MuteBtn->setIcon(RibbonPicture(muted ? QStringLiteral("mute") : QStringLiteral("sound")));
}

void TMessagesAll::Refresh() {
    // The whole log replaces the text each time, and the cursor moves to the end so the newest
    // line is in view.
    Lines->setPlainText(Messages.Lines().join(u'\n'));
    Lines->moveCursor(QTextCursor::End);
}

QString TMessagesAll::Text() const { return Lines->toPlainText(); }

} // namespace tabrino
