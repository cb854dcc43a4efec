// The editor's command table: every command of the main window once, one row each, with its
// caption, hint, picture, keys, ribbon tab, its places in the language file and its handler.
// The ribbon, the drop-down menus, the shortcuts, the search box and the language loader all read
// the ActionTable that TGUI::BuildActions makes from these rows. Commands whose features are not
// part of the editor yet are listed, disabled, and say so in their hint.
#include "view/main/TGUI.h"

#include "engine/grid/Mgr.h"
#include "exchange/ExchangeActions.h"
#include "services/startup/AppFolders.h"
#include "view/ExchangeDialogs.h"
#include "view/clipboard/ClipboardCommands.h"
#include "view/grid/GridArea.h"
#include "services/access/TAccess.h"
#include "services/templates/PresetSaver.h"
#include "services/templates/TCreateForm.h"
#include "services/printing/TAdvPrint.h"
#include "services/printing/TTxtPrint.h"
#include "view/main/GridWiring.h"
#include "view/services/LayoutCommand.h"
#include "view/services/ServiceWindows.h"
#include "view/services/SettingsCommand.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace tabrino {
namespace {

// The ribbon tabs, in their order (the captions are also the tabs' ids).
constexpr const char* File = "  File  ";
// The blanks in these captions are part of the tab ids. Every row's Tab and every Category
// comparison must use these exact strings, blanks included.
constexpr const char* Edit = "  Edit  ";
constexpr const char* Personalise = "Personalise";
constexpr const char* Logic = "Logic";
constexpr const char* View = "  View  ";
constexpr const char* Tools = "  Tools  ";
constexpr const char* Manage = "  Manage  ";
constexpr const char* Help = "  Help  ";
constexpr const char* Debug = " Debug ";

// Who answers a command: the row's own function, the feature windows or the grid wiring (both
// by the row's id, looked up when the command runs).
enum class Route { Own, Features, Grid };

// One command. Keys are in QKeySequence's portable text, several separated by "; " (the first
// is shown in menus). A row with `Later` set is disabled and its hint says that `Later` comes in
// a later version.
struct ActionRow {
    // The id becomes the action's objectName. It is also the key that Table.Action, the feature
    // windows, the grid wiring and the Menu lists use to find the command.
    const char* Id;
    // The English caption. A single "&" marks a mnemonic. Trailing blanks are kept in the entry
    // but trimmed from the shown text by PlainCaption.
    const char* Caption;
    const char* Hint = "";
    // A row with no picture is left out of the search box's matches.
    const char* Picture = "";
    // Parsed with QKeySequence::listFromString, so several keys go in one string separated by ";
    // ". An empty string gives no keys.
    const char* Keys = "";
    // Grid-scoped rows are not added to the window, so their keys act only where the grid holder
    // takes the action.
    KeyScope Scope = KeyScope::Application;
    const char* Tab = "";
    // -1 means the language loader never replaces the caption, so it always shows in English. This
    // is the case for the maker row on F8, which has only a hint position.
    int CaptionPos = -1;
    int HintPos = -1;
    // An Own row without Run gets no handler. RemoveLineSpaces1 is one such row: it only holds a
    // check state that the sort rows read.
    Route Via = Route::Own;
    void (*Run)(TGUI&) = nullptr;
    // Connected to QAction::toggled, so it runs on every change of the check, including one made
    // by setChecked.
    void (*Toggled)(TGUI&, bool) = nullptr; // a checkable command's change
    // Setting this makes the entry unavailable, which means disabled and never re-enabled by
    // SetCategoryEnabled, and appends a note to its hint.
    const char* Later = nullptr;
    bool Checkable = false;
    bool Hidden = false;
    // Applied after Add, so it can only disable an entry that would otherwise start enabled.
    bool StartsDisabled = false;
    // Split on blanks into MenuIds. For example, "Print1 extPrintto1 AdvancedPrintingOptions1"
    // gives three ids. A "-" is kept as an item of its own.
    const char* Menu = ""; // a drop-down command's items, ids separated by blanks, "-" a line
    // Applied only to translated captions, so it must repeat the English caption's decoration. "
    // &Print ▼" pairs with "  %1 ▼".
    const char* CaptionForm = "%1";
};

void OpenUrl(TGUI& w, const QString& url) {
    // A set OpenUrl hook takes every link in place of the desktop's handler.
    if (w.Commands().OpenUrl) w.Commands().OpenUrl(url);
    else QDesktopServices::openUrl(QUrl(url));
}

bool RemoveLineSpaces(TGUI& w) {
    // The state is read when a sort runs. The pointer is not checked, so the RemoveLineSpaces1 row
    // must stay in the table.
    return w.Actions().Action(QStringLiteral("RemoveLineSpaces1"))->isChecked();
}

// Ctrl+T: from the grid to the ribbon, from anywhere else back to the grid.
void SwitchFocus(TGUI& w) {
    // This is null when no widget has the focus, which counts as outside the grid, so the focus
    // moves to the grid.
    QWidget* focus = QApplication::focusWidget();
    // isAncestorOf covers any widget nested inside the grid holder, such as an editor.
    const bool inGrid = focus && (focus == &w.GHold() || w.GHold().isAncestorOf(focus));
    if (inGrid) w.GridWires().FocusRibbon();
    else w.GHold().setFocus(Qt::ShortcutFocusReason);
}

// The table keeps this order, so Entries, InCategory and Matching list commands in it. Rows
// without a Tab, such as Print1 or the Sort items, are reached only through a drop-down's Menu or
// their keys. Mn_Print_Adv shares caption position 13 with Print1 but shows that text in its own
// form. The rows near the end have keys but no tab, and most of them act only while the main
// window is active.
const ActionRow Rows[] = {
    // File
    {.Id = "Ac_New", .Caption = "New Database", .Hint = "Create a new database from a template",
     .Picture = "new", .Tab = File, .CaptionPos = 141, .HintPos = 142,
     .Run = [](TGUI& w) { InitCreateNew(&w); }},
    {.Id = "Ac_OpenFile", .Caption = "Open File", .Hint = "Open a database file", .Picture = "open",
     .Tab = File, .CaptionPos = 145, .HintPos = 146, .Run = [](TGUI& w) { w.Commands().OpenFile(); }},
    {.Id = "Ac_Save", .Caption = "Save", .Hint = "Save the database", .Picture = "save",
     .Keys = "Ctrl+S", .Tab = File, .CaptionPos = 9, .HintPos = 63,
     .Run = [](TGUI& w) { w.Commands().Save(); }},
    {.Id = "Ac_SaveAs", .Caption = "Save As", .Hint = "Save the database as a new file",
     .Picture = "saveas", .Keys = "Ctrl+Shift+S", .Tab = File, .CaptionPos = 143, .HintPos = 144,
     .Run = [](TGUI& w) { w.Commands().SaveAs(); }},
    {.Id = "Ac_Reload", .Caption = "Reload", .Hint = "Reload the database from its file",
     .Picture = "reload", .Tab = File, .CaptionPos = 10, .HintPos = 64,
     .Run = [](TGUI& w) { w.Commands().Reload(); }},
    {.Id = "Ac_Import", .Caption = "Import", .Hint = "Import a spreadsheet or text file",
     .Picture = "import", .Tab = File, .CaptionPos = 12, .HintPos = 66,
     .Run = [](TGUI& w) { w.Exchange().Run(Ac_LoadFromFileExecute); }},
    {.Id = "Ac_Export", .Caption = "&Export", .Hint = "Export to a spreadsheet or text file",
     .Picture = "export", .Tab = File, .CaptionPos = 11, .HintPos = 65,
     .Run = [](TGUI& w) { w.Exchange().Run(Ac_ExportExecute); }},
    {.Id = "Mn_Project", .Caption = "- Project -", .Hint = "Pick a project", .Picture = "project",
     .Tab = File, .Run = [](TGUI& w) { w.Services().ShowProjects(); }},
    {.Id = "Print1", .Caption = "Print", .Hint = "Print the current view", .Keys = "Ctrl+P",
     .CaptionPos = 13, .HintPos = 67, .Run = [](TGUI& w) { PrintCurrentView(&w); }},
    {.Id = "extPrintto1", .Caption = "Text Print", .Hint = "Print lines as text", .CaptionPos = 96,
     .Run = [](TGUI& w) { ShowTextPrinting(&w); }},
    {.Id = "AdvancedPrintingOptions1", .Caption = "Advanced Printing Options",
     .Hint = "Printing options", .Keys = "Ctrl+Shift+P", .CaptionPos = 15,
     .Run = [](TGUI& w) { ShowAdvancedPrinting(&w); }},
    {.Id = "Mn_Print_Adv", .Caption = "  &Print ▼", .Hint = "Print the database",
     .Picture = "print", .Tab = File, .CaptionPos = 13,
     .Menu = "Print1 extPrintto1 AdvancedPrintingOptions1", .CaptionForm = "  %1 ▼"},

    // Edit
    {.Id = "Ac_FavoritesMgr", .Caption = "&Manage Favorites", .Hint = "Manage favourite lines",
     .Picture = "favorites", .Tab = Edit, .CaptionPos = 18, .HintPos = 72, .Via = Route::Features},
    {.Id = "Ac_Search", .Caption = "&Search", .Hint = "Search the database", .Picture = "search",
     .Keys = "Ctrl+F", .Tab = Edit, .CaptionPos = 21, .HintPos = 75, .Via = Route::Features},
    {.Id = "Ac_InstantDataSet", .Caption = "&Instant Data Set",
     .Hint = "Set the value of the selected cells", .Picture = "instant", .Tab = Edit,
     .CaptionPos = 92, .HintPos = 97, .Via = Route::Grid},
    {.Id = "Ac_Undo", .Caption = "&Undo", .Hint = "Undo the last change", .Picture = "undo",
     .Keys = "Ctrl+Z", .Tab = Edit, .CaptionPos = 16, .HintPos = 70,
     .Run = [](TGUI& w) { w.Commands().Undo(); }, .StartsDisabled = true},
    {.Id = "Ac_Redo", .Caption = "&Redo", .Hint = "Redo the last undone change", .Picture = "redo",
     .Keys = "Ctrl+Y", .Tab = Edit, .CaptionPos = 17, .HintPos = 71,
     .Run = [](TGUI& w) { w.Commands().Redo(); }, .StartsDisabled = true},
    {.Id = "Ac_EditCoord", .Caption = "&Edit Coordinate", .Hint = "Edit a cell by its coordinate",
     .Picture = "editcoord", .Tab = Edit, .CaptionPos = 19, .HintPos = 73, .Via = Route::Grid},
    {.Id = "Ac_DelLine", .Caption = "&Delete Line        ", .Hint = "Delete a line",
     .Picture = "deleteline", .Tab = Edit, .CaptionPos = 20, .HintPos = 74, .Via = Route::Grid,
     .CaptionForm = "&%1           "},

    // Personalise: the formatting picker, enabled while a selection exists.
    {.Id = "Ac_ClearAll", .Caption = "Clear All", .Hint = "Clear All of the selected cells",
     .Picture = "clear", .Tab = Personalise, .CaptionPos = 111, .HintPos = 119,
     .Via = Route::Features},
    {.Id = "Ac_CellColor", .Caption = "Cell Color", .Hint = "Cell Color of the selected cells",
     .Picture = "cellcolor", .Tab = Personalise, .CaptionPos = 112, .HintPos = 120,
     .Via = Route::Features},
    {.Id = "Ac_FontColor", .Caption = "Font Color", .Hint = "Font Color of the selected cells",
     .Picture = "fontcolor", .Tab = Personalise, .CaptionPos = 114, .HintPos = 122,
     .Via = Route::Features},
    {.Id = "Ac_FontStyling", .Caption = "Font Style", .Hint = "Font Style of the selected cells",
     .Picture = "fontstyle", .Tab = Personalise, .CaptionPos = 113, .HintPos = 121,
     .Via = Route::Features},
    {.Id = "Ac_BorderStyle", .Caption = "Border Style",
     .Hint = "Border Style of the selected cells", .Picture = "borderstyle", .Tab = Personalise,
     .CaptionPos = 116, .HintPos = 124, .Via = Route::Features},
    {.Id = "Ac_BorderColor", .Caption = "Border Color",
     .Hint = "Border Color of the selected cells", .Picture = "bordercolor", .Tab = Personalise,
     .CaptionPos = 118, .HintPos = 126, .Via = Route::Features},
    {.Id = "Ac_BorderWidth", .Caption = "Border Width",
     .Hint = "Border Width of the selected cells", .Picture = "borderwidth", .Tab = Personalise,
     .CaptionPos = 117, .HintPos = 125, .Via = Route::Features},
    {.Id = "Ac_AlignFont", .Caption = "Align Font", .Hint = "Align Font of the selected cells",
     .Picture = "align", .Tab = Personalise, .CaptionPos = 115, .HintPos = 123,
     .Via = Route::Features},

    // Logic
    {.Id = "Ac_Text", .Caption = "Text", .Hint = "Text logic codes", .Picture = "text",
     .Tab = Logic, .CaptionPos = 133, .HintPos = 134, .Via = Route::Grid},
    {.Id = "Ac_Math", .Caption = "Equations", .Hint = "Equation logic codes", .Picture = "equation",
     .Tab = Logic, .CaptionPos = 135, .HintPos = 136, .Via = Route::Grid},
    {.Id = "Ac_Time", .Caption = "Time Format", .Hint = "Date and time logic codes",
     .Picture = "time", .Tab = Logic, .CaptionPos = 137, .HintPos = 138, .Via = Route::Grid},
    {.Id = "Ac_SysSettings", .Caption = "Settings", .Hint = "System logic codes",
     .Picture = "logicsettings", .Tab = Logic, .CaptionPos = 139, .HintPos = 140,
     .Via = Route::Grid},

    // View
    {.Id = "Ac_Settings", .Caption = "&Prefrences", .Hint = "Change the application settings",
     .Picture = "preferences", .Tab = View, .CaptionPos = 22, .HintPos = 76,
     .Run = [](TGUI& w) { InitSettings(w); }},
    {.Id = "Ac_JumpToLine", .Caption = "&Jump to line", .Hint = "Scroll to a line by its number",
     .Picture = "jump", .Tab = View, .CaptionPos = 23, .HintPos = 77, .Via = Route::Grid},
    {.Id = "Sort1", .Caption = "Sort Alphanumerically", .Hint = "Sort the lines by a column's text",
     .CaptionPos = 25, .Run = [](TGUI& w) { w.Commands().Sort(false, RemoveLineSpaces(w)); }},
    {.Id = "SortUsingNumberCheckEngine1", .Caption = "Sort values as numbers",
     .Hint = "Sort the lines by a column's numbers", .CaptionPos = 26,
     .Run = [](TGUI& w) { w.Commands().Sort(true, RemoveLineSpaces(w)); }},
    {.Id = "RemoveLineSpaces1", .Caption = "Remove Line Spaces",
     .Hint = "Sort all lines together instead of each region between empty lines",
     .CaptionPos = 28, .Checkable = true},
    {.Id = "InfoWithSorting", .Caption = "More Information", .Hint = "Help with sorting",
     .CaptionPos = 30, .Run = [](TGUI& w) { w.Commands().SortHelp(); }},
    {.Id = "FlipDatabase1", .Caption = "Flip Database", .CaptionPos = 27, .Hidden = true},
    {.Id = "Ac_SortBy", .Caption = "&Sort By", .Hint = "Sort the database by a column",
     .Picture = "sort", .Tab = View, .CaptionPos = 24, .HintPos = 78,
     .Menu = "Sort1 SortUsingNumberCheckEngine1 - RemoveLineSpaces1 FlipDatabase1 - InfoWithSorting"},
    {.Id = "Ac_Statistics", .Caption = "&Statistics", .Hint = "Count the database's contents",
     .Picture = "statistics", .Tab = View, .CaptionPos = 91, .HintPos = 98, .Via = Route::Features},
    {.Id = "Mn_ToggleTrueValues", .Caption = "True Values",
     .Hint = "Show the stored texts instead of the logic codes' results", .Picture = "truevalues",
     .Tab = View, .CaptionPos = 94,
     .Toggled = [](TGUI& w, bool on) { w.Grid().Mn_ToggleTrueValuesChange(on); },
     .Checkable = true},
    {.Id = "Mn_FormatingToggle", .Caption = "Disable Formatting",
     .Hint = "Draw every cell without its style", .Picture = "noformat", .Tab = View,
     .CaptionPos = 95, .Toggled = [](TGUI& w, bool on) { w.Grid().Mn_FormatingToggleChange(on); },
     .Checkable = true},

    // Tools
    {.Id = "Ac_LayoutManager", .Caption = "&Layout Manager", .Hint = "Change the table's layout",
     .Picture = "layout", .Tab = Tools, .CaptionPos = 31, .HintPos = 79,
     .Run = [](TGUI& w) { InitLYManager(w); }},
    {.Id = "Ac_LineCounter", .Caption = "Column &Counter", .Hint = "Add up the numbers of a column",
     .Picture = "counter", .Tab = Tools, .CaptionPos = 32, .HintPos = 80,
     .Run = [](TGUI& w) { w.Commands().ColumnCounter(); }},
    {.Id = "Mn_SavePreset", .Caption = "Save as Preset", .Hint = "Save the database as a preset",
     .Picture = "preset", .Tab = Tools, .CaptionPos = 147, .HintPos = 148,
     .Run = [](TGUI&) { SaveAsPreset(); }},

    // Manage
    {.Id = "Ac_ManageAccess", .Caption = "&Manage Access",
     .Hint = "Protect the database with a password", .Picture = "access", .Tab = Manage,
     .CaptionPos = 33, .HintPos = 81, .Run = [](TGUI& w) { ShowAccessWindow(&w); }},
    {.Id = "Ac_Backups", .Caption = "&Backups", .Hint = "Manage the database's backups",
     .Picture = "backups", .Tab = Manage, .CaptionPos = 90, .HintPos = 99,
     .Run = [](TGUI& w) { w.Services().ShowBackups(); }},

    // Help
    {.Id = "Ac_Help", .Caption = "&Help Page", .Hint = "Open the help centre", .Picture = "help",
     .Keys = "F1", .Tab = Help, .CaptionPos = 35, .HintPos = 83,
     .Run = [](TGUI& w) { w.Services().ShowHelp(); }},
    {.Id = "Ac_About", .Caption = "&About", .Hint = "About Tabrino", .Picture = "about",
     .Keys = "F2", .Tab = Help, .CaptionPos = 34, .HintPos = 82,
     .Run = [](TGUI& w) { w.Services().ShowAbout(); }},
    {.Id = "Ac_Feedback", .Caption = "&Feedback", .Hint = "Send feedback", .Picture = "feedback",
     .Keys = "F7", .Tab = Help, .CaptionPos = 41, .HintPos = 104,
     .Run = [](TGUI& w) { w.Services().ShowFeedback(); }},
    {.Id = "Ac_VelSoft", .Caption = "Velmor &Software", .Hint = "More applications of the maker",
     .Picture = "maker", .Keys = "F8", .Tab = Help, .HintPos = 131,
     .Run = [](TGUI& w) { w.Services().ShowMaker(); }},
    {.Id = "Ac_UpdateCenter", .Caption = "&Update Center", .Hint = "Check for a newer version",
     .Picture = "update", .Tab = Help, .CaptionPos = 40, .HintPos = 86,
     .Run = [](TGUI& w) { w.Services().ShowUpdateCenter(); }},
    {.Id = "Ac_ContactEmail", .Caption = "&Contact via Email",
     .Hint = "Write an e-mail to the maker", .Picture = "email", .Tab = Help, .CaptionPos = 37,
     .HintPos = 85, .Run = [](TGUI& w) { OpenUrl(w, DocumentCommands::ContactMail()); }},
    {.Id = "Ac_Website", .Caption = "&Website               ", .Hint = "Open the maker's web site",
     .Picture = "website", .Tab = Help, .CaptionPos = 36, .HintPos = 84,
     .Run = [](TGUI& w) { OpenUrl(w, DocumentCommands::WebSite()); },
     .CaptionForm = "%1               "},
    {.Id = "Mn_Language", .Caption = "English", .Hint = "The interface language",
     .Picture = "language", .Tab = Help, .Later = "Further languages"},

    // Debug
    {.Id = "Ac_DataFolder", .Caption = "Data Folder       ",
     .Hint = "Open the application's data folder", .Picture = "folder", .Tab = Debug,
     .Run = [](TGUI& w) { OpenUrl(w, QUrl::fromLocalFile(AppData()).toString()); }},
    {.Id = "Ac_ProjectDir", .Caption = "Project Files Dir ", .Hint = "Open the workspace folder",
     .Picture = "folder", .Tab = Debug,
     .Run = [](TGUI& w) { OpenUrl(w, QUrl::fromLocalFile(w.Options().Workspace).toString()); }},
    {.Id = "Ac_OwnerDir", .Caption = "Owner Directory", .Hint = "Open the current directory",
     .Picture = "folder", .Tab = Debug,
     .Run = [](TGUI& w) { OpenUrl(w, QUrl::fromLocalFile(QDir::currentPath()).toString()); }},
    {.Id = "Ac_CommandForm", .Caption = "Start Command Form", .Hint = "Open the command console",
     .Picture = "console", .Keys = "Ctrl+Shift+C", .Tab = Debug,
     .Run = [](TGUI& w) { w.StartCommandForm(); }},

    // The hidden shortcut keys of the main window (no ribbon place).
    {.Id = "Ac_SelectAll", .Caption = "Select All", .Hint = "Select every cell",
     .Keys = "Ctrl+A", .Scope = KeyScope::Window, .Via = Route::Grid},
    {.Id = "Ac_Cut", .Caption = "Cut", .Hint = "Cut the selection or the current line",
     .Keys = "Ctrl+X", .Scope = KeyScope::Window, .CaptionPos = 50,
     .Run = [](TGUI& w) { w.FeatureWindows().Clipboard().Cut1Click(true); }},
    {.Id = "Ac_Copy", .Caption = "Copy", .Hint = "Copy the selection or the current line",
     .Keys = "Ctrl+C", .Scope = KeyScope::Window, .CaptionPos = 51,
     .Run = [](TGUI& w) { w.FeatureWindows().Clipboard().Copy1Click(true); }},
    {.Id = "Ac_Paste", .Caption = "Paste", .Hint = "Paste at the current line",
     .Keys = "Ctrl+V", .Scope = KeyScope::Window, .CaptionPos = 52,
     .Run = [](TGUI& w) { w.FeatureWindows().Clipboard().Paste1Click(true); }},
    {.Id = "Ac_Clone", .Caption = "Clone", .Hint = "Clone the current line",
     .Keys = "Ctrl+Alt+C", .Scope = KeyScope::Window, .CaptionPos = 53,
     .Run = [](TGUI& w) { w.FeatureWindows().Clipboard().Clone1Click(true); }},
    {.Id = "Ac_MoveLineUp", .Caption = "Move Up", .Hint = "Move the current line up",
     .Keys = "Shift+Alt+Up", .Scope = KeyScope::Window, .CaptionPos = 55,
     .Run = [](TGUI& w) { w.Grid().MoveUp1Click(true); }},
    {.Id = "Ac_MoveLineDown", .Caption = "Move Down", .Hint = "Move the current line down",
     .Keys = "Shift+Alt+Down", .Scope = KeyScope::Window, .CaptionPos = 56,
     .Run = [](TGUI& w) { w.Grid().MoveDown1Click(true); }},
    {.Id = "Ac_MoveToLine", .Caption = "Move to Line", .Hint = "Move the current line to another",
     .Keys = "Shift+Alt+L", .Scope = KeyScope::Window, .CaptionPos = 57,
     .Run = [](TGUI& w) { w.Grid().MovetoLine1Click(true); }},
    {.Id = "Ac_SwitchFocus", .Caption = "Switch Focus Grid/Menu",
     .Hint = "Move the keyboard focus between the grid and the ribbon", .Keys = "Ctrl+T",
     .Scope = KeyScope::Window, .Run = SwitchFocus},
    {.Id = "Ac_DeleteBlock", .Caption = "Delete", .Hint = "Delete the selection or the current line",
     .Keys = "Del", .Scope = KeyScope::Grid,
     .Run = [](TGUI& w) { w.Grid().GridKey(Qt::Key_Delete, Qt::NoModifier); }},
    {.Id = "Ac_Redraw", .Caption = "Redraw", .Hint = "Draw the whole table again", .Keys = "F5",
     .Scope = KeyScope::Window, .CaptionPos = 14, .HintPos = 68,
     .Run = [](TGUI& w) { w.Grid().FullRedraw(rmComplete); }},
    {.Id = "Ac_Hints", .Caption = "Hints", .Hint = "Tips and tricks", .Keys = "F6",
     .Scope = KeyScope::Window, .Run = [](TGUI& w) { w.Services().ShowTips(); }},
};

// The rows are UTF-8 literals (the "▼" in the print caption, for instance), so they are decoded as
// UTF-8 rather than Latin-1.
QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

} // namespace

// These are the same strings as the rows' Tab values, so a tab's caption compares equal to its
// entries' Category.
QStringList TGUI::TabCaptions() { return {Text(File), Text(Edit), Text(Personalise), Text(Logic),
                                          Text(View), Text(Tools), Text(Manage), Text(Help), Text(Debug)}; }

void TGUI::BuildActions() {
    // Each row produces exactly one entry and one QAction, in array order.
    for (const ActionRow& row : Rows) {
        ActionEntry e;
        e.Id = Text(row.Id);
        e.Caption = Text(row.Caption);
        e.Hint = Text(row.Hint);
        // For example, Mn_Language's hint becomes "The interface language (Further languages comes
        // in a later version)" once Add appends the note.
        if (row.Later)
            e.LaterNote = QStringLiteral(" (") + Text(row.Later) + QStringLiteral(" comes in a later version)");
        e.Picture = Text(row.Picture);
        // For example, "Ctrl+S" gives a single sequence. The first sequence parsed is the one
        // Shortcut() and the menus show.
        if (*row.Keys) e.Keys = QKeySequence::listFromString(Text(row.Keys), QKeySequence::PortableText);
        e.Scope = row.Scope;
        e.Category = Text(row.Tab);
        e.Available = row.Later == nullptr;
        e.Checkable = row.Checkable;
        e.Hidden = row.Hidden;
        const QString menu = Text(row.Menu);
        // SkipEmptyParts turns an empty Menu into an empty list and ignores doubled blanks.
        e.MenuIds = menu.split(u' ', Qt::SkipEmptyParts);
        e.CaptionPosition = row.CaptionPos;
        e.HintPosition = row.HintPos;
        e.CaptionForm = Text(row.CaptionForm);
        // A copy of the id is captured by the lambdas, because e is moved into the table below.
        const QString id = e.Id;
        switch (row.Via) {
        case Route::Own:
            // A captureless Run converts to a plain function pointer, so it is captured by value.
            // If Run is null, the handler stays empty and Dispatch does nothing.
            if (row.Run) e.Handler = [this, run = row.Run] { run(*this); };
            break;
        case Route::Features:
            e.Handler = [this, id] {
                // The handler is looked up by id each time the command runs, so it is found even
                // when it is registered after this table is built. A missing handler means nothing
                // runs.
                if (const std::function<void()> run = Features.Handler(id)) run();
            };
            break;
        case Route::Grid: // the grid wiring is made after the table
            e.Handler = [this, id] {
                // Wiring is dereferenced only when the command runs, so it must exist before the
                // first trigger.
                if (const std::function<void()> run = Wiring->Handler(id)) run();
            };
            break;
        }
        // Add applies Available, Checkable, Hidden and the key scope. The adjustments below work
        // on the action it returns.
        QAction* action = Table.Add(std::move(e));
        if (row.StartsDisabled) action->setEnabled(false);
        // Captureless functions again, captured by value. Checking the box still also emits
        // triggered, so both connections fire.
        if (row.Toggled)
            connect(action, &QAction::toggled, this, [this, toggled = row.Toggled](bool on) { toggled(*this, on); });
        // Keys that act only in the grid belong to the grid holder (made later); the others
        // are the window's.
        if (row.Scope != KeyScope::Grid) addAction(action);
        // A command may have changed the document: the `Ms` work follows it.
        connect(action, &QAction::triggered, this, [this] { Clock.ScheduleMs(); });
    }
}

} // namespace tabrino
