#pragma once
// Opens and runs the cell editors of the grid area: the in-place editor, the coordinate editor,
// the selection editor and the delete confirmation, and the commands that write logic-code
// texts (the equation writer and the Logic tab's templates).
#include "engine/grid/CellStyling.h"

class QMenu;
class QWidget;

namespace tabrino {

class TGridArea;
class TIEdit;
class TCordEdit;
class TSelEdit;
class TDelLine;

class TCellEditing {
public:
    explicit TCellEditing(TGridArea& area);
    ~TCellEditing();

    TPoint EditCell{-1, -1}; // the cell the in-place editor writes to
    int LineToDelete = -1;
    bool DeleteZoneMode = false;

    // Opens the editor the "Editor Method" setting chooses for cell (X column, Y line).
    void OpenEditDialog(TPoint APoint);
    // As a click on the current cell.
    void InitClick();
    // "Edit Coordinate": the editor at column 0 of the first shown line.
    void Ac_EditCoordExecute();
    // The context menu's "Edit": the selection editor over the selection, else the cell.
    void Edit1Click();

    // Deletes the selection, or without one (or with Ctrl) the context line, after asking.
    void DeleteLineBlock(bool ctrlHeld);
    void DeleteDialog(bool linemode, int line, bool forcedelete);
    // "Delete Line": asks for a line number.
    void Ac_DelLineExecute();
    // "Instant Data Set": the selection editor.
    void Ac_InstantDataSetExecute();

    // The equation over the selection into the context cell (tag 1 additive, 2 multiplicative).
    void EcuationWrite(int tag);
    // A logic-code template into a cell, then the editor on it.
    void LogicKeySelect(int tag);
    // The drop-down menu of a Logic tab button (0 Text, 1 Equations, 2 Time Format, 3 Settings).
    QMenu* LogicMenu(int group);

    TIEdit* InPlaceEditor() const { return FIEdit; }
    TCordEdit* CoordinateEditor() const { return FCordEdit; }
    TSelEdit* SelectionEditor() const { return FSelEdit; }
    TDelLine* DeleteConfirmation();
    bool InPlaceEditorShown() const;
    void HideInPlaceEditor();
    // The in-place editor's font size follows the row height.
    void UpdateInPlaceFontSize();

private:
    void OpenInPlace(TPoint cell);
    void OpenCoordinateEditor(TPoint cell);
    // Stores the in-place editor's text in its cell; false when the text was refused.
    bool StoreInPlace(bool hide);
    void EntrClick();
    void Navigate(int dx, int dy);
    TSelEdit& SelectionEditorMade();
    QWidget* CentreOver() const;

    TGridArea& Area;
    TIEdit* FIEdit;
    // Made on first use as tool windows of the grid's window, which owns them.
    TCordEdit* FCordEdit = nullptr;
    TSelEdit* FSelEdit = nullptr;
    TDelLine* FDelLine = nullptr;
    QMenu* FLogicMenus[4] = {};
};

} // namespace tabrino
