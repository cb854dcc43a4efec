#pragma once
// The formatting picker: a small floating, borderless, rounded window with one page per kind of
// style choice. A choice is written into every selected cell at once (PickWriters) and the
// picker hides; it also hides when it loses the focus, and by its close button.
#include "services/languages/TextTable.h"
#include "view/picker/PickWriters.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QStackedWidget;

namespace tabrino {

class TPopPick : public QWidget {
public:
    static constexpr int PickWidth = 300;
    static constexpr int PickHeight = 200;
    static const TColor CellPalette[12];
    static const TColor FontPalette[12];

    explicit TPopPick(QWidget* parent = nullptr);

    // Places the picker at the pointer (kept 10 pixels inside the work area), shows page
    // `IType` and the picker. The font page is preset from the anchor cell first.
    void StartInterface(TPickUI IType);
    // As StartInterface, at a given global position (the pointer's, for StartInterface).
    void StartInterfaceAt(TPickUI IType, QPoint globalPos);
    // Where the picker's top-left corner goes for the pointer at `pointer` in `workArea`.
    static QPoint PlaceWithin(QPoint pointer, const QRect& workArea);

    // The page shown.
    TPickUI Page() const { return FPage; }
    QStackedWidget* Contain() const { return FContain; }
    QPushButton* CloseButton() const { return FClose; }
    // The controls of the font page.
    QCheckBox* EnableCustomFont = nullptr;
    QComboBox* FontList = nullptr;
    QCheckBox* BoldBox = nullptr;
    QCheckBox* ItalicBox = nullptr;
    QCheckBox* UnderlineBox = nullptr;
    QCheckBox* StrikedOutBox = nullptr;

    // Chooses a colour with the kit's colour dialog; replaceable for tests. Returns false when
    // cancelled.
    std::function<bool(TColor& color)> ChooseColor;
    // Runs after every write, once the picker has hidden: the grid repaints completely.
    std::function<void()> AfterWrite;

    // FinishPick: hide, mark the change, repaint everything.
    void FinishPick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* SwatchPage(const TColor (&palette)[12], const std::function<void(TColor, bool)>& apply);
    QWidget* FontPage();
    QWidget* BorderStylePage();
    QWidget* ThicknessPage();
    QWidget* AlignmentPage();
    void PresetFontPage();
    void ApplyFontPage();
    // Runs a writer and finishes the pick.
    void Write(const std::function<void()>& writer);
    void AskThickness();

    QStackedWidget* FContain = nullptr;
    QPushButton* FClose = nullptr;
    TPickUI FPage = puSetCellColor;
    bool InOwnDialog = false; // a dialog of the picker is open: losing the focus is expected
    TextTable Texts{QStringLiteral("CellEditors")};
};

} // namespace tabrino
