// The grid area's context menus and the commands of the ribbon and the menus.
#include "view/grid/GridArea.h"

#include "engine/grid/ColorText.h"
#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"
#include "view/editors/CellEditing.h"
#include "view/grid/GridMarks.h"

#include <QMenu>

namespace tabrino {

namespace {

// The object name lets RItemMenuPopup find the entry. The wrapper absorbs ESilentAbort so it never
// leaves through Qt's signal dispatch.
QAction* AddEntry(QMenu* menu, const char* name, const QString& text, std::function<void()> run) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    // With the menu as context, the connection ends when the menu is destroyed.
    QObject::connect(action, &QAction::triggered, menu, [run = std::move(run)] {
        try {
            run();
        } catch (const ESilentAbort&) {
        }
    });
    return action;
}

} // namespace

void TGridArea::BuildMenus() {
    FTableMenu = new QMenu(this);
    AddEntry(FTableMenu, "Edit1", QStringLiteral("Edit"), [this] { FEditing->Edit1Click(); });
    AddEntry(FTableMenu, "DeleteItem1", QStringLiteral("Delete Item"), [this] { DeleteItem1Click(); });
    // The clipboard and favourite entries are added by the host (GridHost::ExtendContextMenu)
    // after this separator.
    FTableMenu->addSeparator()->setObjectName(QStringLiteral("ClipboardPlace"));
    AddEntry(FTableMenu, "DeleteSelection1", QStringLiteral("Delete Selection"),
             [this] { FEditing->DeleteLineBlock(false); });
    AddEntry(FTableMenu, "DeleteLine1", QStringLiteral("Delete Line"),
             [this] { FEditing->DeleteLineBlock(false); });
    // The name goes on the submenu's action, so RItemMenuPopup can hide the whole submenu.
    QMenu* equation = FTableMenu->addMenu(QStringLiteral("Ecuation"));
    equation->menuAction()->setObjectName(QStringLiteral("Ecuation1"));
    AddEntry(equation, "Additive1", QStringLiteral("Additive"), [this] { FEditing->EcuationWrite(1); });
    AddEntry(equation, "Multiplicative1", QStringLiteral("Multiplicative"),
             [this] { FEditing->EcuationWrite(2); });
    QMenu* move = FTableMenu->addMenu(QStringLiteral("Move"));
    move->menuAction()->setObjectName(QStringLiteral("Move1"));
    AddEntry(move, "MoveUp1", QStringLiteral("Move Up"), [this] { MoveUp1Click(false); });
    AddEntry(move, "MoveDown1", QStringLiteral("Move Down"), [this] { MoveDown1Click(false); });
    AddEntry(move, "MovetoLine1", QStringLiteral("Move to Line"), [this] { MovetoLine1Click(false); });
    AddEntry(move, "SwitchwithLine1", QStringLiteral("Switch place with Line"),
             [this] { SwitchwithLine1Click(); });
    // The host's entries are added on every opening, with the selection state at that moment.
    connect(FTableMenu, &QMenu::aboutToShow, this, [this] {
        FHost->ExtendContextMenu(*FTableMenu, HasSelection());
    });

    FTopBoxMenu = new QMenu(this);
    AddEntry(FTopBoxMenu, "EditItem1", QStringLiteral("Edit Item"), [this] { EditItem1Click(); });
    AddEntry(FTopBoxMenu, "DeleteText1", QStringLiteral("Delete Text"), [this] { DeleteText1Click(); });
    AddEntry(FTopBoxMenu, "Selectcolumn1", QStringLiteral("Select column"),
             [this] { Selectcolumn1Click(); });
    AddEntry(FTopBoxMenu, "DeleteColumn1", QStringLiteral("Delete Column"),
             [this] { DeleteColumn1Click(); });
}

void TGridArea::RItemMenuPopup() {
    const ViewState& v = Mgr::View();
    // The absolute line: the first shown line from the scroll bar plus the pointer's row.
    ContextLine = ScrollPosition() / 10 + v.vpos;
    ContextColumn = v.hpos;
    const bool selection = HasSelection();
    // Looked up by the names given in BuildMenus, so the two must match.
    const auto entry = [this](const char* name) {
        return FTableMenu->findChild<QAction*>(QString::fromLatin1(name));
    };
    entry("MoveUp1")->setEnabled(ContextLine != 0);
    entry("MoveDown1")->setEnabled(ContextLine + 1 != Mgr::ArraySize().Y);
    // With a selection only Ecuation and Delete Selection show; without one, the single-cell and
    // line entries show.
    entry("Ecuation1")->setVisible(selection);
    entry("DeleteItem1")->setVisible(!selection);
    entry("Move1")->setVisible(!selection);
    entry("DeleteSelection1")->setVisible(selection);
    entry("DeleteLine1")->setVisible(!selection);
}

void TGridArea::Ac_JumpToLineExecute() {
    ViewState& v = Mgr::View();
    // The loop repeats only while the user chooses retry after input that is not a number.
    for (;;) {
        QString value = QString::number(v.CurrentMinLine);
        if (!Mgr::cbinputquery(DIALOGS(39), DIALOGS(32), value)) return;
        v.DialogJustClosed = true;
        // An empty entry leaves without any message.
        if (value.isEmpty()) return;
        if (const auto n = ReadInteger(value)) {
            // Accepted only below the document's lines minus the shown lines, e.g. 0..79 for 100
            // lines with 20 shown. Any other number returns with no move.
            if (*n >= 0 && *n < Mgr::ArraySize().Y - Mgr::GridSettings().Sheet.Lines) {
                v.CurrentMinLine = *n;
                ScrollToLine(*n);
            }
            return;
        }
        const int answer = Mgr::cbdialog(OBJECTDATA(7), DIALOGS(15), ctInformation,
                                         Buttons(mbRetry, mbCancel));
        v.DialogJustClosed = true;
        if (answer != mrRetry) return;
    }
}

void TGridArea::SelectAll1Click() {
    ViewState& v = Mgr::View();
    v.SelectionAnchor = {0, 0};
    // From the first cell to the last column of the last line.
    v.SelectionEnd = {Mgr::GridSettings().Sheet.Colons - 1, Mgr::ArraySize().Y - 1};
    FullRedraw(rmTableFull);
    FHost->UpdateActions();
}

void TGridArea::Selectcolumn1Click() {
    ViewState& v = Mgr::View();
    v.SelectionAnchor = {TitleColumn, 0};
    v.SelectionEnd = {TitleColumn, Mgr::ArraySize().Y - 1};
    FullRedraw(rmTableFull);
    FHost->UpdateActions();
}

void TGridArea::RenameColumn(bool redraw) {
    Document& d = Mgr::Doc();
    if (TitleColumn < 0 || TitleColumn >= d.ColumnTitles.size()) return;
    QString value = d.ColumnTitles[TitleColumn];
    if (!Mgr::cbinputquery(DIALOGS(24), DIALOGS(12), value)) return;
    // The title separator inside a title would split the titles when the file is read again.
    Mgr::CheckValidString(value);
    d.ColumnTitles[TitleColumn] = value;
    Mgr::ChangesMade();
    // EditItem1Click passes false, so it renames without redrawing the titles.
    if (redraw) FullRedraw(rmBox);
    Mgr::View().DialogJustClosed = true;
    FHost->UpdateActions();
}

void TGridArea::EditItem1Click() {
    try {
        RenameColumn(false);
    } catch (const ESilentAbort&) {
    }
}

void TGridArea::DeleteText1Click() {
    Document& d = Mgr::Doc();
    if (TitleColumn < 0 || TitleColumn >= d.ColumnTitles.size()) return;
    // Clears the title text without removing the column.
    d.ColumnTitles.Set(TitleColumn, QString());
    FullRedraw(rmBox);
    Mgr::ChangesMade();
    FHost->UpdateActions();
}

void TGridArea::DeleteColumn1Click() {
    if (TitleColumn < 0 || TitleColumn >= Mgr::ArraySize().X) return;
    // The column is selected first because the delete dialog acts on the selection.
    Selectcolumn1Click();
    FEditing->DeleteDialog(false, -1, false);
}

void TGridArea::DeleteItem1Click() {
    if (!Mgr::InBounds(ContextColumn, ContextLine)) return;
    Mgr::ClearCellContents(ContextLine, ContextColumn);
    Mgr::ChangesMade();
    // Only this cell is marked, so the table redraw repaints just that cell.
    Mgr::MarkCellDirty(ContextLine, ContextColumn);
    FullRedraw(rmTable);
    FHost->UpdateActions();
}

bool TGridArea::CurrentRowShown() const {
    const int vpos = Mgr::View().vpos;
    return vpos >= 0 && vpos < Mgr::GridSettings().Sheet.Lines;
}

int TGridArea::AskLine(const QString& caption) {
    // The prompt starts with the context line as its value.
    QString value = QString::number(ContextLine);
    if (!Mgr::cbinputquery(caption, DIALOGS(53), value, true)) return -1;
    const auto t = ReadInteger(value);
    if (!t) {
        // Input that is not a number and a number outside 0..lines-1 are reported with different
        // messages.
        Mgr::Message().MsLog(DIALOGS(15), 2, -1, true);
        return -1;
    }
    if (*t < 0 || *t > Mgr::ArraySize().Y - 1) {
        Mgr::Message().MsLog(DIALOGS(40), 2, -1, true);
        return -1;
    }
    return *t;
}

void TGridArea::MovetoLine1Click(bool fromShortcut) {
    const ViewState& v = Mgr::View();
    // The shortcut uses the current cell's line; the menu uses the ContextLine that RItemMenuPopup
    // set.
    if (fromShortcut && !CurrentRowShown()) return;
    if (fromShortcut) ContextLine = v.vpos + v.CurrentMinLine;
    if (ContextLine < 0 || ContextLine >= Mgr::ArraySize().Y) return;
    const int t = AskLine(DIALOGS(52));
    if (t < 0) return;
    Mgr::MoveLineTo(ContextLine, t);
    // Moving a line shifts every row between the two places, so all rows are marked.
    AllDirty();
    FullRedraw(rmTable);
    Mgr::ChangesMade();
    FHost->UpdateActions();
}

void TGridArea::SwitchwithLine1Click() {
    if (!FHost->MainWindowActive()) return;
    if (ContextLine < 0 || ContextLine >= Mgr::ArraySize().Y) return;
    const int t = AskLine(DIALOGS(9));
    if (t < 0) return;
    Mgr::SwitchLines(ContextLine, t, false);
    AllDirty();
    FullRedraw(rmTable);
    Mgr::ChangesMade();
    FHost->UpdateActions();
}

void TGridArea::MoveUp1Click(bool fromShortcut) {
    ViewState& v = Mgr::View();
    if (fromShortcut && !CurrentRowShown()) return;
    if (fromShortcut) ContextLine = v.vpos + v.CurrentMinLine;
    if (ContextLine <= 0 || ContextLine >= Mgr::ArraySize().Y) return;
    Mgr::SwitchLines(ContextLine, ContextLine - 1, false);
    // The current row follows the moved line, e.g. from row 5 to row 4.
    v.vpos -= 1;
    FullRedraw(rmTable);
    UpdatePosMouse();
    Mgr::ChangesMade();
    FHost->UpdateActions();
}

void TGridArea::MoveDown1Click(bool fromShortcut) {
    ViewState& v = Mgr::View();
    if (fromShortcut && !CurrentRowShown()) return;
    if (fromShortcut) ContextLine = v.vpos + v.CurrentMinLine;
    // The last line cannot move down.
    if (ContextLine < 0 || ContextLine + 1 >= Mgr::ArraySize().Y) return;
    Mgr::SwitchLines(ContextLine, ContextLine + 1, false);
    v.vpos += 1;
    FullRedraw(rmTable);
    UpdatePosMouse();
    Mgr::ChangesMade();
    FHost->UpdateActions();
}

void TGridArea::Mn_ToggleTrueValuesChange(bool on) {
    Mgr::View().TrueValues = on;
    FullRedraw(rmComplete);
}

void TGridArea::Mn_FormatingToggleChange(bool on) {
    // On means the formatting is disabled.
    Mgr::View().DisableFormatting = on;
    FullRedraw(rmTableFull);
}

} // namespace tabrino
