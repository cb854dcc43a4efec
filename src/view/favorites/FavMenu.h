#pragma once
// The favourites menu: named bookmarks to document lines, kept in memory for the run (they stay
// when another document is loaded). Each favourite is an entry with "Go To" and "Delete"; a
// favourite inside the array sets the line's favourite mark, which the number bar shows as a
// star.
#include <QMenu>

#include <functional>

namespace tabrino {

class FavMenu : public QMenu {
public:
    explicit FavMenu(QWidget* parent = nullptr);

    // "Add to favorites": asks for a name and a location, then adds the entry.
    void Addtofavorites1Click();
    // Appends the favourite's entry and marks the line when it lies inside the array.
    void AddFavoriteEntry(const QString& name, int line);
    // "Go To": the line becomes the first shown line (when it can be).
    void GoToFavoriteItem(int line);
    // "Delete": clears the line's mark and removes the favourite's entry.
    void DeleteFavItem(QAction* entry, int line);

    // The favourite entries, in order (their menu actions; data() holds the line).
    QList<QAction*> Favorites() const;
    // Drops the menu down below `button` ("&Manage Favorites").
    void DropDownBelow(QWidget* button);

    // Scrolls the grid so that `line` is the first shown line (the grid sets its scroll bar to
    // line x 10). Unset, only the view state changes and the table is repainted.
    std::function<void(int line)> ScrollToLine;
    // Asked after the marks changed: the number bar repaints.
    std::function<void()> MarksChanged;
};

} // namespace tabrino
