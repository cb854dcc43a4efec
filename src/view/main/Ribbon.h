#pragma once
// The ribbon holder `MenuHold`: the tab control `ManageMenu` whose pages are rows of the action
// table's commands, the search box `TaskSearch` and the collapse button `ToggleSize` at its top
// right. Collapsed, it is 20 high and opens while the pointer is over the tabs or it has focus.
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QTabWidget;
class QToolButton;

namespace tabrino {

class ActionTable;

class Ribbon : public QWidget {
public:
    static constexpr int FullHeight = 90;
    static constexpr int CollapsedHeight = 20;

    Ribbon(ActionTable& actions, const QStringList& tabs, QWidget* parent = nullptr);

    QTabWidget* Tabs() const { return ManageMenu; }
    QLineEdit* SearchBox() const { return TaskSearch; }
    QToolButton* CollapseButton() const { return ToggleSize; }
    // Shows or hides the " Debug " page; shown, it is selected.
    void SetDebugVisible(bool visible);
    // Tabs are named by their ids (the English captions) whatever caption they show.
    void SelectTab(const QString& id);
    QStringList VisibleTabs() const;
    // Shows `caption` on the tab `id`.
    void SetTabCaption(const QString& id, const QString& caption);

    // Draws the pictures again in the active style's colours.
    void RefreshPictures();
    // The "Minimised Menu" state.
    void SetMinimised(bool minimised);
    bool Minimised() const { return IsMinimised; }
    // Opens a collapsed ribbon to full height for a while (pointer over the tabs, focus).
    void Expand();
    // Collapses again when minimised and the pointer is far enough away.
    void CollapseIfAway();
    std::function<void(bool)> MinimisedChanged;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowCollapseGlyph();
    QWidget* BuildPage(ActionTable& actions, const QString& tab);

    QTabWidget* ManageMenu = nullptr;
    QLineEdit* TaskSearch = nullptr;
    QToolButton* ToggleSize = nullptr;
    QAction* SearchIcon = nullptr;
    ActionTable& Table;
    QWidget* DebugPage = nullptr;
    QString DebugCaption;
    bool IsMinimised = false;
};

} // namespace tabrino
