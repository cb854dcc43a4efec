#pragma once
// The content of a window with categories: a title over a column of category buttons at the left
// under a heading, with the window's own finishing controls at its foot, and at the right a stack
// of pages, one scroll area each. The chosen category's button is raised and the others are flat (their face
// shown only on hover), whatever button style the rest of the program uses. The wheel scrolls a
// page 25 pixels a notch. The window names the parts' texts and fills the pages; the parts keep
// the object names "Title", "CategTx", "Menu_<n>" and "Page_<n>" (n from 1).
#include <QList>
#include <QWidget>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace tabrino {

class CButton;

class CategoryPages : public QWidget {
public:
    // `count` category buttons, in order; their pages are added with AddPage. The widget fills
    // `window`.
    CategoryPages(int count, QWidget* window);

    QLabel* Title() const { return FTitle; }
    QLabel* Heading() const { return FHeading; }
    CButton* Button(int page) const { return FButtons.value(page); }
    // The column the buttons stand in: the parent of what the window adds with AddFoot.
    QWidget* Side() const { return FSide; }
    // Adds a control at the foot of the column, under the buttons.
    void AddFoot(QWidget* control);

    // The next page: its scroll area, and the layout of its content for the window to fill
    // (the window ends it with a stretch).
    QVBoxLayout* AddPage();
    QScrollArea* Area(int page) const { return FAreas.value(page); }

    // Shows a page and raises its button; a category button's click does the same.
    void Show(int page);
    int Current() const;

    // A label of a page at the end of `page`: plain text, wrapped; a heading is bold, larger and
    // set apart from what stands above it.
    static QLabel* AddText(QVBoxLayout* page, bool heading = false);
    // A label showing plain text.
    static QLabel* PlainLabel(QWidget* parent);
    // A button of the categories' height.
    static CButton* MakeButton(QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* FSide = nullptr;
    QVBoxLayout* FColumn = nullptr;
    QLabel* FTitle = nullptr;
    QLabel* FHeading = nullptr;
    QList<CButton*> FButtons;
    QStackedWidget* FPages = nullptr;
    QList<QScrollArea*> FAreas;
};

} // namespace tabrino
