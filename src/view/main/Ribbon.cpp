/*
 * Builds the ribbon: a tab widget with one page per tab id, each page a row of tool buttons for
 * the action table's visible entries in that category. Its top-right corner holds the search box
 * and the collapse button. Tab ids are kept as tab data, so tabs can be renamed and still be
 * found. SetMinimised stores the collapsed state and fixes the height. Event filters on the tab
 * widget and its bar call Expand and CollapseIfAway, which change only the height and leave
 * IsMinimised alone.
 */
#include "view/main/Ribbon.h"

#include "view/actions/ActionTable.h"
#include "view/actions/RibbonPictures.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace tabrino {

Ribbon::Ribbon(ActionTable& actions, const QStringList& tabs, QWidget* parent)
    : QWidget(parent), Table(actions) {
    setObjectName(QStringLiteral("MenuHold"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(FullHeight);

    ManageMenu = new QTabWidget(this);
    ManageMenu->setObjectName(QStringLiteral("ManageMenu"));
    ManageMenu->setDocumentMode(true);
    ManageMenu->tabBar()->setDrawBase(false);
    // Both the tab widget and its bar are filtered, so entering or focusing either one expands a
    // collapsed ribbon.
    ManageMenu->installEventFilter(this);
    ManageMenu->tabBar()->installEventFilter(this);
    for (const QString& tab : tabs) {
        QWidget* page = BuildPage(actions, tab);
        const int index = ManageMenu->addTab(page, tab);
        // The id is stored as tab data so that SelectTab and SetTabCaption still find the tab
        // after its caption is translated.
        ManageMenu->tabBar()->setTabData(index, tab);
        // Only the exact id " Debug ", with one blank on each side, becomes the debug page.
        if (tab == u" Debug ") {
            DebugPage = page;
            DebugCaption = tab;
        }
    }

    auto* corner = new QWidget;
    auto* cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setContentsMargins(0, 1, 4, 1);
    cornerLayout->setSpacing(4);
    TaskSearch = new QLineEdit;
    TaskSearch->setObjectName(QStringLiteral("TaskSearch"));
    TaskSearch->setPlaceholderText(QStringLiteral("Search for anything"));
    TaskSearch->setClearButtonEnabled(true);
    TaskSearch->setFixedWidth(220);
    SearchIcon = TaskSearch->addAction(RibbonPicture(QStringLiteral("search")), QLineEdit::LeadingPosition);
    ToggleSize = new QToolButton;
    ToggleSize->setObjectName(QStringLiteral("ToggleSize"));
    ToggleSize->setText(QStringLiteral("▼"));
    ToggleSize->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToggleSize->setAutoRaise(true);
    ToggleSize->setToolTip(QStringLiteral("Collapse the ribbon"));
    // The button flips the stored state, unlike the temporary expansion on hover.
    connect(ToggleSize, &QToolButton::clicked, this, [this] { SetMinimised(!IsMinimised); });
    cornerLayout->addWidget(TaskSearch);
    cornerLayout->addWidget(ToggleSize);
    ManageMenu->setCornerWidget(corner, Qt::TopRightCorner);
    ShowCollapseGlyph();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ManageMenu);
}

QWidget* Ribbon::BuildPage(ActionTable& actions, const QString& tab) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("RibbonPage"));
    page->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(6, 2, 6, 2);
    row->setSpacing(2);
    // Hidden entries get no button.
    for (const ActionEntry* entry : actions.InCategory(tab)) {
        if (entry->Hidden) continue;
        auto* button = new QToolButton;
        // This property marks the buttons RefreshPictures re-draws; the collapse button and any
        // other tool buttons are skipped.
        button->setProperty("ribbon", true);
        button->setDefaultAction(entry->Action);
        // The picture belongs to the action: a button takes its default action's icon again
        // whenever the action changes (enabled, checked).
        entry->Action->setIcon(RibbonPicture(entry->Picture));
        button->setIconSize(QSize(24, 24));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setMinimumWidth(58);
        button->setAutoRaise(true);
        if (!entry->MenuIds.isEmpty()) {
            auto* menu = new QMenu(button);
            for (const QString& id : entry->MenuIds) {
                // "-" in an entry's menu list becomes a separator, and ids the table does not know
                // are silently left out.
                if (id == u"-") {
                    menu->addSeparator();
                    continue;
                }
                if (QAction* item = actions.Action(id)) menu->addAction(item);
            }
            // The menu opens with its top-left corner at the button's bottom-left corner.
            connect(entry->Action, &QAction::triggered, button, [button, menu] {
                menu->popup(button->mapToGlobal(QPoint(0, button->height())));
            });
        }
        row->addWidget(button);
    }
    row->addStretch();
    return page;
}

void Ribbon::RefreshPictures() {
    SearchIcon->setIcon(RibbonPicture(QStringLiteral("search")));
    ShowCollapseGlyph();
    for (QToolButton* button : findChildren<QToolButton*>()) {
        if (!button->property("ribbon").toBool() || !button->defaultAction()) continue;
        // The entry is found by the action's objectName; an action with no entry keeps its current
        // icon.
        if (const ActionEntry* entry = Table.Entry(button->defaultAction()->objectName()))
            button->defaultAction()->setIcon(RibbonPicture(entry->Picture));
    }
}

void Ribbon::SetDebugVisible(bool visible) {
    if (!DebugPage) return;
    const int index = ManageMenu->indexOf(DebugPage);
    // The tab is only made current when it is shown.
    ManageMenu->setTabVisible(index, visible);
    if (visible) ManageMenu->setCurrentIndex(index);
}

void Ribbon::SelectTab(const QString& id) {
    // Every tab with a matching id is made current in turn, so the last match ends up selected; an
    // unknown id changes nothing.
    for (int i = 0; i < ManageMenu->count(); ++i)
        if (ManageMenu->tabBar()->tabData(i).toString() == id) ManageMenu->setCurrentIndex(i);
}

QStringList Ribbon::VisibleTabs() const {
    QStringList tabs;
    for (int i = 0; i < ManageMenu->count(); ++i)
        if (ManageMenu->isTabVisible(i)) tabs << ManageMenu->tabText(i);
    return tabs;
}

void Ribbon::SetTabCaption(const QString& id, const QString& caption) {
    for (int i = 0; i < ManageMenu->count(); ++i)
        if (ManageMenu->tabBar()->tabData(i).toString() == id) ManageMenu->setTabText(i, caption);
}

void Ribbon::ShowCollapseGlyph() {
    // The button keeps its caption ("▼" or "🡻") but shows it drawn: the arrow of the collapsed
    // state is missing from the fonts of many desktops.
    ToggleSize->setIcon(CollapseGlyph(IsMinimised));
    ToggleSize->setIconSize(QSize(12, 12));
}

void Ribbon::SetMinimised(bool minimised) {
    IsMinimised = minimised;
    // Collapsed the ribbon is 20 high and expanded 90.
    setFixedHeight(minimised ? CollapsedHeight : FullHeight);
    ToggleSize->setText(minimised ? QStringLiteral("🡻") : QStringLiteral("▼"));
    ShowCollapseGlyph();
    ToggleSize->setToolTip(minimised ? QStringLiteral("Expand the ribbon")
                                     : QStringLiteral("Collapse the ribbon"));
    // Only an explicit change reaches MinimisedChanged; hover expansion never does.
    if (MinimisedChanged) MinimisedChanged(minimised);
}

void Ribbon::Expand() {
    // Only the height changes; IsMinimised stays true, so CollapseIfAway can shrink the ribbon
    // again.
    if (IsMinimised) setFixedHeight(FullHeight);
}

void Ribbon::CollapseIfAway() {
    // Nothing to do when the ribbon is not minimised or is already at collapsed height.
    if (!IsMinimised || height() <= CollapsedHeight) return;
    // Stays open while focus is inside it, for example while typing in the search box.
    if (isAncestorOf(QApplication::focusWidget())) return;
    // A 20-pixel margin surrounds the ribbon: a pointer 15 pixels below it keeps it open, one 25
    // pixels below collapses it.
    const QRect area = QRect(mapToGlobal(QPoint(0, 0)), size()).adjusted(-20, -20, 20, 20);
    if (!area.contains(QCursor::pos())) setFixedHeight(CollapsedHeight);
}

bool Ribbon::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::FocusIn) Expand();
    if (event->type() == QEvent::Leave) CollapseIfAway();
    // Events are only observed, never consumed.
    return QWidget::eventFilter(watched, event);
}

} // namespace tabrino
