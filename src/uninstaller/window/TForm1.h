#pragma once
// The uninstaller's window: the cover beside four pages (welcome, running, finished, failed),
// the Uninstall and Close buttons, the busy picture and the step timer. A thin layer over
// UninstallRun, which it shows and forwards its events to.
#include "uninstaller/engine/UninstallRun.h"
#include "uninstaller/window/FXForm.h"
#include "uninstaller/window/PageSlide.h"

#include <QTimer>

#include <array>
#include <functional>

class QLabel;

namespace tabrino {

class ArtworkView;
class BusyPicture;
class CButton;
class CCheckBox;
class CProgress;

class TForm1 : public FXForm, public UninstallSurface {
public:
    explicit TForm1(FXThemeManager& Theme, QWidget* parent = nullptr);
    ~TForm1() override;

    UninstallRun& Run() { return run_; }

    // Start-up from the uninstaller's folder and its parameters (see UninstallRun::FormCreate).
    UninstallRun::StartOutcome FormCreate(const QString& Folder, const QStringList& Parameters);

    // Called once the window has closed (by a button, the run's end or the window manager).
    std::function<void()> Closed;

    // Where the pages stand when shown.
    static constexpr int PageLeft = 216;
    static constexpr std::array<int, 4> PageTops{48, 45, 56, 43};

    // The parts, for tests and for the layout.
    ArtworkView* Cover_Image = nullptr;
    std::array<QWidget*, 4> Pages{};
    CButton* Navigation_Uninstall = nullptr;
    CButton* Navigation_Exit = nullptr;
    BusyPicture* CD = nullptr;
    CCheckBox* RemoveDataOption = nullptr;
    CProgress* Progress = nullptr;
    QLabel* ProgramTitle = nullptr;
    QTimer UninstallTick;
    PageSlide Slide;
    QColor TextColor;

    // UninstallSurface.
    void ShowAppName(const QString& AppName) override;
    void SetDataOptionVisible(bool Visible) override;
    void SlidePage(int NewPage, int OldPage) override;
    void SetNavigation(bool UninstallVisible, bool CloseVisible) override;
    void SetBusyVisible(bool Visible) override;
    void SetProgress(int Position) override;
    void SetTickTimer(bool On) override;
    void CloseWindow(int DelayMs) override;
    void ShowError(const QString& Title, const QString& Text) override;
    void ShowParameterList(const QString& List) override;

protected:
    void ThemeChange(FXThemeType Kind, bool Dark, TColor Accent) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildPages();
    void ApplyTextColor();
    void StyleButton(CButton* Button, TColor Accent);

    UninstallRun run_{*this};
    bool closed_ = false;
};

} // namespace tabrino
