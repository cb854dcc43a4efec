// The editor's command table: every ribbon command once, with its caption, hint, picture,
// shortcut, tab and handler. Commands whose features are not part of the editor yet are listed,
// disabled, and say so in their hint.
#include "view/main/TGUI.h"

#include "engine/grid/Mgr.h"
#include "view/grid/GridArea.h"
#include "services/startup/AppFolders.h"
#include "exchange/ExchangeActions.h"
#include "view/ExchangeDialogs.h"
#include "view/main/GridWiring.h"
#include "view/main/Ribbon.h"
#include "view/main/SettingsCommand.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace tabrino {
namespace {

const QString File = QStringLiteral("  File  ");
const QString Edit = QStringLiteral("  Edit  ");
const QString Personalise = QStringLiteral("Personalise");
const QString Logic = QStringLiteral("Logic");
const QString View = QStringLiteral("  View  ");
const QString Tools = QStringLiteral("  Tools  ");
const QString Manage = QStringLiteral("  Manage  ");
const QString Help = QStringLiteral("  Help  ");
const QString Debug = QStringLiteral(" Debug ");

QString Later(const QString& hint, const QString& what) {
    return hint + QStringLiteral(" (") + what + QStringLiteral(" comes in a later version)");
}

} // namespace

QStringList TGUI::TabCaptions() { return {File, Edit, Personalise, Logic, View, Tools, Manage, Help, Debug}; }

void TGUI::BuildActions() {
    ActionTable& t = Table;
    DocumentCommands& d = Docs;
    // The fields every command has; the makers below add what kind of command it is.
    const auto entry = [](QString id, QString caption, QString hint, QString picture = {},
                          QKeySequence key = {}, QString tab = {}) {
        ActionEntry e;
        e.Id = std::move(id);
        e.Caption = std::move(caption);
        e.Hint = std::move(hint);
        e.Picture = std::move(picture);
        e.Shortcut = key;
        e.Category = std::move(tab);
        return e;
    };
    const auto add = [&t, &entry](QString id, QString caption, QString hint, QString picture,
                                  QKeySequence key, QString tab, std::function<void()> handler) {
        ActionEntry e = entry(std::move(id), std::move(caption), std::move(hint), std::move(picture), key, std::move(tab));
        e.Handler = std::move(handler);
        return t.Add(std::move(e));
    };
    // A command whose feature is built by a later part of the editor: present, disabled.
    const auto later = [&t, &entry](QString id, QString caption, QString hint, QString picture,
                                    QKeySequence key, QString tab, QStringList menu = {}) {
        ActionEntry e = entry(std::move(id), std::move(caption), std::move(hint), std::move(picture), key, std::move(tab));
        e.Available = false;
        e.MenuIds = std::move(menu);
        return t.Add(std::move(e));
    };
    // A menu item: no picture and no ribbon tab of its own.
    const auto item = [&t, &entry](QString id, QString caption, QString hint, QKeySequence key,
                                   std::function<void()> handler, bool available = true) {
        ActionEntry e = entry(std::move(id), std::move(caption), std::move(hint), {}, key);
        e.Handler = std::move(handler);
        e.Available = available;
        return t.Add(std::move(e));
    };
    // A command that acts on the grid area (made after the command table, so looked up late).
    const auto grid = [this](const QString& id) {
        return [this, id] {
            if (const std::function<void()> run = Wiring->Handler(id)) run();
        };
    };
    const auto openUrl = [this](const QString& url) {
        if (Docs.OpenUrl) Docs.OpenUrl(url);
        else QDesktopServices::openUrl(QUrl(url));
    };

    // File
    later(QStringLiteral("Ac_New"), QStringLiteral("New Database"),
          Later(QStringLiteral("Create a new database from a template"), QStringLiteral("the new-document window")),
          QStringLiteral("new"), {}, File);
    add(QStringLiteral("Ac_OpenFile"), QStringLiteral("Open File"), QStringLiteral("Open a database file"),
        QStringLiteral("open"), {}, File, [&d] { d.OpenFile(); });
    add(QStringLiteral("Ac_Save"), QStringLiteral("Save"), QStringLiteral("Save the database"),
        QStringLiteral("save"), QKeySequence(QStringLiteral("Ctrl+S")), File, [&d] { d.Save(); });
    add(QStringLiteral("Ac_SaveAs"), QStringLiteral("Save As"), QStringLiteral("Save the database as a new file"),
        QStringLiteral("saveas"), QKeySequence(QStringLiteral("Ctrl+Shift+S")), File, [&d] { d.SaveAs(); });
    add(QStringLiteral("Ac_Reload"), QStringLiteral("Reload"), QStringLiteral("Reload the database from its file"),
        QStringLiteral("reload"), {}, File, [&d] { d.Reload(); });
    add(QStringLiteral("Ac_Import"), QStringLiteral("Import"), QStringLiteral("Import a spreadsheet or text file"),
        QStringLiteral("import"), {}, File, [this] { ExchangeSeam->Run(Ac_LoadFromFileExecute); });
    add(QStringLiteral("Ac_Export"), QStringLiteral("&Export"), QStringLiteral("Export to a spreadsheet or text file"),
        QStringLiteral("export"), {}, File, [this] { ExchangeSeam->Run(Ac_ExportExecute); });
    later(QStringLiteral("Mn_Project"), QStringLiteral("- Project -"),
          Later(QStringLiteral("Pick a project"), QStringLiteral("the project picker")),
          QStringLiteral("project"), {}, File);
    item(QStringLiteral("Print1"), QStringLiteral("Print"), Later(QStringLiteral("Print the current view"), QStringLiteral("Printing")),
         QKeySequence(QStringLiteral("Ctrl+P")), {}, false);
    item(QStringLiteral("extPrintto1"), QStringLiteral("Text Print"), Later(QStringLiteral("Print lines as text"), QStringLiteral("Printing")),
         {}, {}, false);
    item(QStringLiteral("AdvancedPrintingOptions1"), QStringLiteral("Advanced Printing Options"),
         Later(QStringLiteral("Printing options"), QStringLiteral("Printing")), QKeySequence(QStringLiteral("Ctrl+Shift+P")), {}, false);
    {
        ActionEntry e = entry(QStringLiteral("Mn_Print_Adv"), QStringLiteral("  &Print ▼"), QStringLiteral("Print the database"),
                              QStringLiteral("print"), {}, File);
        e.MenuIds = {QStringLiteral("Print1"), QStringLiteral("extPrintto1"), QStringLiteral("AdvancedPrintingOptions1")};
        t.Add(std::move(e));
    }

    // Edit
    add(QStringLiteral("Ac_FavoritesMgr"), QStringLiteral("&Manage Favorites"), QStringLiteral("Manage favourite lines"),
        QStringLiteral("favorites"), {}, Edit, Features.Handler(QStringLiteral("Ac_FavoritesMgr")));
    add(QStringLiteral("Ac_Search"), QStringLiteral("&Search"), QStringLiteral("Search the database"), QStringLiteral("search"),
        QKeySequence(QStringLiteral("Ctrl+F")), Edit, Features.Handler(QStringLiteral("Ac_Search")));
    add(QStringLiteral("Ac_InstantDataSet"), QStringLiteral("&Instant Data Set"), QStringLiteral("Set the value of the selected cells"),
        QStringLiteral("instant"), {}, Edit, grid(QStringLiteral("Ac_InstantDataSet")));
    QAction* undo = add(QStringLiteral("Ac_Undo"), QStringLiteral("&Undo"), QStringLiteral("Undo the last change"),
                        QStringLiteral("undo"), QKeySequence(QStringLiteral("Ctrl+Z")), Edit, [&d] { d.Undo(); });
    QAction* redo = add(QStringLiteral("Ac_Redo"), QStringLiteral("&Redo"), QStringLiteral("Redo the last undone change"),
                        QStringLiteral("redo"), QKeySequence(QStringLiteral("Ctrl+Y")), Edit, [&d] { d.Redo(); });
    undo->setEnabled(false);
    redo->setEnabled(false);
    add(QStringLiteral("Ac_EditCoord"), QStringLiteral("&Edit Coordinate"), QStringLiteral("Edit a cell by its coordinate"),
        QStringLiteral("editcoord"), {}, Edit, grid(QStringLiteral("Ac_EditCoord")));
    add(QStringLiteral("Ac_DelLine"), QStringLiteral("&Delete Line        "), QStringLiteral("Delete a line"),
        QStringLiteral("deleteline"), {}, Edit, grid(QStringLiteral("Ac_DelLine")));

    // Personalise: the formatting picker, enabled while a selection exists.
    const QList<QPair<QString, QString>> personalise = {
        {QStringLiteral("Ac_ClearAll"), QStringLiteral("Clear All")}, {QStringLiteral("Ac_CellColor"), QStringLiteral("Cell Color")},
        {QStringLiteral("Ac_FontColor"), QStringLiteral("Font Color")}, {QStringLiteral("Ac_FontStyling"), QStringLiteral("Font Style")},
        {QStringLiteral("Ac_BorderStyle"), QStringLiteral("Border Style")}, {QStringLiteral("Ac_BorderColor"), QStringLiteral("Border Color")},
        {QStringLiteral("Ac_BorderWidth"), QStringLiteral("Border Width")}, {QStringLiteral("Ac_AlignFont"), QStringLiteral("Align Font")}};
    const QStringList personalisePictures = {QStringLiteral("clear"), QStringLiteral("cellcolor"), QStringLiteral("fontcolor"),
                                             QStringLiteral("fontstyle"), QStringLiteral("borderstyle"), QStringLiteral("bordercolor"),
                                             QStringLiteral("borderwidth"), QStringLiteral("align")};
    for (int i = 0; i < personalise.size(); ++i)
        add(personalise[i].first, personalise[i].second, personalise[i].second + QStringLiteral(" of the selected cells"),
            personalisePictures[i], {}, Personalise, Features.Handler(personalise[i].first));

    // Logic
    add(QStringLiteral("Ac_Text"), QStringLiteral("Text"), QStringLiteral("Text logic codes"), QStringLiteral("text"), {}, Logic,
        grid(QStringLiteral("Ac_Text")));
    add(QStringLiteral("Ac_Math"), QStringLiteral("Equations"), QStringLiteral("Equation logic codes"), QStringLiteral("equation"), {},
        Logic, grid(QStringLiteral("Ac_Math")));
    add(QStringLiteral("Ac_Time"), QStringLiteral("Time Format"), QStringLiteral("Date and time logic codes"), QStringLiteral("time"),
        {}, Logic, grid(QStringLiteral("Ac_Time")));
    add(QStringLiteral("Ac_SysSettings"), QStringLiteral("Settings"), QStringLiteral("System logic codes"),
        QStringLiteral("logicsettings"), {}, Logic, grid(QStringLiteral("Ac_SysSettings")));

    // View
    add(QStringLiteral("Ac_Settings"), QStringLiteral("&Prefrences"), QStringLiteral("Change the application settings"),
        QStringLiteral("preferences"), {}, View, [this] { InitSettings(*this); });
    add(QStringLiteral("Ac_JumpToLine"), QStringLiteral("&Jump to line"), QStringLiteral("Scroll to a line by its number"),
        QStringLiteral("jump"), {}, View, grid(QStringLiteral("Ac_JumpToLine")));
    item(QStringLiteral("Sort1"), QStringLiteral("Sort Alphanumerically"), QStringLiteral("Sort the lines by a column's text"), {},
         [this] { Docs.Sort(false, Table.Action(QStringLiteral("RemoveLineSpaces1"))->isChecked()); });
    item(QStringLiteral("SortUsingNumberCheckEngine1"), QStringLiteral("Sort values as numbers"),
         QStringLiteral("Sort the lines by a column's numbers"), {},
         [this] { Docs.Sort(true, Table.Action(QStringLiteral("RemoveLineSpaces1"))->isChecked()); });
    {
        ActionEntry e = entry(QStringLiteral("RemoveLineSpaces1"), QStringLiteral("Remove Line Spaces"),
                              QStringLiteral("Sort all lines together instead of each region between empty lines"));
        e.Checkable = true;
        t.Add(std::move(e));
    }
    item(QStringLiteral("InfoWithSorting"), QStringLiteral("More Information"), QStringLiteral("Help with sorting"), {},
         [&d] { d.SortHelp(); });
    {
        ActionEntry e = entry(QStringLiteral("FlipDatabase1"), QStringLiteral("Flip Database"), {});
        e.Hidden = true;
        t.Add(std::move(e));
    }
    {
        ActionEntry e = entry(QStringLiteral("Ac_SortBy"), QStringLiteral("&Sort By"), QStringLiteral("Sort the database by a column"),
                              QStringLiteral("sort"), {}, View);
        e.MenuIds = {QStringLiteral("Sort1"), QStringLiteral("SortUsingNumberCheckEngine1"), QStringLiteral("-"),
                     QStringLiteral("RemoveLineSpaces1"), QStringLiteral("FlipDatabase1"), QStringLiteral("-"),
                     QStringLiteral("InfoWithSorting")};
        t.Add(std::move(e));
    }
    add(QStringLiteral("Ac_Statistics"), QStringLiteral("&Statistics"), QStringLiteral("Count the database's contents"),
        QStringLiteral("statistics"), {}, View, Features.Handler(QStringLiteral("Ac_Statistics")));
    // A checkable View command whose state the grid follows.
    const auto toggle = [this, &t, &entry](QString id, QString caption, QString hint, QString picture,
                                           void (TGridArea::*change)(bool)) {
        ActionEntry e = entry(std::move(id), std::move(caption), std::move(hint), std::move(picture), {}, View);
        e.Checkable = true;
        QAction* a = t.Add(std::move(e));
        connect(a, &QAction::toggled, this, [this, change](bool on) { (Grid().*change)(on); });
    };
    toggle(QStringLiteral("Mn_ToggleTrueValues"), QStringLiteral("True Values"),
           QStringLiteral("Show the stored texts instead of the logic codes' results"),
           QStringLiteral("truevalues"), &TGridArea::Mn_ToggleTrueValuesChange);
    toggle(QStringLiteral("Mn_FormatingToggle"), QStringLiteral("Disable Formatting"),
           QStringLiteral("Draw every cell without its style"), QStringLiteral("noformat"),
           &TGridArea::Mn_FormatingToggleChange);

    // Tools
    later(QStringLiteral("Ac_LayoutManager"), QStringLiteral("&Layout Manager"),
          Later(QStringLiteral("Change the table's layout"), QStringLiteral("The layout manager")), QStringLiteral("layout"), {}, Tools);
    add(QStringLiteral("Ac_LineCounter"), QStringLiteral("Column &Counter"), QStringLiteral("Add up the numbers of a column"),
        QStringLiteral("counter"), {}, Tools, [&d] { d.ColumnCounter(); });
    later(QStringLiteral("Mn_SavePreset"), QStringLiteral("Save as Preset"),
          Later(QStringLiteral("Save the database as a preset"), QStringLiteral("Presets")), QStringLiteral("preset"), {}, Tools);

    // Manage
    later(QStringLiteral("Ac_ManageAccess"), QStringLiteral("&Manage Access"),
          Later(QStringLiteral("Protect the database with a password"), QStringLiteral("The access window")), QStringLiteral("access"), {}, Manage);
    later(QStringLiteral("Ac_Backups"), QStringLiteral("&Backups"),
          Later(QStringLiteral("Manage the database's backups"), QStringLiteral("The backups window")), QStringLiteral("backups"), {}, Manage);

    // Help
    later(QStringLiteral("Ac_Help"), QStringLiteral("&Help Page"), Later(QStringLiteral("Open the help centre"), QStringLiteral("The help centre")),
          QStringLiteral("help"), QKeySequence(Qt::Key_F1), Help);
    later(QStringLiteral("Ac_About"), QStringLiteral("&About"), Later(QStringLiteral("About Tabrino"), QStringLiteral("The about window")),
          QStringLiteral("about"), QKeySequence(Qt::Key_F2), Help);
    later(QStringLiteral("Ac_Feedback"), QStringLiteral("&Feedback"), Later(QStringLiteral("Send feedback"), QStringLiteral("The feedback window")),
          QStringLiteral("feedback"), QKeySequence(Qt::Key_F7), Help);
    later(QStringLiteral("Ac_VelSoft"), QStringLiteral("Velmor &Software"),
          Later(QStringLiteral("More applications of the maker"), QStringLiteral("The maker's window")), QStringLiteral("maker"),
          QKeySequence(Qt::Key_F8), Help);
    later(QStringLiteral("Ac_UpdateCenter"), QStringLiteral("&Update Center"),
          Later(QStringLiteral("Check for a newer version"), QStringLiteral("The update window")), QStringLiteral("update"), {}, Help);
    add(QStringLiteral("Ac_ContactEmail"), QStringLiteral("&Contact via Email"), QStringLiteral("Write an e-mail to the maker"),
        QStringLiteral("email"), {}, Help, [openUrl] { openUrl(DocumentCommands::ContactMail()); });
    add(QStringLiteral("Ac_Website"), QStringLiteral("&Website               "), QStringLiteral("Open the maker's web site"),
        QStringLiteral("website"), {}, Help, [openUrl] { openUrl(DocumentCommands::WebSite()); });
    later(QStringLiteral("Mn_Language"), QStringLiteral("English"),
          Later(QStringLiteral("The interface language"), QStringLiteral("Further languages")), QStringLiteral("language"), {}, Help);

    // Debug
    add(QStringLiteral("Ac_DataFolder"), QStringLiteral("Data Folder       "), QStringLiteral("Open the application's data folder"),
        QStringLiteral("folder"), {}, Debug, [openUrl] { openUrl(QUrl::fromLocalFile(AppData()).toString()); });
    add(QStringLiteral("Ac_ProjectDir"), QStringLiteral("Project Files Dir "), QStringLiteral("Open the workspace folder"),
        QStringLiteral("folder"), {}, Debug,
        [this, openUrl] { openUrl(QUrl::fromLocalFile(Settings.Workspace).toString()); });
    add(QStringLiteral("Ac_OwnerDir"), QStringLiteral("Owner Directory"), QStringLiteral("Open the current directory"),
        QStringLiteral("folder"), {}, Debug,
        [openUrl] { openUrl(QUrl::fromLocalFile(QDir::currentPath()).toString()); });
    add(QStringLiteral("Ac_CommandForm"), QStringLiteral("Start Command Form"), QStringLiteral("Open the command console"),
        QStringLiteral("console"), QKeySequence(QStringLiteral("Ctrl+Shift+C")), Debug, [this] { StartCommandForm(); });

    for (const ActionEntry* command : t.Entries()) {
        addAction(command->Action);
        // A command may have changed the document: the `Ms` work follows it.
        connect(command->Action, &QAction::triggered, this, [this] { Clock.ScheduleMs(); });
    }
}

} // namespace tabrino
