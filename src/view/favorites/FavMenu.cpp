/*
 * Builds a menu of named bookmarks to document lines and keeps the matching line marks in the
 * document. Its fixed part is two disabled headers and "Add to favorites"; each favourite is
 * appended as a submenu with a "Go To" and a "Delete" action. Adding and deleting set or clear the
 * line's mark and call MarksChanged. Going to a favourite makes its line the first shown line,
 * through ScrollToLine when it is set.
 */
#include "view/favorites/FavMenu.h"

#include "engine/grid/ColorText.h"
#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"

namespace tabrino {

namespace {

// This object name tells favourite entries apart from the fixed actions of the menu.
const char* const EntryName = "FavoriteEntry";

void SetMark(int line, bool on) {
    SparseList<bool>& marks = Mgr::Doc().FavoriteLines;
    // A line outside the array or beyond the mark list is left unmarked, yet its entry is still
    // kept.
    if (line >= 0 && line < Mgr::ArraySize().Y && line < marks.size()) marks.Set(line, on);
}

} // namespace

FavMenu::FavMenu(QWidget* parent) : QMenu(parent) {
    QAction* title = addAction(QStringLiteral("=== Favorites Menu ==="));
    title->setEnabled(false);
    title->setObjectName(QStringLiteral("FavoritesMenu1"));
    addSeparator();
    QAction* add = addAction(QStringLiteral("Add to favorites"));
    add->setObjectName(QStringLiteral("Addtofavorites1"));
    QObject::connect(add, &QAction::triggered, this, [this] {
        try {
            Addtofavorites1Click();
        } catch (const ESilentAbort&) {
        }
    });
    addSeparator();
    QAction* list = addAction(QStringLiteral("=== List of Favorites ==="));
    list->setEnabled(false);
    list->setObjectName(QStringLiteral("ListofFavorites1"));
}

void FavMenu::Addtofavorites1Click() {
    ViewState& v = Mgr::View();
    QString name;
    // Cancelling either question adds nothing; an empty name is also dropped.
    if (!Mgr::cbinputquery(DIALOGS(13), DIALOGS(12) + QStringLiteral(":"), name)) return;
    v.DialogJustClosed = true;
    if (name.isEmpty()) return;
    // The location is prefilled with the first line now shown.
    QString location = QString::number(v.CurrentMinLine);
    if (!Mgr::cbinputquery(DIALOGS(13), OBJECTDATA(2), location, true)) return;
    v.DialogJustClosed = true;
    // A location that is not a number shows an information dialog and adds nothing.
    const std::optional<qint32> line = ReadInteger(location);
    if (!line) {
        Mgr::cbdialog(DIALOGS(14), DIALOGS(15), ctInformation, Buttons(mbOK));
        v.DialogJustClosed = true;
        return;
    }
    AddFavoriteEntry(name, *line);
}

void FavMenu::AddFavoriteEntry(const QString& name, int line) {
    QMenu* entry = addMenu(name);
    QAction* action = entry->menuAction();
    action->setObjectName(QString::fromLatin1(EntryName));
    // The line is stored on the entry and on both of its actions, so Favorites() readers can get
    // it from data().
    action->setData(line);
    QAction* go = entry->addAction(OBJECTDATA(1));
    go->setData(line);
    QObject::connect(go, &QAction::triggered, this, [this, line] { GoToFavoriteItem(line); });
    QAction* del = entry->addAction(OBJECTDATA(0));
    del->setData(line);
    QObject::connect(del, &QAction::triggered, this,
                     [this, action, line] { DeleteFavItem(action, line); });
    SetMark(line, true);
    if (MarksChanged) MarksChanged();
}

void FavMenu::GoToFavoriteItem(int line) {
    if (line < 0 || line >= Mgr::ArraySize().Y - Mgr::GridSettings().Sheet.Lines) {
        Mgr::Message().MsLog(DIALOGS(26), 3, -1, true);
        return;
    }
    Mgr::View().CurrentMinLine = line;
    if (ScrollToLine) ScrollToLine(line);
    else Mgr::Hooks().FullRedraw(rmTableFull);
}

void FavMenu::DeleteFavItem(QAction* entry, int line) {
    SetMark(line, false);
    removeAction(entry);
    // The submenu is deleted through the event loop, since the action that triggered this call
    // belongs to it.
    entry->menu()->deleteLater();
    if (MarksChanged) MarksChanged();
}

QList<QAction*> FavMenu::Favorites() const {
    QList<QAction*> entries;
    for (QAction* a : actions())
        if (a->objectName() == QLatin1String(EntryName)) entries.append(a);
    return entries;
}

void FavMenu::DropDownBelow(QWidget* button) {
    // The menu opens at the button's bottom-left corner, mapped to screen coordinates.
    popup(button->mapToGlobal(QPoint(0, button->height())));
}

} // namespace tabrino
