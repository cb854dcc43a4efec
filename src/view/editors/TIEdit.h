#pragma once
// The in-place editor: a borderless edit line laid over a cell with a confirm button beside it.
// It only shows and reports keys; TCellEditing decides what they do.
#include <QWidget>

#include <functional>

class QLineEdit;

namespace tabrino {

class CButton;

class TIEdit : public QWidget {
public:
    static constexpr int ButtonWidth = 57;

    explicit TIEdit(QWidget* parent);

    QLineEdit* WriteED() const { return FWriteED; }
    CButton* Entr() const { return FEntr; }
    // Lays the edit line and the button out; with `buttonLeft` the button is at the left end.
    void Arrange(bool buttonLeft);
    bool ButtonLeft() const { return FButtonLeft; }

    std::function<void()> OnConfirm;            // Enter or the confirm button
    std::function<void()> OnCancel;             // Escape
    std::function<void(int dx, int dy)> OnNavigate; // Alt + an arrow key

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* FWriteED;
    CButton* FEntr;
    bool FButtonLeft = false;
};

} // namespace tabrino
