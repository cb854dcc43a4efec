#include "view/messages/TMessagesAll.h"

#include "view/actions/RibbonPictures.h"
#include "view/messages/MessageCenter.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace tabrino {

TMessagesAll::TMessagesAll(MessageCenter& messages, QWidget* parent)
    : QWidget(parent, Qt::Window), Messages(messages) {
    setWindowTitle(QStringLiteral("Application Messages"));
    resize(451, 300);
    setMinimumSize(400, 300);

    Lines = new QPlainTextEdit;
    Lines->setReadOnly(true);
    Lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Lines->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    ClearBtn = new QToolButton;
    ClearBtn->setText(QStringLiteral("Clear"));
    ClearBtn->setToolTip(QStringLiteral("Clear messages"));
    ClearBtn->setIcon(RibbonPicture(QStringLiteral("clear")));
    ClearBtn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(ClearBtn, &QToolButton::clicked, this, [this] { Messages.ClearLog(); });

    MuteBtn = new QToolButton;
    MuteBtn->setCheckable(true);
    MuteBtn->setToolTip(QStringLiteral("Mute notification sounds this session"));
    MuteBtn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(MuteBtn, &QToolButton::toggled, this, [this](bool muted) {
        Messages.SetMuted(muted);
        ShowMuteState();
    });

    CloseBtn = new QToolButton;
    CloseBtn->setText(QStringLiteral("Close"));
    CloseBtn->setToolTip(QStringLiteral("Close message log"));
    connect(CloseBtn, &QToolButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ClearBtn);
    buttons->addWidget(MuteBtn);
    buttons->addStretch();
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Lines, 1);
    layout->addLayout(buttons);
    ShowMuteState();
    Refresh();
}

void TMessagesAll::ShowMuteState() {
    const bool muted = Messages.Muted();
    MuteBtn->setChecked(muted);
    MuteBtn->setText(muted ? QStringLiteral("Sounds off") : QStringLiteral("Sounds on"));
    MuteBtn->setIcon(RibbonPicture(muted ? QStringLiteral("mute") : QStringLiteral("sound")));
}

void TMessagesAll::Refresh() {
    Lines->setPlainText(Messages.Lines().join(u'\n'));
    Lines->moveCursor(QTextCursor::End);
}

QString TMessagesAll::Text() const { return Lines->toPlainText(); }

} // namespace tabrino
