/*
 * Mgr reaches the current document, view, prompts, messages, hooks and options through one
 * EngineContext pointer, which falls back to a never-destroyed default set on first use.
 * SetArrayLimits sizes the grid, the column titles, the favourite marks and the repaint marks from
 * ArraySize and the sheet's visible window, so it has to run whenever either changes. Context runs
 * it once when it installs the defaults. EngineScope puts its own document, view and options into
 * the context for its lifetime, together with fallback prompts, messages and hooks, and restores
 * the previous context when it is destroyed.
 */
#include "engine/grid/Mgr.h"

#include <algorithm>
#include <new>
#include <vector>

namespace tabrino {

namespace {

struct DefaultInstances {
    Document Doc;
    ViewState View;
    SilentPrompts Prompt;
    MessageQueue Message;
    ViewHooks Hooks;
    EngineOptions Options;
    // The context points at the other members of the same instance.
    EngineContext Context{&Doc, &View, &Prompt, &Message, &Hooks, &Options};
};

DefaultInstances& Defaults() {
    // Never destroyed: worker threads and static destructors may still reach the engine.
    static DefaultInstances* instances = new DefaultInstances;
    return *instances;
}

// Stays null until the first call of Context.
EngineContext* CurrentContext = nullptr;

} // namespace

EngineContext& Mgr::Context() {
    if (!CurrentContext) {
        CurrentContext = &Defaults().Context;
        // Sizes the default grid to its ArraySize before anything uses it.
        SetArrayLimits();
    }
    return *CurrentContext;
}

void Mgr::SetArrayLimits() {
    Document& d = Doc();
    ViewState& v = View();
    const TPoint size = d.ArraySize;
    // Negative or oversized sizes throw std::bad_alloc instead of resizing anything.
    if (size.X < 0 || size.Y < 0 || size.X > MaxGridSide || size.Y > MaxGridSide)
        throw std::bad_alloc();
    const TSheetSettings& sheet = d.GridSettings.Sheet;
    const qint64 cols = std::max(0, sheet.Colons);
    // One row more than Lines, the sizing DirtyCells expects; a negative count clamps to 0.
    const qint64 rows = std::max<qint64>(0, qint64(sheet.Lines) + 1);
    if (cols > MaxGridSide || rows > MaxGridSide + 1) throw std::bad_alloc();

    // Nothing below costs memory per line or column that holds nothing.
    d.Cells.Resize(size.X, size.Y);
    d.ColumnTitles.resize(size.X);
    d.FavoriteLines.resize(size.Y);
    v.DirtyCells.Resize(int(cols), int(rows));
}

void Mgr::ClearDataBase() {
    Document& d = Doc();
    // Keeps the column count and drops every line; SetArrayLimits then restores ArraySize.Y empty
    // lines and ArraySize.X empty titles.
    d.Cells.Resize(d.Cells.Columns(), 0);
    d.ColumnTitles.clear();
    SetArrayLimits();
}

bool Mgr::InBounds(int x, int y) {
    const TPoint size = ArraySize();
    // The same as x < size.X; with a zero size no cell is in bounds.
    return x >= 0 && x <= size.X - 1 && y >= 0 && y <= size.Y - 1;
}

bool Mgr::CellIsEmpty(int Y, int X) {
    const CellGrid& cells = Doc().Cells;
    // A cell whose style has no visible flag counts as empty when it has no text.
    return cells.TextIsEmpty(Y, X) && !cells.Style(Y, X).HasVisibleFlag();
}

TColor Mgr::GetCellColor(int Y, int X) {
    const TCellStyling& s = Doc().Cells.Style(Y, X);
    // The cell's own colour only when its flag is on; otherwise the document background.
    return s.enb_cellcolor ? s.customcellcolor : GridSettings().Colors.BackGround;
}

TColor Mgr::GetCellFontColor(int Y, int X) {
    const TCellStyling& s = Doc().Cells.Style(Y, X);
    return s.enb_fontcolor ? s.customfontcolor : GridSettings().Colors.Text;
}

void Mgr::ClearCell(int Y, int X) {
    ClearCellContents(Y, X);
    ClearCellStyling(Y, X);
}

void Mgr::ClearCellContents(int Y, int X) {
    Doc().Cells.SetText(Y, X, QStringView());
}

void Mgr::ClearCellStyling(int Y, int X) {
    Doc().Cells.SetStyleId(Y, X, EmptyStyleId);
}

void Mgr::ChangesMade() {
    // Also bumps Revision through MarkChanged, so a write running at the same time sees the
    // change.
    Doc().SnapshotRequested = true;
    Doc().MarkChanged();
}

TRect Mgr::PointToValidRect(TPoint a, TPoint b) {
    // For example, (5, 2) and (1, 7) give 1, 2, 5, 7: the smaller X and Y first, then the larger.
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

int Mgr::cbdialog(const QString& ACaption, const QString& AText, CMessageType Kind,
                  TMsgDlgButtons Buttons) {
    const int result = Prompt().Dialog(ACaption, AText, Kind, Buttons);
    // Set after every dialog, whatever its result.
    View().DialogJustClosed = true;
    return result;
}

int Mgr::cbdialog(const QString& ACaption, const QString& AText, TMsgDlgType Kind,
                  TMsgDlgButtons Buttons) {
    return cbdialog(ACaption, AText, MessageTypeOf(Kind), Buttons);
}

// Previous copies the current context by value before it is overwritten; calling Context here
// installs the defaults first if there were none.
EngineScope::EngineScope(Prompts* prompts, Messages* messages, ViewHooks* hooks)
    : Previous(Mgr::Context()), OwnDoc(std::make_unique<Document>()),
      OwnView(std::make_unique<ViewState>()), OwnPrompts(std::make_unique<SilentPrompts>()),
      OwnQueue(std::make_unique<MessageQueue>()), OwnHooks(std::make_unique<ViewHooks>()),
      OwnOptions(std::make_unique<EngineOptions>()) {
    EngineContext& c = Mgr::Context();
    c.Doc = OwnDoc.get();
    c.View = OwnView.get();
    // Caller-given prompts, messages and hooks are used when not null; the document, view and
    // options are always the scope's own.
    c.Prompt = prompts ? prompts : OwnPrompts.get();
    c.Message = messages ? messages : OwnQueue.get();
    c.Hooks = hooks ? hooks : OwnHooks.get();
    c.Options = OwnOptions.get();
    // Sizes the new empty document and its repaint marks.
    Mgr::SetArrayLimits();
}

EngineScope::~EngineScope() {
    // Runs before the owned members are destroyed, so the context no longer points at them when
    // they are freed.
    Mgr::Context() = Previous;
}

void EngineScope::LeaveDocumentAtExit() {
    struct Left {
        std::unique_ptr<Document> Doc;
        std::unique_ptr<ViewState> View;
    };
    // Never freed, on purpose.
    static auto* left = new std::vector<Left>;
    // The moved document and view outlive the scope, while its other owned objects are still freed
    // with it.
    left->push_back({std::move(OwnDoc), std::move(OwnView)});
}

} // namespace tabrino
