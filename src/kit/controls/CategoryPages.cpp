/*
 * Builds the category window's content in its constructor and leaves the pages to be added
 * afterwards. Button i's click shows stack index i, so AddPage has to be called once for each
 * button, in the same order. Show rewrites every button's preset so that only the chosen one is
 * raised. Each page's viewport is filtered here so that the wheel scrolls by a fixed step.
 */
#include "kit/controls/CategoryPages.h"

#include "kit/controls/CButton.h"
#include "kit/drawing/KitValues.h"
#include "kit/drawing/TitleFont.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace tabrino {
namespace {

constexpr int WheelStep = 25; // pixels per wheel notch
constexpr int SideWidth = 200;

} // namespace

CategoryPages::CategoryPages(int count, QWidget* window) : QWidget(window) {
    // This layout becomes the window's own, so the window should not already have one.
    auto* fill = new QVBoxLayout(window);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(this);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 10, 16, 12);
    FTitle = PlainLabel(this);
    FTitle->setObjectName(QStringLiteral("Title"));
    SetTitleFont(FTitle, 1.6, true);
    root->addWidget(FTitle);
    auto* body = new QHBoxLayout;
    root->addLayout(body, 1);
    FSide = new QWidget(this);
    FSide->setFixedWidth(SideWidth);
    FColumn = new QVBoxLayout(FSide);
    FColumn->setContentsMargins(0, 0, 0, 0);
    FHeading = PlainLabel(FSide);
    FHeading->setObjectName(QStringLiteral("CategTx"));
    FColumn->addWidget(FHeading);
    for (int i = 0; i < count; ++i) {
        CButton* button = MakeButton(FSide);
        button->setObjectName(QStringLiteral("Menu_%1").arg(i + 1));
        button->Allignment = taLeftJustify;
        // Each lambda captures its own index, so the button shows the page added in that place.
        connect(button, &QAbstractButton::clicked, this, [this, i] { Show(i); });
        FColumn->addWidget(button);
        FButtons.append(button);
    }
    // The stretch comes before anything AddFoot appends, which keeps the foot controls at the
    // bottom of the column.
    FColumn->addStretch(1);
    body->addWidget(FSide);
    FPages = new QStackedWidget(this);
    body->addWidget(FPages, 1);
}

void CategoryPages::AddFoot(QWidget* control) { FColumn->addWidget(control); }

QVBoxLayout* CategoryPages::AddPage() {
    auto* area = new QScrollArea(FPages);
    // The number comes from the pages already added, so Page_n pairs with Menu_n.
    area->setObjectName(QStringLiteral("Page_%1").arg(FAreas.size() + 1));
    // A resizable widget follows the viewport's width, and with no horizontal bar, wrapped labels
    // wrap instead of scrolling sideways.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(area);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(8, 4, 8, 8);
    area->setWidget(content);
    // The filter sees wheel events on the viewport before the scroll area handles them.
    area->viewport()->installEventFilter(this);
    FPages->addWidget(area);
    FAreas.append(area);
    return layout;
}

void CategoryPages::Show(int page) {
    FPages->setCurrentIndex(page);
    for (int i = 0; i < FButtons.size(); ++i) {
        // Each button's kind and colour are overwritten on every call, and global sync is turned
        // off so the chosen look stays.
        FButtons[i]->Preset.IgnoreGlobalSync = true;
        FButtons[i]->Preset.Color = ButtonGlobalColor;
        FButtons[i]->Preset.Kind = i == page ? cbprFluent : cbprMetroLink;
        FButtons[i]->update();
    }
}

int CategoryPages::Current() const { return FPages->currentIndex(); }

bool CategoryPages::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        for (QScrollArea* area : FAreas) {
            if (area->viewport() != watched) continue;
            const auto* wheel = static_cast<QWheelEvent*>(event);
            QScrollBar* bar = area->verticalScrollBar();
            // One notch is 120 units of delta, so it moves 25 pixels. A positive delta, wheel up,
            // lowers the value and scrolls up. Returning true stops the area's own scrolling.
            bar->setValue(bar->value() - wheel->angleDelta().y() * WheelStep / 120);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QLabel* CategoryPages::AddText(QVBoxLayout* page, bool heading) {
    // The layout's parent widget is the page's content widget from AddPage, so the label belongs
    // to that page.
    QLabel* label = PlainLabel(page->parentWidget());
    label->setWordWrap(true);
    if (heading) {
        QFont f = label->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.15);
        label->setFont(f);
        // The spacing goes in before the label, setting the heading apart from what stands above
        // it.
        page->addSpacing(6);
    }
    page->addWidget(label);
    return label;
}

QLabel* CategoryPages::PlainLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

CButton* CategoryPages::MakeButton(QWidget* parent) {
    auto* button = new CButton(parent);
    button->setMinimumHeight(30);
    return button;
}

} // namespace tabrino
