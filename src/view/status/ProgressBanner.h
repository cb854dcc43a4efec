#pragma once
// `WriteMessageOnForm`: a banner over the middle of a window with a text at 20 points, an
// optional picture before it and an optional progress bar along its bottom.
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace tabrino {

class ProgressBanner : public QWidget {
public:
    ProgressBanner(QWidget* over, const QString& str, const QPixmap& bitmap, int progress);
    QString Text() const { return Shown; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString Shown;
    QPixmap Picture;
    int Progress;
    int TextHeight = 0;
};

} // namespace tabrino
