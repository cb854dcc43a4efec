#pragma once
// "When Life Gives You Lemons, Make Lemonade": a picture window that fades in and out
// (LemonFade); clicking the picture fades it out.
#include "services/about/AboutRules.h"

#include <QTimer>
#include <QWidget>

namespace tabrino {

class TLemonForm : public QWidget {
public:
    explicit TLemonForm(QWidget* parent = nullptr);
    void Toggle(bool show);
    const LemonFade& Fade() const { return State; }
    QTimer FadeTimer;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Step();
    LemonFade State;
};

// `Mgr.ToggleLemons(show)`: the one lemon window, made on first use.
void ToggleLemons(bool show, QWidget* parent = nullptr);

} // namespace tabrino
