#pragma once
// The coordinate editor ("Cordinate Editor"): shows a cell's coordinates and stored text, saves
// the text to the coordinates typed, and walks the grid with its arrow buttons or Alt + arrows.
#include "engine/grid/GridSettings.h"
#include "services/languages/TextTable.h"

#include <QDialog>
#include <QTimer>

#include <functional>

class QLineEdit;

namespace tabrino {

class CButton;
class CCheckBox;

class TCordEdit : public QDialog {
public:
    // Walking directions, as the arrow buttons' tags.
    enum { MoveDown = 1, MoveLeft = 2, MoveUp = 3, MoveRight = 4 };

    explicit TCordEdit(QWidget* parent);

    QLineEdit* Xtxt() const { return FXtxt; }
    QLineEdit* Ytxt() const { return FYtxt; }
    QLineEdit* textcontain() const { return FText; }
    CCheckBox* OptCLSEdit() const { return FClose; }
    CButton* SaveEdit() const { return FSave; }
    CButton* CancelEdit() const { return FCancel; }
    CButton* ArrowButton(int tag) const { return FArrows[tag - 1]; }

    // Shows cell (x, y): its coordinates, its stored text, its font.
    void Load(int x, int y);
    void EditBTClick();
    void CancelEditClick() { close(); }
    void Move(int tag);
    // Focuses the value line once, shortly after showing.
    void StartFocusTimer() { FOCSset.start(); }

    // Repaints the grid after a save.
    std::function<void(TRedrawMode)> Redraw;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* FXtxt;
    QLineEdit* FYtxt;
    QLineEdit* FText;
    CButton* FSave;
    CButton* FCancel;
    CButton* FArrows[4];
    CCheckBox* FClose;
    QTimer FOCSset;
    TextTable Texts{QStringLiteral("CordEdit")};
};

} // namespace tabrino
