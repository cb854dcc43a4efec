/*
 * Makes the main window's feature windows on first use, parents them to that window, and maps
 * ribbon action ids to handler closures. The Pages table ties the seven formatting ids to picker
 * pages, and PersonaliseIds, PageOf and Handler all read it, so those three stay in step. The
 * favourites menu and the search form pass their events to the optional hooks; the favourites menu
 * falls back to an engine repaint request when a hook is unset. Because the fields are QPointers,
 * they become null if a window is deleted elsewhere, and the next accessor call builds a new one.
 */
#include "view/features/EditorFeatures.h"

#include "engine/grid/Mgr.h"
#include "view/clipboard/ClipboardCommands.h"
#include "view/common/SelectionRange.h"
#include "view/favorites/FavMenu.h"
#include "view/picker/TPopPick.h"
#include "view/search/TSearchForm.h"
#include "view/stats/TStats.h"

#include <QCursor>

namespace tabrino {

namespace {

struct PageId {
    const char* Id;
    TPickUI Page;
};
// The order here sets the order of PersonaliseIds after Ac_ClearAll: seven pages plus Ac_ClearAll
// make the eight Personalise ids.
constexpr PageId Pages[] = {{"Ac_CellColor", puSetCellColor},     {"Ac_FontColor", puSelectCellFont},
                            {"Ac_FontStyling", puSetFontStyle},   {"Ac_BorderStyle", puSetBorderStyle},
                            {"Ac_BorderColor", puSetBorderColor}, {"Ac_BorderWidth", puSetBorderThick},
                            {"Ac_AlignFont", puSetFontAlign}};

} // namespace

EditorFeatures::EditorFeatures(QWidget* mainWindow)
    : Main(mainWindow), FClipboard(std::make_unique<ClipboardCommands>()) {}

EditorFeatures::~EditorFeatures() {
    // The windows are children of the main window when it exists; otherwise they are ours.
    if (!Main) {
        // Without a parent no one else deletes these windows; a window never created is a null
        // QPointer, and deleting null does nothing.
        delete FFavorites.data();
        delete FPicker.data();
        delete FSearch.data();
        delete FStats.data();
    }
}

FavMenu& EditorFeatures::Favorites() {
    if (!FFavorites) {
        auto* menu = new FavMenu(Main);
        // The hook is read when the menu calls, not when the menu is made, so a ScrollToLine set
        // later still takes effect.
        menu->ScrollToLine = [this](int line) {
            if (ScrollToLine) ScrollToLine(line);
            else Mgr::Hooks().FullRedraw(rmTableFull);
        };
        menu->MarksChanged = [this] {
            if (MarksChanged) MarksChanged();
            else Mgr::Hooks().FullRedraw(rmTable);
        };
        FFavorites = menu;
    }
    return *FFavorites;
}

TPopPick& EditorFeatures::Picker() {
    if (!FPicker) FPicker = new TPopPick(Main);
    return *FPicker;
}

TSearchForm& EditorFeatures::SearchForm() {
    if (!FSearch) {
        auto* form = new TSearchForm(Main);
        // There is no fallback here: with ViewMoved unset, a search move calls nothing.
        form->ViewMoved = [this] {
            if (ViewMoved) ViewMoved();
        };
        FSearch = form;
    }
    return *FSearch;
}

TStats& EditorFeatures::Stats() {
    if (!FStats) FStats = new TStats(Main);
    return *FStats;
}

QStringList EditorFeatures::PersonaliseIds() {
    QStringList ids{QStringLiteral("Ac_ClearAll")};
    for (const PageId& p : Pages) ids.append(QString::fromLatin1(p.Id));
    return ids;
}

bool EditorFeatures::PersonaliseEnabled() {
    return HasSelection();
}

TPickUI EditorFeatures::PageOf(const QString& id) {
    for (const PageId& p : Pages)
        if (id == QLatin1String(p.Id)) return p.Page;
    // Any unknown id gives the cell colour page, e.g. PageOf("Ac_Search") returns puSetCellColor.
    return puSetCellColor;
}

std::function<void()> EditorFeatures::Handler(const QString& id) {
    // Ac_ClearAll is tested first because it is not in Pages and has no picker page.
    if (id == QLatin1String("Ac_ClearAll")) return [] { PickWriters::ClearAll(); };
    for (const PageId& p : Pages)
        if (id == QLatin1String(p.Id))
            return [this, page = p.Page] { Picker().StartInterface(page); };
    if (id == QLatin1String("Ac_Search")) return [this] { SearchForm().InitSearch(Main); };
    if (id == QLatin1String("Ac_Statistics"))
        return [this] {
            // The figures are recalculated on every run, so they reflect the document at that
            // moment and not at the first opening.
            Stats().CalculateAll();
            Stats().Present(Main);
        };
    if (id == QLatin1String("Ac_FavoritesMgr"))
        return [this] {
            // An unset hook and a hook that returns null both drop to the popup at the pointer.
            QWidget* button = FavoritesButton ? FavoritesButton() : nullptr;
            if (button) Favorites().DropDownBelow(button);
            else Favorites().popup(QCursor::pos());
        };
    // An empty function for any other id; callers can test it before binding.
    return {};
}

} // namespace tabrino
