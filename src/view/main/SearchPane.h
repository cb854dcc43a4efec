#pragma once
// The search box's result pane (383 wide, below the ribbon at the right): "Actions" (commands
// of the action table matching the query) and "Text matches" (cells containing it, found by a
// background search that a new query cancels).
#include "engine/analysis/SearchRunner.h"

#include <QWidget>

#include <functional>

class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace tabrino {

class ActionTable;

class SearchPane : public QWidget {
public:
    static constexpr int PaneWidth = 383;

    SearchPane(ActionTable& actions, QWidget* parent);
    ~SearchPane() override;

    // `TaskSearchInvokeSearch`: empties both lists, fills "Actions" at once and starts the text
    // search; shows the pane and focuses the actions when there are any.
    void InvokeSearch(const QString& text);
    void HidePane();
    // Waits for the running text search and delivers it (tests).
    void WaitForTextSearch();

    QListWidget* ActionList() const { return Actions; }
    QListWidget* TextList() const { return Texts; }
    // A text match was chosen: column X current, line Y at the top.
    std::function<void(int x, int y)> GoToCell;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RunAction(QListWidgetItem* item);
    void GoToMatch(QListWidgetItem* item);

    ActionTable& Table;
    TextSearchRunner Runner;
    QListWidget* Actions = nullptr;
    QListWidget* Texts = nullptr;
    QToolButton* CloseBtn = nullptr;
};

} // namespace tabrino
