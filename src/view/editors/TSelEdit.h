#pragma once
// The selection editor ("Selected Edit"): writes one value into a whole column, a whole line or a
// rectangle of cells.
#include "engine/grid/GridSettings.h"
#include "services/languages/TextTable.h"

#include <QDialog>

#include <functional>

class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace tabrino {

class CButton;

class TSelEdit : public QDialog {
public:
    enum TMode { ModeColumn, ModeRow, ModeRect };

    explicit TSelEdit(QWidget* parent);

    QLineEdit* Edit1() const { return FEdit1; }
    QLineEdit* Edit2() const { return FEdit2; }
    QLineEdit* fx() const { return FFx; }
    QLineEdit* fY() const { return FFy; }
    QLineEdit* tX() const { return FTx; }
    QLineEdit* tY() const { return FTy; }
    QLineEdit* WriteBox() const { return FWriteBox; }
    CButton* BtWrite() const { return FWrite; }
    TMode Mode() const;
    void SetMode(TMode mode);
    void ModeColClick() { SetMode(ModeColumn); }
    void ModeRowClick() { SetMode(ModeRow); }
    void ModeRectClick() { SetMode(ModeRect); }
    // Rectangle mode with the corners preset.
    void PresetRect(int fromX, int fromY, int toX, int toY);

    // Writes the value; refused values and numbers are reported and change nothing.
    void BtWriteClick();
    void BtCancelClick() { close(); }

    std::function<void(TRedrawMode)> Redraw;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* Group(QRadioButton*& radio);
    QRadioButton* FSel[3];
    QGroupBox* FGroups[3];
    QLineEdit* FEdit1;
    QLineEdit* FEdit2;
    QLineEdit* FFx;
    QLineEdit* FFy;
    QLineEdit* FTx;
    QLineEdit* FTy;
    QLineEdit* FWriteBox;
    CButton* FWrite;
    CButton* FCancel;
    TextTable Texts{QStringLiteral("InstantSet")};
};

} // namespace tabrino
