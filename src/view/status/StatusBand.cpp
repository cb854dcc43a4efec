/*
 * Lays out the status band in one row: the pointer text, the line text and the work indicator at
 * the left, then a stretch, then the message-log button at the right. The band holds the
 * WorkIndicator by reference and only reads it. Nothing here listens for the indicator's changes,
 * so ShowWork has to be called after each one.
 */
#include "view/status/StatusBand.h"

#include "view/actions/RibbonPictures.h"
#include "view/status/WorkIndicator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace tabrino {

StatusBand::StatusBand(WorkIndicator& work, QWidget* parent) : QWidget(parent), Work(work) {
    setObjectName(QStringLiteral("BottomInfo"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(24);
    PosMouse = new QLabel(QStringLiteral("X:0 Y:0 Mouse on line 0"));
    PosMouse->setObjectName(QStringLiteral("PosMouse"));
    PosMouse->setMinimumWidth(150);
    lnpos = new QLabel;
    lnpos->setObjectName(QStringLiteral("lnpos"));
    lnpos->setMinimumWidth(150);
    ProgressAnim = new ProgressAnimWidget(work);
    MsgLog = new QToolButton;
    MsgLog->setObjectName(QStringLiteral("MsgLog"));
    MsgLog->setToolTip(QStringLiteral("Messages Log"));
    MsgLog->setIcon(RibbonPicture(QStringLiteral("messages")));
    MsgLog->setAutoRaise(true);
    MsgLog->setIconSize(QSize(16, 16));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 4, 0);
    layout->setSpacing(12);
    layout->addWidget(PosMouse);
    layout->addWidget(lnpos);
    layout->addWidget(ProgressAnim);
    layout->addStretch();
    layout->addWidget(MsgLog);
    // Called once so that the indicator starts shown or hidden to match the state it was given.
    ShowWork();
}

void StatusBand::SetPointerText(const QString& text) { PosMouse->setText(text); }

void StatusBand::SetLineText(const QString& text) { lnpos->setText(text); }

QString StatusBand::LineText() const { return lnpos->text(); }

QString StatusBand::PointerText() const { return PosMouse->text(); }

void StatusBand::ShowWork() {
    ProgressAnim->setVisible(Work.Visible());
    // The repaint happens even when visibility has not changed, so a new position or caption still
    // appears.
    ProgressAnim->update();
}

} // namespace tabrino
