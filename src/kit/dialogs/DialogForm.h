#pragma once
// DialogForm: the window of the kit's dialog boxes. A fixed-size modal window whose children
// may be anchored to its right and bottom edges, so growing the client area moves or stretches
// them as the layout steps expect. Closing it without a button (the window manager's close
// command) ends it with result 2; Escape closes it only through a Cancel button (or an
// Escape shortcut).
#include <QDialog>
#include <QList>
#include <QPointer>

namespace tabrino {

class DialogForm : public QDialog {
public:
    enum Anchor { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

    explicit DialogForm(QWidget* parent = nullptr);

    // Children without anchors keep their left and top.
    void SetAnchors(QWidget* Child, int Anchors);
    int ClientWidth() const { return FClientWidth; }
    int ClientHeight() const { return FClientHeight; }
    // Sets the fixed client size, moving right- or bottom-anchored children by the change and
    // stretching those anchored to both opposite edges.
    void SetClientSize(int Width, int Height);
    void SetFormColor(const QColor& Color);
    // Centres the window on the screen that holds the pointer (or the primary screen).
    void CentreOnScreen();

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Anchored {
        QPointer<QWidget> Child;
        int Anchors = 0;
    };
    QList<Anchored> FAnchors;
    int FClientWidth = 0;
    int FClientHeight = 0;
};

} // namespace tabrino
