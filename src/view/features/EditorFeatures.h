#pragma once
// The clipboard, favourites, formatting picker, search and statistics of the main window in one
// place: it owns their windows (made on first use and kept for the run) and gives the ribbon
// commands' handlers by action id, so the main window's command table needs one line each.
#include "view/picker/PickWriters.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace tabrino {

class ClipboardCommands;
class FavMenu;
class TPopPick;
class TSearchForm;
class TStats;

class EditorFeatures {
public:
    // `mainWindow` owns the windows and is the one they are centred over.
    explicit EditorFeatures(QWidget* mainWindow);
    ~EditorFeatures();

    ClipboardCommands& Clipboard() { return *FClipboard; }
    FavMenu& Favorites();
    TPopPick& Picker();
    TSearchForm& SearchForm();
    TStats& Stats();

    // The handler of a ribbon command: Ac_CellColor, Ac_FontColor, Ac_FontStyling,
    // Ac_BorderStyle, Ac_BorderColor, Ac_BorderWidth, Ac_AlignFont, Ac_ClearAll, Ac_Search,
    // Ac_Statistics, Ac_FavoritesMgr. Empty for any other id.
    std::function<void()> Handler(const QString& id);
    // The eight commands of the "Personalise" tab, enabled exactly while a selection exists.
    static QStringList PersonaliseIds();
    static bool PersonaliseEnabled();
    static TPickUI PageOf(const QString& id);

    // Wiring to the grid: scroll so that `line` is the first shown line (scroll bar := line x
    // 10); re-position the scroll bar after a search moved the view; repaint the number bar
    // after the favourite marks changed. Unset, the engine's repaint request is used.
    std::function<void(int line)> ScrollToLine;
    std::function<void()> ViewMoved;
    std::function<void()> MarksChanged;
    // The "&Manage Favorites" button the menu drops below (null: at the pointer).
    std::function<QWidget*()> FavoritesButton;

private:
    QWidget* Main;
    std::unique_ptr<ClipboardCommands> FClipboard;
    QPointer<FavMenu> FFavorites;
    QPointer<TPopPick> FPicker;
    QPointer<TSearchForm> FSearch;
    QPointer<TStats> FStats;
};

} // namespace tabrino
