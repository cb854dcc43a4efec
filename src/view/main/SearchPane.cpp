/*
 * Side pane for a query with two result lists. Actions matching the lower-cased query are listed
 * at once; cell-text matches arrive later through the Runner's callback. Double-click or Enter
 * runs an action, or passes a match's stored X and Y to GoToCell. Escape hides the pane, and Left
 * and Right move focus between the lists. Each search cancels the previous one.
 */
#include "view/main/SearchPane.h"

#include "view/actions/ActionTable.h"
#include "view/actions/RibbonPictures.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tabrino {
namespace {

QLabel* Title(const QString& text) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

SearchPane::SearchPane(ActionTable& actions, QWidget* parent) : QWidget(parent), Table(actions) {
    setObjectName(QStringLiteral("SearchPane"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedWidth(PaneWidth);
    hide();

    Actions = new QListWidget;
    Actions->setIconSize(QSize(20, 20));
    Texts = new QListWidget;
    for (QListWidget* list : {Actions, Texts}) {
        // Key presses of both lists pass through eventFilter, which treats every watched object as
        // one of these two lists.
        list->installEventFilter(this);
        list->setAlternatingRowColors(true);
    }
    connect(Actions, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { RunAction(i); });
    connect(Texts, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* i) { GoToMatch(i); });

    CloseBtn = new QToolButton;
    CloseBtn->setObjectName(QStringLiteral("HideSearchPane"));
    CloseBtn->setToolTip(QStringLiteral("Close Search"));
    CloseBtn->setIcon(RibbonPicture(QStringLiteral("close")));
    CloseBtn->setAutoRaise(true);
    connect(CloseBtn, &QToolButton::clicked, this, [this] { HidePane(); });

    auto* head = new QHBoxLayout;
    QLabel* actionsTitle = Title(QStringLiteral("Actions"));
    actionsTitle->setObjectName(QStringLiteral("SearchItems_1_Lb"));
    head->addWidget(actionsTitle);
    head->addStretch();
    head->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->addLayout(head);
    layout->addWidget(Actions, 1);
    QLabel* textsTitle = Title(QStringLiteral("Text matches"));
    textsTitle->setObjectName(QStringLiteral("SearchItems_2_Lb"));
    layout->addWidget(textsTitle);
    layout->addWidget(Texts, 1);
}

// The text search is cancelled before the pane goes away because its callback captures this.
SearchPane::~SearchPane() { Runner.Cancel(); }

void SearchPane::InvokeSearch(const QString& text) {
    Actions->clear();
    Texts->clear();
    const QString query = text.toLower();
    // The previous search is cancelled even when the new query is empty.
    Runner.Cancel();
    if (!query.isEmpty()) {
        Runner.Start(query, this, [this, query](std::vector<TSearchMatch> matches) {
            for (const TSearchMatch& match : matches) {
                // Each item shows the cell text and its coordinates on a second line; X 3 and Y 7
                // give "X: 3, Y:7", with a check mark added for an identical match.
                auto* item = new QListWidgetItem(
                    match.CellText + QStringLiteral("\n") + QStringLiteral("X: ") +
                    QString::number(match.CellPosition.X) + QStringLiteral(", Y:") +
                    QString::number(match.CellPosition.Y) +
                    (match.identical ? QStringLiteral("  ✔") : QString()));
                // The coordinates are stored for GoToMatch, X under UserRole and Y under UserRole
                // + 1.
                item->setData(Qt::UserRole, match.CellPosition.X);
                item->setData(Qt::UserRole + 1, match.CellPosition.Y);
                Texts->addItem(item);
            }
        });
    }
    // The action list is filled even for an empty query, from whatever Matching returns for it.
    for (const ActionEntry* entry : Table.Matching(query)) {
        auto* item = new QListWidgetItem(RibbonPicture(entry->Picture),
                                         ActionTable::PlainCaption(entry->Caption) +
                                             QStringLiteral("\n") + entry->Hint);
        item->setData(Qt::UserRole, entry->Id);
        // Disabled actions stay listed but cannot be chosen.
        if (!entry->Action->isEnabled()) item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        Actions->addItem(item);
    }
    // An empty query refreshes the lists but never shows the pane.
    if (query.isEmpty()) return;
    if (parentWidget()) {
        const QWidget* p = parentWidget();
        // Placed 4 pixels from the parent's right edge at y 90; its height is the smaller of 420
        // and the parent's height minus 120, so a 500-high parent gives 380.
        setGeometry(p->width() - PaneWidth - 4, 90, PaneWidth, qMin(420, p->height() - 120));
    }
    show();
    raise();
    // Focus goes to the first action so that Enter runs it at once.
    if (Actions->count() > 0) {
        Actions->setCurrentRow(0);
        Actions->setFocus();
    }
}

void SearchPane::HidePane() { hide(); }

void SearchPane::WaitForTextSearch() {
    Runner.Wait();
    // Blocks until the runner is done, then handles the pending events.
    QCoreApplication::processEvents();
}

void SearchPane::RunAction(QListWidgetItem* item) {
    if (!item) return;
    // The pane hides before the command runs.
    HidePane();
    Table.Run(item->data(Qt::UserRole).toString());
}

void SearchPane::GoToMatch(QListWidgetItem* item) {
    if (!item) return;
    HidePane();
    // Does nothing beyond hiding when GoToCell is unset.
    if (GoToCell) GoToCell(item->data(Qt::UserRole).toInt(), item->data(Qt::UserRole + 1).toInt());
}

bool SearchPane::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    auto* list = static_cast<QListWidget*>(watched);
    if (key == Qt::Key_Escape) {
        HidePane();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // On an empty list currentItem is null and the guard in RunAction or GoToMatch ignores it.
        if (list == Actions) RunAction(list->currentItem());
        else GoToMatch(list->currentItem());
        return true;
    }
    if (list == Actions && key == Qt::Key_Left) {
        Texts->setFocus();
        return true;
    }
    if (list == Texts && key == Qt::Key_Right) {
        Actions->setFocus();
        return true;
    }
    // Any other key reaches the list as usual.
    return QWidget::eventFilter(watched, event);
}

} // namespace tabrino
