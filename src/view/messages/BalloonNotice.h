#pragma once
// A small notice beside a widget (title and text), closing by itself after two seconds.
#include <QString>

class QWidget;

namespace tabrino {

void ShowBalloonNotice(QWidget* anchor, const QString& title, const QString& text);

} // namespace tabrino
