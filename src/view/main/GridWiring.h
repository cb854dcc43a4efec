#pragma once
// Puts the grid area into the main window and connects the two: the grid's requests of its host
// (status texts, context menu, ribbon focus), the engine's view hooks, the scroll requests of the
// search pane and the feature windows, the ribbon commands that act on the grid, and the user
// settings the grid follows.
#include "view/grid/GridHost.h"
#include "view/grid/GridViewHooks.h"

#include <QString>

#include <functional>
#include <memory>

class QToolButton;

namespace tabrino {

class EditorFeatures;
class TGridArea;
class TGUI;
struct TUserSettings;

class GridWiring : public GridHost {
public:
    GridWiring(TGUI& window, EditorFeatures& features);
    ~GridWiring() override;

    TGridArea& Grid() { return *Area; }
    ViewHooks& Hooks() { return *GridHooks; }
    // The settings the grid reads, taken over at once.
    void ApplySettings(const TUserSettings& settings);
    // The scroll bar's range and the status band's line position after the view may have moved.
    void SyncView();
    // The handler of a ribbon command that acts on the grid; empty for any other id.
    std::function<void()> Handler(const QString& id);
    // The ribbon button of a command (null when it has none).
    QToolButton* RibbonButton(const QString& id) const;

    void SetPosMouse(const QString& text) override;
    void SetLinePosition(const QString& text) override;
    void WorkMode(bool work, const QString& text) override;
    void UpdateActions() override;
    void ExtendContextMenu(QMenu& menu, bool hasSelection) override;
    bool FocusRibbon() override;
    QWidget* MainWindow() override;
    bool MainWindowActive() override;

private:
    void PopupLogicMenu(const QString& id, int group);

    TGUI& Window;
    EditorFeatures& Features;
    TGridArea* Area;
    std::unique_ptr<TGridViewHooks> GridHooks;
};

} // namespace tabrino
