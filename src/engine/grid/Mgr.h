#pragma once
// Mgr: the engine's operations under their own names, as class-level functions over the current
// document, view state and seams. Code reads as "Mgr::SetCell(...)"; an EngineScope installs
// fresh instances (tests, tabrino-cli) and restores the previous ones when it ends.
#include "engine/grid/CellStyling.h"
#include "engine/grid/Document.h"
#include "engine/grid/EngineOptions.h"
#include "engine/seams/MessageQueue.h"
#include "engine/seams/Seams.h"

#include <memory>

namespace tabrino {

struct EngineContext {
    Document* Doc = nullptr;
    ViewState* View = nullptr;
    Prompts* Prompt = nullptr;
    Messages* Message = nullptr;
    ViewHooks* Hooks = nullptr;
    EngineOptions* Options = nullptr;
};

class Mgr {
public:
    Mgr() = delete;

    // The instances in use. There always are some: a process starts with empty defaults.
    static EngineContext& Context();
    static Document& Doc() { return *Context().Doc; }
    static ViewState& View() { return *Context().View; }
    static Prompts& Prompt() { return *Context().Prompt; }
    static Messages& Message() { return *Context().Message; }
    static ViewHooks& Hooks() { return *Context().Hooks; }
    static EngineOptions& Options() { return *Context().Options; }

    // Grid model.
    static TPoint& ArraySize() { return Doc().ArraySize; }
    static TGridSettings& GridSettings() { return Doc().GridSettings; }
    static void SetArrayLimits();
    static void ClearDataBase();
    static bool InBounds(int x, int y);
    static bool CellIsValid(int X, int Y) { return InBounds(X, Y); }
    static bool CellIsEmpty(int Y, int X);
    static TColor GetCellColor(int Y, int X);
    static TColor GetCellFontColor(int Y, int X);
    static void ClearCell(int Y, int X);
    static void ClearCellContents(int Y, int X);
    static void ClearCellStyling(int Y, int X);
    static void ChangesMade();
    static TRect PointToValidRect(TPoint a, TPoint b);
    static int minint(int n, int min) { return n < min ? min : n; }
    static int mininc(int n1, int n2, int min) { return n1 + n2 < min ? min : n1 + n2; }

    // Cell style code.
    static QString GetCell(int Y, int X, bool JustContents);
    static void SetCell(const QString& ToData, int Y, int X, bool keepstyle);
    static void CheckValidString(const QString& str);
    // Sets the repaint mark of cell (X, Y) when it is on screen.
    static void MarkCellDirty(int Y, int X);
    // Marks every cell of the visible rows among lines `from` to `to` for repainting.
    static void MarkLinesDirty(int from, int to);

    // Dialog wrappers: the engine's dialogs on the Prompts seam (cbdialog in Mgr.cpp).
    static int cbdialog(const QString& ACaption, const QString& AText, CMessageType Kind,
                        TMsgDlgButtons Buttons);
    static int cbdialog(const QString& ACaption, const QString& AText, TMsgDlgType Kind,
                        TMsgDlgButtons Buttons);
    // The input wrappers (DialogWrappers.cpp). All but InputCombo set DialogJustClosed after
    // their dialog; a null password character shows the answer in clear.
    static QString cbinput(const QString& ACaption, const QString& AText,
                           const QString& defaultvalue, bool numbersonly = false,
                           QChar passwordchar = QChar(), bool cancancel = true);
    static bool cbinputquery(const QString& ACaption, const QString& AText, QString& value,
                             bool numbersonly = false, QChar passwordchar = QChar());
    static bool cbinputnumber(const QString& ACaption, const QString& AText, int& value, int min,
                              int max);
    static bool cbinputcoordinate(const QString& ACaption, const QString& AText, int& X, int& Y,
                                  bool CheckValid);
    static QString InputCombo(const QString& ACaption, const QString& APrompt,
                              const QStringList& AList);
    static void NewMessageToQueue(const QString& text, bool minimised) {
        Message().NewMessageToQueue(text, minimised);
    }

    // Document file.
    // Writes the document; false when nothing was written (refused or failed, already reported).
    static bool WriteSaveData(const QString& location, bool ignoreoverwrite);
    // The system's reason why the last WriteSaveData failed ("No space left on device"); empty
    // after a success, or when the write was refused before the file was touched.
    static QString WriteFailureReason();
    // Reads a document file; true when it was read to its last grid line. Raises
    // EDocumentLoadError (DocumentFile.h) where the file's sizes are unusable, after putting the
    // previous document back.
    static bool LoadSaveData(const QString& location, bool forceload);
    // The same, telling how far the reading got: a reading that stops before any grid line is
    // stored leaves the previous document in place; one that stops later marks the document
    // incomplete (Document::Incomplete).
    static TReadOutcome ReadDocument(const QString& location, bool forceload);
    // Opens a document; true when `Location` is now the document in use (also when only part of
    // it could be read, which marks it incomplete). A file that could not be read at all leaves
    // the previous document and its path in place.
    static bool LoadDocument(const QString& Location, bool CreateIfEmpty, bool Force);
    // Before the current document is written to `location`: when it was not read completely
    // from that very file, asks whether to save under another name instead (Yes, the answer
    // Enter gives), to replace the file anyway (No) or not to save (Cancel). Replace without
    // a question otherwise.
    static TReplaceChoice ConfirmReplaceIncomplete(const QString& location);
    // True when writing the document to `location` would replace the file it was not read
    // completely from.
    static bool WouldReplaceIncomplete(const QString& location);
    static QString EncrWithSettings(const QString& text);
    static qint32 PassToEncrPass(const QString& password);
    static QString QuickReadFile(const QString& location);
    static void QuickWriteFile(const QString& location, const QString& cont);

    // Logic codes.
    // The text cell `currentcell` shows for `data`: its logic codes evaluated, or `data` itself
    // while TrueValues is on. Callers start with recursioncount 0. Nested deeper than 100, it
    // stops the grid drawing (StopDrawEngine) and raises ESilentAbort, which the caller of the
    // outermost evaluation catches. "=username" may raise EUserNameError (SystemTexts.h).
    static QString ParseItemCode(const QString& data, TPoint currentcell, int recursioncount);
    // Element [i][j] evaluated as the text of cell (X = j, Y = i); `arr` itself with TrueValues.
    static QList<QStringList> ParseArrayCode(const QList<QStringList>& arr);
    // The coordinate pair between the first `pthtype1` and the first `pthtype2` of `para`; the
    // first "x" and the first "y" stand for the column and line of `currentcell`. (-1, -1) when
    // the column cannot be read, (X, -1) when only the line cannot.
    static TPoint GetCoordParanth(const QString& para, TPoint currentcell, const QString& pthtype1,
                                  const QString& pthtype2);
    // The number in a cell text, with the word multipliers "k", "mil", "bil", "tril", ...
    static double GetPureNumber(const QString& str);
    // Removes every `acron` from `str`; `zeros` raised to their count (saturated to 64 bits), or
    // 1 (`min1`) / 0 when there is none.
    static qint64 NumberAcronTime(QString& str, const QString& acron, qint64 zeros, bool min1);
    static QString TRMSpace(const QString& str); // without any blank (U+0020)
    // Without the blanks at positions frompos .. topos - 1 (from 1).
    static QString ReplaceChar(const QString& str, qsizetype frompos, qsizetype topos);
    // The first `replace` in `mainstr` replaced by `replacewith`.
    static QString InStringReplace(const QString& mainstr, const QString& replace,
                                   const QString& replacewith);
    // Position (from 1) of the last `ShortSbStr` in `LongStr`; 0 when there is none.
    static qsizetype PosLast(const QString& LongStr, const QString& ShortSbStr);
    // The value part of a settings line: at most 100 characters after its first ": ".
    static QString parsedata(const QString& text);
    // The login name of the user running the program; raises EUserNameError without one.
    static QString WUserName();
    // Stores the stop notice in the view state, sets DrawStopped and tells the view.
    static void StopDrawEngine(bool allowretry, TColor color, const QString& icon,
                               const QString& line1, const QString& line2);

    // Console commands.
    // Runs one console command line; returns the text to show (with its markup codes). Raises
    // EConvertError for a number argument that is no integer.
    static QString RunCommand(const QString& cmd);
    // The platform's plain message box with "Hello World!".
    static void HelloWorld();

    // Editing operations and undo.
    static void SwitchCells(int Y1, int X1, int Y2, int X2);
    static void SwitchLines(int line1, int line2, bool clonemode);
    static void MoveLineTo(int line, int mvto);
    static bool MoveAllDown(int from);
    static void DelLine(int y);
    static void DelZone(TPoint fromXY, TPoint toXY, const QString& withtext, bool keepstyle);
    static void EditDB(int y, int x, const QString& dat);
    static void SortArrray(int ColX, bool CompareAsNr, bool SortByRegion);
    static int& WorkProgress() { return View().WorkProgress; }
    static void ClearUndoRedo();
    // Main-window operations of the undo memory; the view calls them and shows the results.
    static void saveTo(int value);
    static void LoadUndoState(int a);
    static void CheckAllowRedoDo();
    // Takes the requested snapshot, as the main window's timer does on its next tick.
    static void TakeRequestedSnapshot();
    static void Undo();
    static void Redo();

    // Statistics and search.
    static qint64 FileSize(const QString& fileName);
    static QString FileSizeInStr(const QString& fileName);
};

// The largest grid side (columns or lines), the limit the layout manager offers; a larger size
// fails as an allocation failure would, so a document declaring one takes the out-of-memory path.
constexpr int MaxGridSide = 10'000'000;

// Installs fresh engine instances for its lifetime and restores the previous ones afterwards.
// Seams not given get harmless defaults (silent prompts, a local message queue, no view).
class EngineScope {
public:
    explicit EngineScope(Prompts* prompts = nullptr, Messages* messages = nullptr,
                         ViewHooks* hooks = nullptr);
    ~EngineScope();
    EngineScope(const EngineScope&) = delete;
    EngineScope& operator=(const EngineScope&) = delete;

    Document& Doc() { return *OwnDoc; }
    ViewState& View() { return *OwnView; }
    MessageQueue& Queue() { return *OwnQueue; }
    EngineOptions& Options() { return *OwnOptions; }
    // For a process that ends with this scope: the document and the view are left to the system
    // instead of being freed (freeing a grid of millions of lines touches every line; the
    // system takes the pages back at once). They stay reachable, so leak checkers stay quiet.
    void LeaveDocumentAtExit();

private:
    EngineContext Previous;
    std::unique_ptr<Document> OwnDoc;
    std::unique_ptr<ViewState> OwnView;
    std::unique_ptr<SilentPrompts> OwnPrompts;
    std::unique_ptr<MessageQueue> OwnQueue;
    std::unique_ptr<ViewHooks> OwnHooks;
    std::unique_ptr<EngineOptions> OwnOptions;
};

} // namespace tabrino
