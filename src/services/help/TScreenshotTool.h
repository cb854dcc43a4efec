#pragma once
// "Screenshot Tool": a small modal dialog choosing what the feedback window photographs: the
// main window, the options, database designer or backup window, or the entire screen.
#include <QDialog>

class QComboBox;

namespace tabrino {

// The choices, in the list's order.
enum TScreenshotTarget { stMainForm, stOptions, stDesigner, stBackup, stEntireScreen };

class TScreenshotTool : public QDialog {
public:
    explicit TScreenshotTool(QWidget* parent = nullptr);
    TScreenshotTarget Target() const;
    QComboBox* Choice = nullptr;
};

// The window a choice names (its object name among the open top-level windows; `main` for the
// main window), or null when it is not open. Null for the entire screen.
QWidget* ScreenshotWindow(TScreenshotTarget target, QWidget* main);

} // namespace tabrino
