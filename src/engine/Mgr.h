#pragma once
// Mgr: the engine's operations under their own names, as class-level functions over the current
// document, view state and seams. Code reads as "Mgr::SetCell(...)"; an EngineScope installs
// fresh instances (tests, tabrino-cli) and restores the previous ones when it ends.
#include "engine/CellStyling.h"
#include "engine/Document.h"
#include "engine/MessageQueue.h"
#include "engine/Seams.h"

#include <memory>

namespace tabrino {

struct EngineContext {
    Document* Doc = nullptr;
    ViewState* View = nullptr;
    Prompts* Prompt = nullptr;
    Messages* Message = nullptr;
    ViewHooks* Hooks = nullptr;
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

    // Dialog wrappers used by the engine (the full family comes with the dialog kit).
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

    // Logic codes.

    // Console commands.

    // Editing operations and undo.

    // Statistics and search.
};

// The largest grid side the engine allocates; larger sizes fail as an allocation failure.
constexpr int MaxGridSide = 100'000'000;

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

private:
    EngineContext Previous;
    std::unique_ptr<Document> OwnDoc;
    std::unique_ptr<ViewState> OwnView;
    std::unique_ptr<SilentPrompts> OwnPrompts;
    std::unique_ptr<MessageQueue> OwnQueue;
    std::unique_ptr<ViewHooks> OwnHooks;
};

} // namespace tabrino
