#pragma once
// The status band `BottomInfo` (24 high): the pointer status `PosMouse`, the line position
// `lnpos`, the work indicator `ProgressAnim`, and at the right the message-log button.
#include <QWidget>

class QLabel;
class QToolButton;

namespace tabrino {

class WorkIndicator;
class ProgressAnimWidget;

class StatusBand : public QWidget {
public:
    StatusBand(WorkIndicator& work, QWidget* parent = nullptr);

    void SetPointerText(const QString& text);
    void SetLineText(const QString& text);
    QString LineText() const;
    QString PointerText() const;
    QToolButton* MessageLogButton() const { return MsgLog; }
    ProgressAnimWidget* Indicator() const { return ProgressAnim; }
    // Follows the work indicator's state.
    void ShowWork();

private:
    WorkIndicator& Work;
    QLabel* PosMouse = nullptr;
    QLabel* lnpos = nullptr;
    ProgressAnimWidget* ProgressAnim = nullptr;
    QToolButton* MsgLog = nullptr;
};

} // namespace tabrino
