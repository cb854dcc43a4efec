#pragma once
// A document as it stands at one moment, for writing it to its file on another thread while
// the user keeps editing: the header values, the column titles and a copy-on-write snapshot of
// the grid. Taking one costs a pointer per 1024 lines plus the titles that are set.
#include "engine/grid/CellGrid.h"
#include "engine/protection/DocumentProtection.h"
#include "engine/grid/Document.h"

#include <QString>

#include <functional>

namespace tabrino {

struct DocumentImage {
    TPoint ArraySize;
    GridSnapshot Grid;
    SparseList<QString> ColumnTitles;
    TGridSettings GridSettings;
    bool EncryptionEnabled = false;
    QString DocumentPassword;
    int EncryptionMaxSha = 100;
    bool LegacyProtection = false; // enciphered with the older cipher (see Document)
    ProtectionCost Cost;           // the key derivation's cost for a new protection
    bool PictureEnabled = false;
    QString PicturePath;
    bool CellHoverHighlight = true;
    bool LineHighlight = true;
    int HoverOpacity = 150;
    QString Path;          // the document's path when the image was taken
    quint64 Revision = 0;  // Document::Revision then
};

// The image of `d` now. Call it on the thread that changes `d`.
DocumentImage TakeDocumentImage(const Document& d);

// Where a write of an image stands; the writing calls its step hook with each in turn, so that
// tests can stop the process at any of them.
enum class TWriteStep {
    Opened,      // the temporary file beside the target exists, empty
    Header,      // the header lines and the titles are in the output
    Lines,       // the grid lines are in the output, not yet synced
    Committed,   // the temporary file is synced and renamed over the target
    FolderSynced // the folder holding the target is synced
};

struct TImageWriteResult {
    bool Written = false;
    QString Reason; // the system's reason for a failure ("No space left on device")
};

// How many threads a write may build lines on: a save the user waits for uses two for a large
// document; a write in the background builds on its own thread only, so that it leaves a core
// to the user-interface thread (the file is still written by the output's own thread).
enum class TWriteMode { Waited, Background };

// Writes `image` as a document file to `target` through a temporary file that replaces it only
// when complete and synced, then syncs the folder. Touches no engine state and asks nothing, so
// it may run on any thread; `step` (may be empty) is called on that thread. A protected image
// goes through `protector` when one is given, else through one whose key is derived here.
TImageWriteResult WriteDocumentImage(const DocumentImage& image, const QString& target,
                                     const std::function<void(TWriteStep)>& step = {},
                                     TWriteMode mode = TWriteMode::Waited,
                                     ProtectedWriter* protector = nullptr);

} // namespace tabrino
