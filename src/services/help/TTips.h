#pragma once
// The tips window: one tip of the TIPS table, "New tip", "Show this on startup" (the setting
// "Enable tips on startup", set at once) and "Close". Not modal.
#include "services/help/TipPicker.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tabrino {

class TTips : public QWidget {
public:
    explicit TTips(QWidget* parent = nullptr, std::function<int(int)> random = {});

    // Shows a tip other than the one shown now.
    void NewTip();
    // Ticks "Show this on startup" from the setting.
    void LoadSetting();
    int TipIndex() const { return Picker.Last(); }

    QLabel* TipText = nullptr;
    QCheckBox* TipsToggle = nullptr;
    QPushButton* NewTipButton = nullptr;
    QPushButton* CloseBt = nullptr;

protected:
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();

    TipPicker Picker;
    QLabel* Title = nullptr;
};

// `InitHints` (F6): the program's one tips window, made on first use, with a new tip, centred
// over `parent`.
void ShowTips(QWidget* parent);
// At the end of start-up: ShowTips when "Enable tips on startup" is on.
void ShowStartupTips(QWidget* parent);

} // namespace tabrino
