#pragma once
// The open document: its grid of cells, column titles, favourite marks, size, settings and
// flags. The engine keeps one current instance (see Mgr); tests make their own.
#include "engine/grid/CellGrid.h"
#include "engine/grid/GridSettings.h"
#include "engine/grid/RepaintMarks.h"
#include "engine/grid/SparseList.h"
#include "engine/editing/UndoMemory.h"

#include <QString>

namespace tabrino {

// Why the document in memory is not the whole of the file it was read from.
struct TIncompleteRead {
    QString Source; // the file read, as given to the reader; empty when the reading was complete
    QString What;   // what was not read, a clause for the user ("the file ends after ...")
    bool IsSet() const { return !Source.isEmpty() || !What.isEmpty(); }
};

// The user's choice before a save would replace the file a document was not read completely from.
enum class TReplaceChoice { Replace, SaveElsewhere, Cancel };

// How far a reading of a document file got.
enum class TReadOutcome {
    Unchanged, // stopped before any grid line was stored: the previous document is in place
    Partial,   // grid lines were stored but not all of the file (Document::Incomplete says what)
    Complete,  // read to its last grid line
};

struct Document {
    TPoint ArraySize{8, 1728}; // X columns, Y lines
    CellGrid Cells;            // texts and styles, ArraySize.Y lines of ArraySize.X cells
    // ArraySize.X titles and ArraySize.Y marks; only those that are set cost memory.
    SparseList<QString> ColumnTitles;
    SparseList<bool> FavoriteLines;
    TGridSettings GridSettings;
    bool DocumentModified = false;
    bool SnapshotRequested = false;
    // Counts the changes made through ChangesMade and the other places that set
    // DocumentModified, so that a write of an earlier image can tell whether the document
    // changed while it was written (see MarkChanged).
    quint64 Revision = 0;
    void MarkChanged() {
        DocumentModified = true;
        ++Revision;
    }
    QString CurrentDocument; // path of the document file in use
    // Set while the grid holds only part of what a document file holds: its reading stopped
    // part-way, or it was read without its password. Nothing may be written over `Source`
    // without the user's consent then (see Mgr::ConfirmReplaceIncomplete). A reading that
    // fails before any grid line is stored leaves the previous document, this mark included.
    TIncompleteRead Incomplete;
    // Document settings stored in the file besides the grid.
    bool EncryptionEnabled = false; // lines after the second are enciphered
    QString DocumentPassword;       // the cipher key is derived from it
    int EncryptionMaxSha = 100;     // kept with the encryption settings; no effect on the cipher
    // The document was read with the older cipher (a 16-bit state, docs/document-file.md) and is
    // saved with it again until its protection is changed; every other document is saved with
    // the protection of DocumentProtection.h.
    bool LegacyProtection = false;
    bool PictureEnabled = false;    // picture background of the table
    QString PicturePath;
    bool CellHoverHighlight = true; // paint the hovered cell
    bool LineHighlight = true;      // paint the hovered line
    int HoverOpacity = 150;         // 0..255
    UndoMemory Undo;
};

// What the grid shows instead of the table once its drawing was stopped.
struct TStopNotice {
    bool AllowRetry = true; // a complete redraw clears DrawStopped and draws again
    TColor Color = 0;       // the background of the notice
    QString Icon;           // one icon-font character
    QString Line1;
    QString Line2;
};

// The view state that the engine reads and marks; the grid view paints from it.
struct ViewState {
    int CurrentMinLine = 0;
    double ScrollFraction = 0;
    int vpos = -1;
    int hpos = -1;
    TPoint SelectionAnchor{-1, -1};
    TPoint SelectionEnd{-1, -1};
    // Repaint marks indexed [visible column][visible row], sized (Colons, Lines + 1).
    RepaintMarks DirtyCells;
    bool TrueValues = false;
    bool DisableFormatting = false;
    bool LiveCellSeen = false; // the last logic-code evaluation read the clock
    bool DrawStopped = false;  // the grid shows StopNotice instead of the table
    TStopNotice StopNotice;
    // Set after a dialog wrapper's dialog closed, so that the Enter key that closed it does not
    // also open a cell editor; the main window clears it on its next tick.
    bool DialogJustClosed = false;
    // The engine's work-progress value (-1 while no work is reported), shown by the main window.
    int WorkProgress = -1;

    // Sets the mark of visible column `col`, row `row` when it exists.
    void MarkDirty(int col, int row) { DirtyCells.Mark(col, row); }
    bool IsDirty(int col, int row) const { return DirtyCells.IsDirty(col, row); }
};

} // namespace tabrino
