/*
 * Builds the borderless start-up window, its logo, title, edition, version, progress bar and
 * status line, and connects it to the StartupSequence it owns. The sequence reports through two
 * callbacks set here: ShowStatus writes the status label and ShowProgress writes the bar. The
 * timer calls Tick on each 5 ms timeout, but it is never started here; the caller starts it
 * through LoadTM(). An event filter on the window and its children lets a press anywhere drag the
 * frame. Closing while visible runs OnCloseWhileVisible.
 */
#include "services/startup/TInitScreen.h"

#include "services/startup/AppFolders.h"
#include "services/startup/DecorateForm.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QSvgWidget>

namespace tabrino {

TInitScreen::TInitScreen() {
    setObjectName(QStringLiteral("InitScreen"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(543, 281);
    setWindowTitle(QStringLiteral("Tabrino Database Manager"));
    MarkDecorated(*this);

    auto* logo = new QSvgWidget(ShippedDataDir() + QStringLiteral("pictures/logo.svg"), this);
    logo->setGeometry(36, 56, 96, 96);

    auto* title = new QLabel(QStringLiteral("Tabrino Database Manager"), this);
    QFont titleFont(QStringLiteral("DejaVu Sans"), 17, QFont::DemiBold);
    title->setFont(titleFont);
    title->setGeometry(150, 64, 380, 40);

    auto* edition = new QLabel(QStringLiteral("Kestrine Edition"), this);
    QFont editionFont(QStringLiteral("DejaVu Sans"), 11);
    editionFont.setItalic(true);
    edition->setFont(editionFont);
    edition->setGeometry(152, 104, 300, 24);

    // Left empty until SetVersionLine gives it text.
    ver = new QLabel(this);
    ver->setGeometry(152, 130, 300, 20);

    // The range is 0 to 100, and ShowProgress clamps only the top, so a reported 130 shows as 100.
    prog = new QProgressBar(this);
    prog->setRange(0, 100);
    prog->setValue(0);
    prog->setTextVisible(false);
    prog->setGeometry(36, 214, 471, 8);

    statut = new QLabel(QStringLiteral("Starting Up..."), this);
    statut->setAlignment(Qt::AlignCenter);
    statut->setGeometry(36, 228, 471, 22);

    // Only the widgets that exist at this point get the filter, so a child added later does not
    // start a drag.
    installEventFilter(this);
    for (QWidget* part : findChildren<QWidget*>())
        part->installEventFilter(this);

    // Only the interval is set here; nothing ticks until someone starts the timer through
    // LoadTM().
    Timer.setInterval(5);
    Steps.ShowStatus = [this](const QString& text) { statut->setText(text); };
    Steps.ShowProgress = [this](int value) { prog->setValue(qMin(value, 100)); };
    connect(&Timer, &QTimer::timeout, this, [this] { Steps.Tick(); });
}

void TInitScreen::SetVersionLine(const QString& text) { ver->setText(text); }

QString TInitScreen::Status() const { return statut->text(); }

int TInitScreen::Progress() const { return prog->value(); }

// The rounded outline is inset by half a pixel so its 1-pixel Mid border falls on whole pixels.
// The fill is a vertical gradient from a slightly lighter window colour down to the window colour.
void TInitScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    const QColor window = palette().color(QPalette::Window);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, window.lighter(108));
    fill.setColorAt(1, window);
    p.fillPath(shape, fill);
    // A band of the accent at the top.
    p.save();
    // Clipping to the rounded shape keeps the accent band's top corners round.
    p.setClipPath(shape);
    p.fillRect(QRectF(0, 0, width(), 34), palette().color(QPalette::Highlight));
    p.restore();
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.drawPath(shape);
}

// A press on any filtered widget is consumed, so the children never receive it, and it stores the
// cursor's offset from the frame. For example, a press at (600,400) with the frame at (500,300)
// gives (100,100), and a move to (650,420) places the frame at (550,320). A release ends the drag
// and still passes on.
bool TInitScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        Dragging = true;
        DragOffset = e->globalPosition().toPoint() - frameGeometry().topLeft();
        return true;
    }
    if (event->type() == QEvent::MouseMove && Dragging) {
        move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - DragOffset);
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) Dragging = false;
    return QWidget::eventFilter(watched, event);
}

void TInitScreen::closeEvent(QCloseEvent* event) {
    // Runs only when the window is still visible.
    if (isVisible() && OnCloseWhileVisible) OnCloseWhileVisible();
    event->accept();
}

} // namespace tabrino
