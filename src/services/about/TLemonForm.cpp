/*
 * Runs the lemon window: a borderless-looking picture and caption whose window opacity follows a
 * LemonFade stepped by a 10 ms timer. Toggle sets the target and starts the timer; Step applies
 * each tick and stops the timer on arrival, hiding the window after a fade to 0.
 */
#include "services/about/TLemonForm.h"

#include "kit/dialogs/FormPlacement.h"
#include "services/startup/AppFolders.h"

#include <QLabel>
#include <QPointer>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tabrino {

TLemonForm::TLemonForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("LemonForm"));
    setWindowTitle(QStringLiteral("When Life Gives You Lemons, Make Lemonade"));
    setFixedSize(280, 300);
    // Opacity starts at 0, matching LemonFade's initial value, so the first show fades in.
    setWindowOpacity(0.0);
    auto* picture = new QSvgWidget(ShippedDataDir() + QStringLiteral("pictures/help/lemonade.svg"), this);
    picture->setFixedSize(220, 220);
    // The children ignore the mouse, so a click anywhere reaches mouseReleaseEvent and fades the
    // window out.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* caption = new QLabel(windowTitle(), this);
    caption->setTextFormat(Qt::PlainText);
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignCenter);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(caption);
    FadeTimer.setInterval(10);
    connect(&FadeTimer, &QTimer::timeout, this, [this] { Step(); });
}

void TLemonForm::Toggle(bool show) {
    if (show) {
        State.Show();
        // The current opacity is applied before show(), so the window never appears at full
        // opacity for a frame.
        setWindowOpacity(State.Opacity() / 255.0);
        QWidget::show();
        raise();
    } else {
        State.Hide();
    }
    FadeTimer.start();
}

void TLemonForm::Step() {
    const bool going = State.Tick();
    setWindowOpacity(State.Opacity() / 255.0);
    if (going) return;
    FadeTimer.stop();
    // Hidden, not closed: the window and its fade survive for the next Toggle.
    if (!State.Visible()) hide();
}

void TLemonForm::mouseReleaseEvent(QMouseEvent*) { Toggle(false); }

void ToggleLemons(bool show, QWidget* parent) {
    static QPointer<TLemonForm> form;
    if (!form) {
        form = new TLemonForm(parent);
        // Closing deletes the window; the QPointer then turns null and the next call builds and
        // centres a new one.
        form->setAttribute(Qt::WA_DeleteOnClose);
        CentreFormOver(form, parent, false);
    }
    form->Toggle(show);
}

} // namespace tabrino
