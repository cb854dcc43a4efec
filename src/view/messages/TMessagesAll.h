#pragma once
// "Recent Messages" (title "Application Messages"): the message log's lines in a read-only
// text area, "Clear", the mute toggle and a close button.
#include "services/languages/TextTable.h"

#include <QWidget>

class QPlainTextEdit;
class QToolButton;

namespace tabrino {

class MessageCenter;

class TMessagesAll : public QWidget {
public:
    explicit TMessagesAll(MessageCenter& messages, QWidget* parent = nullptr);

    void Refresh();
    QString Text() const;
    QToolButton* ClearButton() const { return ClearBtn; }
    QToolButton* MuteButton() const { return MuteBtn; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void ShowMuteState();

    MessageCenter& Messages;
    QPlainTextEdit* Lines = nullptr;
    QToolButton* ClearBtn = nullptr;
    QToolButton* MuteBtn = nullptr;
    QToolButton* CloseBtn = nullptr;
    TextTable Texts{QStringLiteral("MessageCenter")};
};

} // namespace tabrino
