#pragma once
// The main window "  Tabrino - Main GUI": the ribbon, the grid holder, the status band, the
// search pane, and the switchboard between them, the action table, the timers and the messages.
#include "services/settings/UserSettings.h"
#include "view/actions/ActionTable.h"
#include "view/main/DocumentCommands.h"
#include "view/main/MainTimers.h"
#include "view/status/WorkIndicator.h"
#include "view/console/TCommandForm.h"
#include "view/features/EditorFeatures.h"
#include "view/services/ServiceWindows.h"
#include "view/messages/MessageCenter.h"
#include "view/messages/TMessagesAll.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace tabrino {

class ExchangeDialogs;
class GridWiring;
class GuiHooks;
class TGridArea;
class ProjectButton;
class Ribbon;
class SearchPane;
class StatusBand;

// `GHold`: where the grid area sits. Empty until a grid widget is handed to it.
class GridHolder : public QWidget {
public:
    explicit GridHolder(QWidget* parent = nullptr);
    // Takes the widget into the holder (the holder owns it); a previous one is deleted.
    void SetGridArea(QWidget* grid);
    QWidget* GridArea() const { return Grid; }

private:
    QVBoxLayout* Layout = nullptr;
    QPointer<QWidget> Grid;
};

class TGUI : public QWidget {
public:
    static QStringList TabCaptions();

    explicit TGUI(TUserSettings& settings);
    ~TGUI() override;

    ActionTable& Actions() { return Table; }
    // The user settings the window follows.
    TUserSettings& Options() { return Settings; }
    MessageCenter& Messages() { return Msgs; }
    WorkIndicator& Work() { return WorkState; }
    MainTimers& Timers() { return Clock; }
    DocumentCommands& Commands() { return Docs; }
    Ribbon& MenuHold() { return *RibbonBar; }
    GridHolder& GHold() { return *Holder; }
    StatusBand& BottomInfo() { return *Status; }
    SearchPane& Search() { return *Pane; }
    // The grid area in the holder, and its connections to this window.
    TGridArea& Grid();
    GridWiring& GridWires() { return *Wiring; }
    EditorFeatures& FeatureWindows() { return Features; }
    // The services' windows: backups, projects, update, help and the others.
    ServiceWindows& Services() { return *ServiceWins; }
    // The import and export flows' dialogs and banner.
    ExchangeDialogs& Exchange() { return *ExchangeSeam; }

    // `WorkMode` and `MsLog` as the other parts call them.
    void WorkMode(bool work, const QString& text, bool marquee, int position, bool showPercent,
                  int color);
    void MsLog(const QString& text, int importance, int picture, bool sound);

    // The debug switch: the " Debug " page shown and selected.
    void SetDebugMode(bool debug);
    // The settings the window follows: bottom pane, minimised ribbon, auto-save, sound.
    void ApplySettings();
    // `Ms`: what follows a change (snapshot, undo and redo buttons, work progress, auto-save
    // interval, bottom pane, line position). Scheduled after every user action.
    void OnMsTick();
    // The one-second tick: queued messages.
    void OnSecondTick();
    // `RqDelay`: the first idle set-up.
    void FirstIdleSetup();

    // Places the project button on the window's corner (above it) or hides it.
    void PlaceProjectButton();
    // Opens the "Recent Messages" window centred on this one.
    void ShowMessagesWindow();
    TMessagesAll* MessagesWindow() const { return MessagesAll; }
    // `Start Command Form`: focuses the console, or creates and shows it.
    void StartCommandForm();
    TCommandForm* CommandForm() const { return Console; }
    // The progress banner over the window; an empty text removes it.
    void WriteMessageOnForm(const QString& str, const QPixmap& bitmap, int progress);

    // Decides whether the window may close (the close query); unset, it always may.
    std::function<bool()> CloseQuery;
    // The grid's repaint request (the grid installs it).
    std::function<void(int mode)> GridRedraw;
    void SetUndoRedoEnabled(bool undo, bool redo);

    // Shows every text of the window again in the language in use: the commands' captions and
    // hints, the caption, the ribbon pages, the search box and the grid's menus. Runs on a
    // language change.
    void retranslate();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildActions();
    void RefreshPictures();

    TUserSettings& Settings;
    ActionTable Table;
    MessageCenter Msgs;
    WorkIndicator WorkState;
    MainTimers Clock;
    DocumentCommands Docs;
    EditorFeatures Features{this};
    std::unique_ptr<GuiHooks> Hooks;
    std::unique_ptr<GridWiring> Wiring;
    std::unique_ptr<ServiceWindows> ServiceWins;
    std::unique_ptr<ExchangeDialogs> ExchangeSeam;
    ViewHooks* PreviousHooks = nullptr;
    tabrino::Messages* PreviousMessages = nullptr;
    Ribbon* RibbonBar = nullptr;
    GridHolder* Holder = nullptr;
    StatusBand* Status = nullptr;
    SearchPane* Pane = nullptr;
    ProjectButton* Hovbt = nullptr;
    QPointer<TMessagesAll> MessagesAll;
    QPointer<TCommandForm> Console;
    QPointer<QWidget> Banner;
    int StyleListener = 0;
};

} // namespace tabrino
