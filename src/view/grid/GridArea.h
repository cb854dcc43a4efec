#pragma once
// The grid area of the main window: the top box with the column titles, the number bar, the
// table, the vertical scroll bar and the two drop targets of a line drag. It paints from the
// engine's document and view state, turns pointer, wheel and key input into view changes and
// engine operations, and opens the cell editors. The window holding it talks to it through
// GridHost and hands it the user settings as TGridOptions.
#include "engine/grid/GridSettings.h"
#include "view/grid/GridHost.h"
#include "view/grid/GridInput.h"
#include "view/grid/GridOptions.h"
#include "render/grid/GridPainters.h"
#include "render/grid/PictureBackground.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>

class QMenu;
class QScrollBar;

namespace tabrino {

class TDragPanel;
class TGridSurface;
class TCellEditing;

class TGridArea : public QWidget {
public:
    explicit TGridArea(QWidget* parent = nullptr, GridHost* host = nullptr);
    ~TGridArea() override;

    void SetHost(GridHost* host);
    GridHost& Host() { return *FHost; }
    const TGridOptions& Options() const { return FOptions; }
    // New settings take effect at once (layout and a complete redraw).
    void SetOptions(const TGridOptions& options);

    // Parts.
    QWidget* GridPanel() const { return Panel; }
    TGridSurface* Table() const { return FTable; }
    TGridSurface* TopBox() const { return FTopBox; }
    TGridSurface* Nrbox() const { return FNrbox; }
    QScrollBar* ScrollBar() const { return FScrollBar; }
    TDragPanel* DragToDelete() const { return FDragToDelete; }
    TDragPanel* CancelX() const { return FCancelX; }
    TCellEditing& Editing() { return *FEditing; }

    // Repainting. FullRedraw is the one entry point; it does nothing while the area is hidden.
    void FullRedraw(TRedrawMode mode);
    // 0: clear and frame the top box, then clear the table's marked cells; 1: the top box only;
    // 2: the table's marked cells only.
    void ClearViewPart(int part);
    void CalculateNumberBox();
    void AutoLineSize();
    void LoadBackGroundImage() { Picture.LoadBackGroundImage(); }
    TPictureBackground& PictureBackground() { return Picture; }
    const QImage& TableBuffer() const { return FTableBuffer; }
    // Cells whose background was repainted by the last table redraw.
    int LastRepaintedCells() const { return FLastRepainted; }
    TGridPaintContext PaintContext();
    // The table's pixel size (device independent).
    QSize TableSize() const;

    // Scrolling.
    int ScrollPosition() const;
    void SetScrollPosition(int position);
    void ScrollToLine(int line) { SetScrollPosition(line * 10); }
    void StartScroll(int steps, int stepSize);
    void StartPageScroll(int direction);
    const TScrollAnimator& ScrollAnimation() const { return Animator; }
    void ScrollTimeTimer(); // one step of the scroll animation

    // Pointer handlers, in the coordinates of the surface concerned.
    void TableMouseDown(QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void TableMouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void TableMouseUp(QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void TableClick();
    void TableMouseEnter();
    void TableMouseLeave();
    void TopBoxMouseMove(QPoint pos);
    void TopBoxMouseUp(QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void NrboxClick();
    // A wheel notch (+1 down, -1 up); only while the pointer is over the table.
    void WheelNotch(int direction, Qt::KeyboardModifiers modifiers);
    // A key pressed while the grid holds the focus; true when the key was the grid's.
    bool GridKey(int key, Qt::KeyboardModifiers modifiers);
    const TTablePress& Press() const { return FPress; }
    bool PointerOverTable() const { return FPointerOverTable; }

    // Context menus and commands (the ribbon's and the menus' entries).
    int ContextLine = 0;
    int ContextColumn = 0;
    int TitleColumn = 0;
    QMenu* TableMenu() const { return FTableMenu; }
    QMenu* TopBoxMenu() const { return FTopBoxMenu; }
    void RItemMenuPopup(); // sets the context cell and the entries' states before the menu opens
    void Ac_JumpToLineExecute();
    void SelectAll1Click();
    void Selectcolumn1Click();
    void EditItem1Click();
    void DeleteText1Click();
    void DeleteColumn1Click();
    void DeleteItem1Click();
    void MovetoLine1Click(bool fromShortcut);
    void SwitchwithLine1Click();
    void MoveUp1Click(bool fromShortcut);
    void MoveDown1Click(bool fromShortcut);
    void Mn_ToggleTrueValuesChange(bool on);
    void Mn_FormatingToggleChange(bool on);
    // The position texts of the status band.
    QString PosMouseText() const;
    QString LinePositionText() const;

    // The scroll bar's range and position after something else moved the view.
    void SyncView() {
        if (SyncScrollRange()) FullRedraw(rmTable);
    }
    // Shows the table buffer again (with the hover overlay) without repainting any cell. Every
    // repaint of the table that does not come through here is the window system's, and paints
    // the whole table afresh.
    void UpdateTable();

    // Hides the in-place editor (the main window calls it when it is moved, resized or
    // activated).
    void HideInPlaceEditor();

    // For the surfaces.
    void PaintSurface(TGridSurface* surface, QPainter& painter);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Relayout();
    // True when the first shown line changed (the rows are marked for repainting).
    bool SyncScrollRange();
    void ScrollBarChange(int position);
    void RepaintTableBuffer();
    void RepaintNumberBar();
    void RepaintTopBox(bool frame, bool titles);
    bool EnsureBuffer(QImage& buffer, QWidget* surface);
    void UpdatePosMouse();
    void HideDragPanels();
    void PlaceDragPanels();
    // Whether the table point lies over a drop target (whose geometry is in panel coordinates).
    bool OverPanel(const TDragPanel* panel, QPoint tablePos) const;
    void BuildMenus();
    void RenameColumn(bool redraw);
    // The bodies of the release and key handlers, which catch the silent abort around them.
    void TableRelease(QPoint pos, Qt::KeyboardModifiers modifiers);
    bool GridKeyAct(int key, Qt::KeyboardModifiers modifiers);
    // Whether the current cell is on a whole visible row (the shortcut keys act on its line).
    bool CurrentRowShown() const;
    // Asks for a line number (move, switch); -1 when cancelled or reported.
    int AskLine(const QString& caption);

    GridHost DefaultHost;
    GridHost* FHost;
    TGridOptions FOptions;
    QWidget* Panel;
    TGridSurface* FTable;
    TGridSurface* FTopBox;
    TGridSurface* FNrbox;
    QScrollBar* FScrollBar;
    TDragPanel* FDragToDelete;
    TDragPanel* FCancelX;
    QMenu* FTableMenu = nullptr;
    QMenu* FTopBoxMenu = nullptr;
    std::unique_ptr<TCellEditing> FEditing;

    QImage FTableBuffer;
    QImage FNumberBuffer;
    QImage FTopBoxBuffer;
    TPictureBackground Picture;
    int FLastRepainted = 0;
    bool FStopShown = false;
    bool InRedraw = false;
    bool InTablePaint = false;       // the table's paint event is running
    bool PendingTableRedraw = false; // a scroll step waits for the next frame
    bool OwnTableUpdate = false;     // the next paint of the table is one this area asked for

    TScrollAnimator Animator;
    QTimer ScrollTime;
    // Cells showing the clock stay marked; while there are any, the table is redrawn each second.
    QTimer LiveCells;
    int WheelEighths = 0; // wheel turn not yet making a whole notch
    TTablePress FPress;
    bool FPointerOverTable = false;
    QPoint LastPointerPos{-1, -1};
    // The drop indicator of a line drag, drawn over the table until the next copy.
    int IndicatorRow = -1;
    bool IndicatorSwitch = false;
};

} // namespace tabrino
