#pragma once
// The "Update Center" window: the state of the version check with its picture, the versions on
// this device and on the server, "Check for updates", "Download from server" and "Force Update"
// (which only warn about unsaved changes: nothing is downloaded or installed), the server list
// and "Check for updates at startup". Made once at start and hidden, never destroyed, on close.
#include "services/update/UpdateState.h"
#include "services/update/VersionClient.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSvgWidget;

namespace tabrino {

class TUpdateForm : public QWidget {
public:
    explicit TUpdateForm(QWidget* parent = nullptr);

    // Starts a check (cancelling one under way). When it finds a newer version while the window
    // is hidden (the start-up check), OnNewerFound brings it up; nothing else shows it.
    void StartUpdateCheck();
    // "Download from server" and "Force Update": with unsaved changes, the question "Unsaved
    // Changes"; the answer changes nothing, and nothing is downloaded.
    void StartUpdate();
    // Sets the check box from the setting "Check for updates at startup".
    void LoadSetting();

    const UpdateStatus& Status() const { return State; }
    VersionClient& Client() { return Fetcher; }
    // By default: the check box from the setting, then shown centred over the parent window.
    std::function<void()> OnNewerFound;

    QPushButton* CheckServer = nullptr;
    QPushButton* UpdServer = nullptr;
    QPushButton* ForceUpdate = nullptr;
    QCheckBox* CheckForUpdatesStartup = nullptr;
    QLabel* StatusText = nullptr;
    QLabel* LocalLine = nullptr;
    QLabel* ServerLine = nullptr;
    QProgressBar* BusyBar = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void RefreshStatus();
    void Retranslate();
    void Received(const FetchOutcome& outcome);

    UpdateStatus State;
    VersionClient Fetcher;
    QLabel* Title = nullptr;
    QLabel* Subtitle = nullptr;
    QGroupBox* Main = nullptr;
    QGroupBox* UpdateOptions = nullptr;
    QLabel* CheckInfo = nullptr;
    QLabel* UpdInfo = nullptr;
    QLabel* ServTxt = nullptr;
    QComboBox* ServerSelect = nullptr;
    QSvgWidget* Picture = nullptr;
};

} // namespace tabrino
