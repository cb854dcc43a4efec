#pragma once
// The status band's work indicator: its state (caption, position, percentage, colour), the
// return to idle 5 seconds after the last busy call, and the fake progress animation that runs
// from the given position to 100 in steps of one every 10 ms and ends with "Done!".
#include <QColor>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tabrino {

class WorkIndicator : public QObject {
public:
    static constexpr int WorkColor = 0xBE5210; // the colour every caller uses (0x00BBGGRR)

    WorkIndicator();

    // `text` "defaulttextid" stands for "Working", an empty text for "Printing...". Ignored
    // while the animation runs.
    void WorkMode(bool work, const QString& text, bool marquee, int position, bool showPercent,
                  int color);
    void StopAnimation();

    bool Visible() const { return Shown; }
    bool Animating() const { return FakeAnimationProgress.isActive(); }
    int Position() const { return Pos; }
    QString Caption() const { return Text; }
    bool ShowPercent() const { return Percent; }
    QColor BarColor() const { return Color; }
    // The caption with the percentage when it is shown.
    QString DisplayText() const;

    QTimer& ReturnIdleTimer() { return ReturnIdle; }
    QTimer& AnimationTimer() { return FakeAnimationProgress; }
    std::function<void()> Changed;

private:
    void AnimationStep();
    void Notify();

    QTimer ReturnIdle;
    QTimer FakeAnimationProgress;
    bool Shown = false;
    int Pos = 0;
    QString Text;
    bool Percent = false;
    QColor Color;
};

// `ProgressAnim`: the indicator drawn as a rounded bar with its caption over it.
class ProgressAnimWidget : public QWidget {
public:
    explicit ProgressAnimWidget(WorkIndicator& state, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WorkIndicator& State;
};

} // namespace tabrino
