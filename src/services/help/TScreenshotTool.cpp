/*
 * Shows a modal chooser that lists four windows and the entire screen, with an accept and a cancel
 * button. Target turns the list's current row into a TScreenshotTarget, and ScreenshotWindow finds
 * the visible top-level window that target names.
 */
#include "services/help/TScreenshotTool.h"

#include "services/languages/WindowTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tabrino {
namespace {

// The feedback window's texts (branch "Feedback", positions 10 and on).
const QString Branch = QStringLiteral("Feedback");
constexpr Lang::TextSlot Texts[] = {
    {10, "Screenshot Tool"},  {11, "Please selech what to screenshot"},
    {12, "Main Form"},        {13, "Options Dialog"},
    {14, "Database Designer"}, {15, "Backup Dialog"},
    {16, "Entire Screen"},    {17, "&Ok"},
    {18, "&Cancel"},
};
// Indexes the array, not the position, so Text(0) is the slot at position 10.
QString Text(int index) { return Lang::WindowText(Branch, Texts[index]); }

// The object names of the windows a choice photographs.
const char* const WindowNames[] = {"", "Settings", "DesignManager", "BackupForm", ""};

} // namespace

TScreenshotTool::TScreenshotTool(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Text(0));
    auto* prompt = new QLabel(Text(1), this);
    prompt->setTextFormat(Qt::PlainText);
    Choice = new QComboBox(this);
    // Slots 2 to 6 fill the list in the order of TScreenshotTarget, so row n is target n.
    for (int i = 2; i <= 6; ++i) Choice->addItem(Text(i));
    Choice->setCurrentIndex(0);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(Text(7), QDialogButtonBox::AcceptRole);
    buttons->addButton(Text(8), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(Choice);
    layout->addWidget(buttons);
    setFixedWidth(320);
}

TScreenshotTarget TScreenshotTool::Target() const {
    // Clamped, so an empty selection (-1) becomes the main window.
    return static_cast<TScreenshotTarget>(qBound(0, Choice->currentIndex(), int(stEntireScreen)));
}

QWidget* ScreenshotWindow(TScreenshotTarget target, QWidget* main) {
    if (target == stEntireScreen) return nullptr;
    // The main window is window() of the given widget, and it counts only while visible.
    if (target == stMainForm) return main && main->isVisible() ? main->window() : nullptr;
    // Other targets match a visible top-level window by its object name in WindowNames. The empty
    // names at both ends are never read, because those targets return earlier.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->objectName() == QLatin1String(WindowNames[target]))
            return window;
    return nullptr;
}

} // namespace tabrino
