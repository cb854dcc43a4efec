#pragma once
// The delete confirmation ("Delete Line?"): a title, a detail line, "Stop asking this session"
// and the Delete and Cancel buttons. It lives for the whole run, so the check box keeps its state.
#include <QDialog>

class QLabel;

namespace tabrino {

class CButton;
class CCheckBox;

class TDelLine : public QDialog {
public:
    explicit TDelLine(QWidget* parent);

    QLabel* Title() const { return FTitle; }
    QLabel* About_Delete() const { return FAbout; }
    CCheckBox* StopAsk() const { return FStopAsk; }
    CButton* DeleteButton() const { return FDelete; }
    CButton* CancelButton() const { return FCancel; }
    void SetButtonTexts(const QString& deleteText, const QString& cancelText);

private:
    QLabel* FTitle;
    QLabel* FAbout;
    CCheckBox* FStopAsk;
    CButton* FDelete;
    CButton* FCancel;
};

} // namespace tabrino
