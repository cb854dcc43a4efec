/*
 * Declares GuiHooks, the ViewHooks implementation that keeps a reference to the main window and
 * answers each engine view call through it.
 */
#pragma once
// The engine's view hooks answered by the main window.
#include "engine/seams/Seams.h"

namespace tabrino {

class TGUI;

class GuiHooks : public ViewHooks {
public:
    explicit GuiHooks(TGUI& window) : Window(window) {}
    void FullRedraw(int mode) override;
    void StopDrawEngine(bool allowretry, TColor color, const QString& icon, const QString& line1,
                        const QString& line2) override;
    void LoadBackGroundImage() override;
    void StopProgressAnimation() override;
    void CloseMainWindow() override;
    bool MainWindowEnabled() override;
    void SetUndoRedoEnabled(bool undo, bool redo) override;
    void WorkMode(bool work, const QString& text, bool marquee, int position, bool showPercent,
                  int color) override;

private:
    // Borrowed, not owned: the window must outlive this object.
    TGUI& Window;
};

} // namespace tabrino
