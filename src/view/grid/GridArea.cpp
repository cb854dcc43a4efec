/*
 * Lays out the grid's surfaces and its scroll bar, and paints each surface from its own offscreen
 * image. FullRedraw is the central path: it syncs the scroll range with the engine's first line,
 * picks a plan by mode, paints the marked table cells or the stop notice into the buffer, then
 * asks the surfaces to update. The surfaces' paint events come back through PaintSurface. A paint
 * this area asked for only copies the buffer; any other paint causes a complete redraw. The scroll
 * bar value is ten times the first shown line. The guard flags InRedraw and InTablePaint stop
 * re-entry.
 */
#include "view/grid/GridArea.h"

#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"
#include "kit/drawing/KitColors.h"
#include "view/editors/CellEditing.h"
#include "view/grid/DragPanel.h"
#include "render/grid/GridGeometry.h"
#include "view/grid/GridMarks.h"
#include "view/grid/GridSurface.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

#include <utility>

namespace tabrino {

namespace {

constexpr int ScrollBarWidth = 17;
constexpr int TopBoxHeight = 32;

// Resets a flag when the scope ends, however it ends.
struct FlagScope {
    // The flag is set here and cleared in the destructor, so it is reset even when an ESilentAbort
    // leaves the scope.
    explicit FlagScope(bool& flag) : Flag(flag) { Flag = true; }
    ~FlagScope() { Flag = false; }
    bool& Flag;
};

} // namespace

// A null host is replaced by the member DefaultHost, so FHost is never null.
TGridArea::TGridArea(QWidget* parent, GridHost* host)
    : QWidget(parent), FHost(host ? host : &DefaultHost) {
    // Columns are document data: the grid reads left to right in every language.
    setLayoutDirection(Qt::LeftToRight);
    setFocusPolicy(Qt::StrongFocus);
    // Panel holds the surfaces and the drop targets; the scroll bar sits beside it on the area
    // itself.
    Panel = new QWidget(this);
    Panel->setAutoFillBackground(true);
    QPalette palette = Panel->palette();
    palette.setColor(QPalette::Window, ToQColor(0xD1D1D1));
    Panel->setPalette(palette);
    FTopBox = new TGridSurface(this, TSurfaceRole::TopBox, Panel);
    FNrbox = new TGridSurface(this, TSurfaceRole::NumberBar, Panel);
    FTable = new TGridSurface(this, TSurfaceRole::Table, Panel);
    // The drop targets are created after the table, so as later siblings they stack above it.
    FDragToDelete = new TDragPanel(TDragPanel::DeleteTarget, Panel);
    FDragToDelete->setObjectName(QStringLiteral("DragDeleteTx"));
    FCancelX = new TDragPanel(TDragPanel::CancelTarget, Panel);
    FScrollBar = new QScrollBar(Qt::Vertical, this);
    FScrollBar->setFocusPolicy(Qt::NoFocus);
    // One step is ten units, which is one line.
    FScrollBar->setSingleStep(10);
    connect(FScrollBar, &QScrollBar::valueChanged, this, [this](int p) { ScrollBarChange(p); });
    // At 1 ms the animation ticks as fast as the event loop allows; the animator decides how far
    // each tick moves.
    ScrollTime.setInterval(1);
    connect(&ScrollTime, &QTimer::timeout, this, [this] { ScrollTimeTimer(); });
    // This is single shot: RepaintTableBuffer starts it again while marked cells remain, which
    // gives one redraw per second.
    LiveCells.setSingleShot(true);
    LiveCells.setInterval(1000);
    connect(&LiveCells, &QTimer::timeout, this, [this] { FullRedraw(rmTable); });
    FEditing = std::make_unique<TCellEditing>(*this);
    BuildMenus();
    SyncScrollRange();
}

TGridArea::~TGridArea() = default;

void TGridArea::SetHost(GridHost* host) {
    FHost = host ? host : &DefaultHost;
}

void TGridArea::SetOptions(const TGridOptions& options) {
    FOptions = options;
    Relayout();
    FullRedraw(rmComplete);
}

TGridPaintContext TGridArea::PaintContext() {
    return {FOptions.NumberPane, FOptions.ItemHighlighting, &Picture};
}

QSize TGridArea::TableSize() const {
    return FTable->size();
}

void TGridArea::Relayout() {
    // Example: an area of 500x300 with the top box on and a 40 px number box gives a panel 483
    // wide and a table at (40,32) of 443x268.
    const int w = std::max(0, width() - ScrollBarWidth), h = height();
    FScrollBar->setGeometry(w, 0, ScrollBarWidth, h);
    Panel->setGeometry(0, 0, w, h);
    const TGridSettings& grid = Mgr::GridSettings();
    const int top = grid.Sheet.EnableTopInfoBox ? TopBoxHeight : 0;
    const int tableHeight = std::max(0, h - top);
    const int numberBox = FOptions.NumberPane ? GetNumberBoxSize(tableHeight, grid) : 0;
    FTopBox->setGeometry(0, 0, w, top);
    FTopBox->setVisible(top > 0);
    FNrbox->setGeometry(0, top, numberBox, tableHeight);
    FNrbox->setVisible(numberBox > 0);
    FTable->setGeometry(numberBox, top, std::max(0, w - numberBox), tableHeight);
}

void TGridArea::CalculateNumberBox() {
    const int top = Mgr::GridSettings().Sheet.EnableTopInfoBox ? TopBoxHeight : 0;
    const int wanted =
        FOptions.NumberPane ? GetNumberBoxSize(Panel->height() - top, Mgr::GridSettings()) : 0;
    // A relayout happens only when the number box's width or visibility would change, so most
    // scrolls cost nothing here.
    if (wanted != FNrbox->width() || FNrbox->isVisible() != (wanted > 0)) {
        Relayout();
        FullRedraw(rmComplete);
    }
}

void TGridArea::AutoLineSize() {
    // Clamping to at least 1 keeps the division below from dividing by zero.
    const int height = std::max(1, FOptions.AutoLineSizeHeight);
    // Clamped to at least 10, then to the document's lines, then to at least 1. Example: a 300 px
    // panel with 20 px lines gives 15, but an 8-line document gives 8.
    int lines = Panel->height() / height;
    lines = std::max(lines, 10);
    lines = std::min(lines, Mgr::ArraySize().Y);
    lines = std::max(lines, 1);
    TSheetSettings& sheet = Mgr::GridSettings().Sheet;
    // Returning early on no change stops the FullRedraw and AutoLineSize pair from looping.
    if (lines == sheet.Lines) return;
    sheet.Lines = lines;
    Mgr::SetArrayLimits();
    AllDirty();
    // The new line count shows at the next redraw, which the change asks for.
    QTimer::singleShot(0, this, [this] {
        Relayout();
        FullRedraw(rmComplete);
    });
}

void TGridArea::resizeEvent(QResizeEvent*) {
    // The edited cell's place changes with the size, so the editor is hidden first.
    HideInPlaceEditor();
    if (FOptions.AutomaticLineSizing) AutoLineSize();
    Relayout();
}

void TGridArea::showEvent(QShowEvent*) {
    Relayout();
    // Nothing was painted while hidden: the first paint after showing repaints everything.
    OwnTableUpdate = false;
}

void TGridArea::changeEvent(QEvent* event) {
    // A new palette or style: the buffers are repainted in full.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        // An empty buffer makes EnsureBuffer allocate a new one, and that marks every cell for
        // repainting.
        FTableBuffer = QImage();
        update();
    }
    QWidget::changeEvent(event);
}

bool TGridArea::EnsureBuffer(QImage& buffer, QWidget* surface) {
    const qreal dpr = surface->devicePixelRatioF();
    // The size is in device pixels: 400x300 at a ratio of 1.5 gives 600x450.
    const QSize pixels = (QSizeF(surface->size()) * dpr).toSize();
    if (buffer.size() == pixels && buffer.devicePixelRatio() == dpr) return false;
    buffer = QImage(pixels, QImage::Format_RGB32);
    buffer.setDevicePixelRatio(dpr);
    // The new image is filled with the background so that unpainted parts show no stray pixels;
    // the true return tells the caller to paint everything.
    buffer.fill(ToQColor(Mgr::GridSettings().Colors.BackGround));
    return true;
}

bool TGridArea::SyncScrollRange() {
    const TSheetSettings& sheet = Mgr::GridSettings().Sheet;
    ViewState& v = Mgr::View();
    // The blocker keeps setRange and setValue from calling ScrollBarChange, which would start a
    // nested redraw.
    const QSignalBlocker block(FScrollBar);
    const int before = FScrollBar->value(); // the line the rows and the status band show
    // Example: 100 lines with 20 shown gives a range of 0..800. A document shorter than the view
    // gives 0.
    FScrollBar->setRange(0, std::max(0, (Mgr::ArraySize().Y - sheet.Lines) * 10));
    FScrollBar->setPageStep(std::max(1, sheet.Lines));
    // The engine or a command moved the first line (or the document shrank under it): the bar
    // follows it.
    if (v.CurrentMinLine != FScrollBar->value() / 10) FScrollBar->setValue(v.CurrentMinLine * 10);
    if (v.CurrentMinLine != FScrollBar->value() / 10) v.CurrentMinLine = FScrollBar->value() / 10;
    FScrollBar->setToolTip(QString::number(FScrollBar->value() / 10));
    // Compared by line, so a move within one line (412 to 417) counts as no change.
    if (FScrollBar->value() / 10 == before / 10) return false;
    // The rows show other lines now: all of them are painted again.
    AllDirty();
    FHost->SetLinePosition(LinePositionText());
    return true;
}

int TGridArea::ScrollPosition() const {
    return FScrollBar->value();
}

void TGridArea::SetScrollPosition(int position) {
    FScrollBar->setValue(position); // clamps to the range; ScrollBarChange follows a change
}

void TGridArea::ScrollBarChange(int position) {
    HideInPlaceEditor();
    Mgr::View().CurrentMinLine = position / 10;
    AllDirty();
    // While the animation runs, its steps come faster than frames: the table is repainted when
    // it is next shown, once per frame, and in full at the last step.
    if (Animator.Running() && isVisible()) {
        PendingTableRedraw = true;
        UpdateTable();
    } else {
        FullRedraw(rmTable);
    }
    CalculateNumberBox();
    FHost->SetLinePosition(LinePositionText());
}

void TGridArea::StartScroll(int steps, int stepSize) {
    Animator.Start(steps, stepSize);
    // The timer runs only while the animator has steps to give.
    if (Animator.Running()) ScrollTime.start();
}

void TGridArea::StartPageScroll(int direction) {
    if (Animator.StartPage(direction, Mgr::GridSettings().Sheet.Lines)) ScrollTime.start();
}

void TGridArea::ScrollTimeTimer() {
    HideInPlaceEditor();
    const int delta = Animator.Tick(FOptions.InstantScroll);
    SetScrollPosition(ScrollPosition() + delta);
    // At the last step the timer stops, a full table redraw replaces the deferred ones, and the
    // grid takes the focus back.
    if (!Animator.Running()) {
        ScrollTime.stop();
        FullRedraw(rmTable);
        setFocus();
    }
}

void TGridArea::FullRedraw(TRedrawMode mode) {
    // Calls made while a redraw runs return at once. A hidden area skips the redraw, and showEvent
    // makes the next paint a complete one.
    if (!isVisible() || InRedraw) return;
    {
        FlagScope busy(InRedraw);
        // Synced first, so the plan and the painting use the current first line.
        SyncScrollRange();
        const TRedrawPlan plan = RedrawPlanFor(mode);
        ViewState& v = Mgr::View();
        if (plan.MarkAll) AllDirty();
        // A stopped drawing is retried only when its notice allows it and the plan asks for it.
        if (v.DrawStopped && v.StopNotice.AllowRetry && plan.RetryStopped) v.DrawStopped = false;
        if (!v.DrawStopped) {
            if (plan.TopBoxFrame) RepaintTopBox(true, false);
            // The part of the scroll position between two lines, which the geometry uses as a row
            // offset.
            v.ScrollFraction = ScrollPositionOf(ScrollPosition()).Fraction;
            if (plan.Table) {
                try {
                    RepaintTableBuffer();
                } catch (const ESilentAbort&) {
                    // A runaway logic code stopped the drawing; the stop screen follows.
                }
            }
        }
        if (v.DrawStopped) {
            EnsureBuffer(FTableBuffer, FTable);
            QPainter p(&FTableBuffer);
            WriteMessage(p, FTable->size(), v.StopNotice.Color, v.StopNotice.Icon,
                         v.StopNotice.Line1, v.StopNotice.Line2);
            // The flag makes the first successful redraw afterwards repaint every cell over the
            // notice.
            FStopShown = true;
            // Inside the table's paint, PaintSurface draws the buffer right after this, so no
            // update is asked for.
            if (!InTablePaint) UpdateTable();
            return;
        }
        if (FStopShown) { // the notice is gone: every cell is painted again
            FStopShown = false;
            AllDirty();
            RepaintTableBuffer();
        }
        // The table is current now, so a deferred scroll redraw is no longer due.
        PendingTableRedraw = false;
        if (!InTablePaint) UpdateTable(); // the buffer copy and the hover overlay
        if (plan.NumberBar) RepaintNumberBar();
        if (plan.TopBoxTitles) RepaintTopBox(false, true);
    }
    // This runs outside the flag's scope, so the redraw that AutoLineSize queues is not refused by
    // InRedraw.
    if (FOptions.AutomaticLineSizing) AutoLineSize();
}

void TGridArea::ClearViewPart(int part) {
    if (part == 0 || part == 1) RepaintTopBox(true, false);
    if (part == 0 || part == 2) {
        EnsureBuffer(FTableBuffer, FTable);
        QPainter p(&FTableBuffer);
        ClearGrid(p, FTable->size(), Mgr::GridSettings(), PaintContext());
        UpdateTable();
    }
}

void TGridArea::UpdateTable() {
    // Marks the next paint as this area's own, so PaintSurface only copies the buffer.
    OwnTableUpdate = true;
    FTable->update();
}

void TGridArea::RepaintTableBuffer() {
    // A newly allocated buffer is blank, so every cell must be painted.
    if (EnsureBuffer(FTableBuffer, FTable)) AllDirty();
    const TGridSettings& grid = Mgr::GridSettings();
    const ViewState& v = Mgr::View();
    const QSize size = FTable->size();
    const int last = LastRowDrawn(grid.Sheet.Lines, v.CurrentMinLine, Mgr::ArraySize().Y);
    FLastRepainted = 0;
    // The marked cells of the rows up to the last drawn one are counted before painting, for
    // LastRepaintedCells.
    for (int i = 0; i < grid.Sheet.Colons; ++i)
        for (int j = 0; j <= last; ++j) FLastRepainted += v.IsDirty(i, j) ? 1 : 0;
    QPainter p(&FTableBuffer);
    // Below the document's last line nothing is drawn: keep it empty, not the lines once there.
    const TGridGeometry g(size.width(), size.height(), grid.Sheet.Colons, grid.Sheet.Lines,
                          v.ScrollFraction);
    // Only when the document ends before the view's last row; RowEdge gives the top of the first
    // row below it.
    if (!g.IsEmpty() && last < grid.Sheet.Lines) {
        const int top = g.RowEdge(last + 1);
        p.fillRect(QRect(0, top, size.width(), size.height() - top),
                   ToQColor(grid.Colors.BackGround));
    }
    // Marked cells are cleared first, then the grid lines are drawn, then the text.
    ClearGrid(p, size, grid, PaintContext());
    ReDrawGrid(p, size, grid);
    WriteToGrid(p, size, grid);
    // Cells that stay marked after painting keep the one-second timer going.
    const bool live = v.DirtyCells.Any();
    if (live && !LiveCells.isActive()) LiveCells.start();
}

void TGridArea::RepaintNumberBar() {
    if (!FNrbox->isVisible()) return;
    EnsureBuffer(FNumberBuffer, FNrbox);
    QPainter p(&FNumberBuffer);
    ClearPB(p, FNrbox->size(), Mgr::GridSettings());
    DrawNrList(p, FNrbox->size(), Mgr::GridSettings(), PaintContext());
    FNrbox->update();
}

void TGridArea::RepaintTopBox(bool frame, bool titles) {
    if (!FTopBox->isVisible()) return;
    // A new buffer forces both the frame and the titles, whatever the arguments say.
    const bool fresh = EnsureBuffer(FTopBoxBuffer, FTopBox);
    QPainter p(&FTopBoxBuffer);
    const TGridSettings& grid = Mgr::GridSettings();
    // The titles are placed after the number box's width.
    const int numberBox = FOptions.NumberPane ? FNrbox->width() : 0;
    if (frame || fresh) {
        ClearTopBox(p, FTopBox->size(), grid);
        TopBoxDrawer(p, FTopBox->size(), grid, numberBox);
    }
    if (titles || fresh) WriteToTopBox(p, FTopBox->size(), grid, numberBox, PaintContext());
    FTopBox->update();
}

void TGridArea::PaintSurface(TGridSurface* surface, QPainter& painter) {
    switch (surface->Role()) {
    case TSurfaceRole::Table: {
        const FlagScope painting(InTablePaint);
        // exchange reads and clears the flag in one step, so only the paint that follows
        // UpdateTable counts as own.
        const bool own = std::exchange(OwnTableUpdate, false);
        const qreal dpr = FTable->devicePixelRatioF();
        // The window system's requests (exposure, a covering widget gone) repaint everything.
        if (!own || FTableBuffer.size() != (QSizeF(FTable->size()) * dpr).toSize() ||
            FTableBuffer.devicePixelRatio() != dpr)
            FullRedraw(rmComplete);
        else if (PendingTableRedraw)
            FullRedraw(rmTable);
        // After a size or pixel ratio change the buffer no longer matches the table, so a complete
        // redraw comes first.
        painter.drawImage(0, 0, FTableBuffer);
        if (FStopShown) return;
        const TGridSettings& grid = Mgr::GridSettings();
        const ViewState& v = Mgr::View();
        // The hover underline and the drop indicator are drawn over the copy and never into the
        // buffer, so moving the pointer needs only UpdateTable.
        UnderLineGrid(painter, v.vpos, v.hpos, FTable->size(), grid, PaintContext());
        if (IndicatorRow >= 0) BigLineGrid(painter, FTable->size(), grid, IndicatorRow, !IndicatorSwitch);
        return;
    }
    case TSurfaceRole::NumberBar:
        // Only a size mismatch in device pixels repaints this buffer here; otherwise the stored
        // image is copied.
        if (FNumberBuffer.size() != (QSizeF(FNrbox->size()) * FNrbox->devicePixelRatioF()).toSize())
            RepaintNumberBar();
        painter.drawImage(0, 0, FNumberBuffer);
        return;
    case TSurfaceRole::TopBox:
        if (FTopBoxBuffer.size() != (QSizeF(FTopBox->size()) * FTopBox->devicePixelRatioF()).toSize())
            RepaintTopBox(true, true);
        painter.drawImage(0, 0, FTopBoxBuffer);
        return;
    }
}

QString TGridArea::PosMouseText() const {
    const ViewState& v = Mgr::View();
    return QStringLiteral("X:%1 Y:%2   %3 %4  ")
        .arg(v.hpos)
        .arg(v.vpos + v.CurrentMinLine)
        .arg(DIALOGS(0))
        .arg(ScrollPosition() / 10 + v.vpos);
}

QString TGridArea::LinePositionText() const {
    return QStringLiteral("  %1 %2  ").arg(DIALOGS(1)).arg(Mgr::View().CurrentMinLine);
}

void TGridArea::UpdatePosMouse() {
    FHost->SetPosMouse(PosMouseText());
}

void TGridArea::HideInPlaceEditor() {
    FEditing->HideInPlaceEditor();
}

} // namespace tabrino
