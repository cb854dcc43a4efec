/*
 * Drives the grid area's editors against the engine's document. Opening a cell goes through
 * OpenEditDialog, which picks the coordinate editor or the in-place editor; the in-place editor's
 * confirm and navigate callbacks write its text back with Mgr::EditDB and move it to a
 * neighbouring cell. The coordinate editor, selection editor, delete confirmation and Logic menus
 * are made on first use and kept. Each write made here is followed by ChangesMade, a table redraw
 * and an update of the host's actions. The in-place callbacks and the Logic menu entries run under
 * Guarded, so a refused text ends them quietly.
 */
#include "view/editors/CellEditing.h"

#include "engine/grid/Mgr.h"
#include "engine/grid/ColorText.h"
#include "engine/seams/MessageTables.h"
#include "kit/controls/CCheckBox.h"
#include "kit/dialogs/FormPlacement.h"
#include "kit/drawing/KitColors.h"
#include "view/editors/EquationWriter.h"
#include "view/editors/TCordEdit.h"
#include "view/editors/TDelLine.h"
#include "view/editors/TIEdit.h"
#include "view/editors/TSelEdit.h"
#include "view/grid/GridArea.h"
#include "render/grid/GridGeometry.h"
#include "view/grid/GridMarks.h"
#include "render/grid/GridPainters.h"
#include "view/grid/GridSurface.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace tabrino {

namespace {

// Runs a user action; a refused text (ESilentAbort) ends it quietly.
template <typename F> void Guarded(F&& f) {
    // Only ESilentAbort is caught; any other exception passes on to the caller.
    try {
        f();
    } catch (const ESilentAbort&) {
    }
}

} // namespace

TCellEditing::TCellEditing(TGridArea& area) : Area(area) {
    FIEdit = new TIEdit(Area.GridPanel());
    // A text refused on confirm or on an arrow move leaves the editor open on its cell; cancel
    // only hides it and stores nothing.
    FIEdit->OnConfirm = [this] { Guarded([this] { EntrClick(); }); };
    FIEdit->OnCancel = [this] { HideInPlaceEditor(); };
    FIEdit->OnNavigate = [this](int dx, int dy) { Guarded([&] { Navigate(dx, dy); }); };
}

TCellEditing::~TCellEditing() = default;

QWidget* TCellEditing::CentreOver() const {
    QWidget* main = Area.Host().MainWindow();
    return main ? main : Area.window();
}

bool TCellEditing::InPlaceEditorShown() const {
    return FIEdit->isVisible();
}

void TCellEditing::HideInPlaceEditor() {
    if (!FIEdit->isVisible()) return;
    // Focus goes back to the grid only when the editor held it, so hiding it never takes focus
    // from another window.
    const bool hadFocus = FIEdit->isAncestorOf(QApplication::focusWidget());
    FIEdit->hide();
    if (hadFocus) Area.setFocus();
}

void TCellEditing::OpenEditDialog(TPoint APoint) {
    if (!Mgr::InBounds(APoint.X, APoint.Y)) return;
    // Editor Method 1 picks the coordinate editor; every other value picks the in-place editor.
    if (Area.Options().EditorMethod == 1) OpenCoordinateEditor(APoint);
    else OpenInPlace(APoint);
    Area.FullRedraw(rmTable);
}

void TCellEditing::InitClick() {
    const ViewState& v = Mgr::View();
    // vpos is a row on screen; a row outside the sheet's shown lines opens nothing.
    if (v.vpos < 0 || v.vpos > Mgr::GridSettings().Sheet.Lines - 1) return;
    ClearSelections();
    // With a scroll position of 250 and vpos 3 the line opened is 250 / 10 + 3 = 28, in column
    // hpos.
    OpenEditDialog({v.hpos, Area.ScrollPosition() / 10 + v.vpos});
}

void TCellEditing::Ac_EditCoordExecute() {
    OpenEditDialog({0, Mgr::View().CurrentMinLine});
}

void TCellEditing::OpenCoordinateEditor(TPoint cell) {
    if (!FCordEdit) {
        auto* editor = new TCordEdit(Area.window());
        // A store in this window asks for an undo snapshot; the host takes it on its next
        // tick, which is due now rather than at the next key or click in the main window.
        editor->Redraw = [this](TRedrawMode mode) {
            Area.FullRedraw(mode);
            Area.Host().UpdateActions();
        };
        FCordEdit = editor;
    }
    // Load runs on every call, so an open editor switches to the new cell; it is centred only when
    // it was hidden, so a window the user moved stays where it is.
    FCordEdit->Load(cell.X, cell.Y);
    if (!FCordEdit->isVisible()) CentreFormOver(FCordEdit, CentreOver(), true);
    FCordEdit->raise();
    FCordEdit->activateWindow();
    FCordEdit->StartFocusTimer();
}

void TCellEditing::OpenInPlace(TPoint cell) {
    const TSheetSettings& sheet = Mgr::GridSettings().Sheet;
    if (cell.X >= sheet.Colons) return; // a column that is not on screen
    EditCell = cell;
    ViewState& v = Mgr::View();
    // A negative target leaves the view as it is; otherwise the view scrolls first, and the row
    // below is read from the CurrentMinLine that scroll leaves.
    const int target = ScrollTargetFor(cell.Y, v.CurrentMinLine, sheet.Lines, Mgr::ArraySize().Y);
    if (target >= 0) Area.ScrollToLine(target);
    const int row = cell.Y - v.CurrentMinLine;

    const QSize table = Area.TableSize();
    const TGridGeometry g(table.width(), table.height(), sheet.Colons, sheet.Lines,
                          v.ScrollFraction);
    const int h = static_cast<int>(g.RowHeight());
    // The editor is one pixel wider than the column plus its button, and starts one pixel left of
    // and above the cell's edge, so it covers the cell's grid lines.
    int w = static_cast<int>(g.ColumnWidth()) + 1 + TIEdit::ButtonWidth;
    const QPoint origin = Area.Table()->pos();
    int x = origin.x() + g.ColumnEdge(cell.X) - 1;
    const int y = origin.y() + g.RowEdge(row) - 1;
    const bool lastColumn = cell.X + 1 == sheet.Colons;
    if (lastColumn) x -= TIEdit::ButtonWidth; // stays over the table
    FIEdit->setGeometry(x, y, w, h);
    FIEdit->Arrange(lastColumn);

    const TCellStyling& style = Mgr::Doc().Cells.Style(cell.Y, cell.X);
    QLineEdit* edit = FIEdit->WriteED();
    edit->setText(Mgr::GetCell(cell.Y, cell.X, true));
    QFont font = edit->font();
    // The cell's own font name when its style enables one, else the grid's font, with DejaVu Sans
    // as a fallback family.
    font.setFamilies({style.enb_fontnm ? style.customfontnm : Mgr::GridSettings().Font.FontName,
                      QStringLiteral("DejaVu Sans")});
    font.setBold(style.enb_fontbold);
    font.setItalic(style.enb_fontitalic);
    font.setUnderline(style.enb_fontuline);
    font.setStrikeOut(style.enb_fontustrike);
    edit->setFont(font);
    UpdateInPlaceFontSize();
    Qt::Alignment align = Qt::AlignLeft;
    // Alignment codes 2 and 3 give centre and right; any other code, or a style without alignment,
    // gives left.
    if (style.enb_fontalign && style.customfontalign == 2) align = Qt::AlignHCenter;
    else if (style.enb_fontalign && style.customfontalign == 3) align = Qt::AlignRight;
    edit->setAlignment(align | Qt::AlignVCenter);
    QPalette palette = edit->palette();
    // Background and text colours come from the engine's cell colour and font colour for this
    // cell.
    palette.setColor(QPalette::Base, ToQColor(Mgr::GetCellColor(cell.Y, cell.X)));
    palette.setColor(QPalette::Text, ToQColor(Mgr::GetCellFontColor(cell.Y, cell.X)));
    edit->setPalette(palette);

    FIEdit->show();
    FIEdit->raise();
    edit->setFocus();
    // All text is selected, so typing replaces the cell's content.
    edit->selectAll();
}

void TCellEditing::UpdateInPlaceFontSize() {
    const TSheetSettings& sheet = Mgr::GridSettings().Sheet;
    // Guards the division below when the sheet shows no lines.
    if (sheet.Lines <= 0) return;
    // For example, a table 630 pixels high with 30 lines gives 21 pixels per row and a size of 10.
    const int points = static_cast<int>(Area.TableSize().height() / double(sheet.Lines) / 2.1);
    QLineEdit* edit = FIEdit->WriteED();
    QFont font = edit->font();
    font.setPixelSize(GridFont(QString(), points).pixelSize());
    edit->setFont(font);
}

bool TCellEditing::StoreInPlace(bool hide) {
    const QString text = FIEdit->WriteED()->text();
    Mgr::CheckValidString(text); // refused: the editor stays open
    Mgr::View().DialogJustClosed = true;
    // Hiding comes before the write; with hide false the editor stays open for Navigate to move
    // it.
    if (hide) HideInPlaceEditor();
    Mgr::EditDB(EditCell.Y, EditCell.X, text);
    Mgr::ChangesMade();
    Area.FullRedraw(rmTable);
    Area.Host().UpdateActions();
    return true;
}

void TCellEditing::EntrClick() {
    StoreInPlace(true);
}

void TCellEditing::Navigate(int dx, int dy) {
    // With SaveValueOnTextNavigation off the typed text is dropped, because OpenEditDialog reloads
    // the editor from the next cell.
    if (Area.Options().SaveValueOnTextNavigation) StoreInPlace(false);
    ViewState& v = Mgr::View();
    const TSheetSettings& sheet = Mgr::GridSettings().Sheet;
    const TPoint next{EditCell.X + dx, EditCell.Y + dy};
    const int row = next.Y - v.CurrentMinLine;
    // The move must stay inside the array, the shown columns and the shown rows; a move past a
    // screen edge does not scroll.
    if (!Mgr::InBounds(next.X, next.Y) || next.X >= sheet.Colons || row < 0 ||
        row > sheet.Lines - 1)
        return; // the editor stays on its cell
    v.hpos = next.X;
    v.vpos = row;
    OpenEditDialog(next);
}

void TCellEditing::Edit1Click() {
    if (HasSelection()) {
        const ViewState& v = Mgr::View();
        TSelEdit& editor = SelectionEditorMade();
        // The raw anchor and end are passed, not the normalised rectangle.
        editor.PresetRect(v.SelectionAnchor.X, v.SelectionAnchor.Y, v.SelectionEnd.X,
                          v.SelectionEnd.Y);
        CentreFormOver(&editor, CentreOver(), true);
        editor.raise();
        return;
    }
    ClearSelections();
    OpenEditDialog({Area.ContextColumn, Area.ContextLine});
}

TSelEdit& TCellEditing::SelectionEditorMade() {
    if (!FSelEdit) {
        auto* editor = new TSelEdit(Area.window());
        // A store in this window asks for an undo snapshot; the host takes it on its next
        // tick, which is due now rather than at the next key or click in the main window.
        editor->Redraw = [this](TRedrawMode mode) {
            Area.FullRedraw(mode);
            Area.Host().UpdateActions();
        };
        FSelEdit = editor;
    }
    return *FSelEdit;
}

void TCellEditing::Ac_InstantDataSetExecute() {
    TSelEdit& editor = SelectionEditorMade();
    CentreFormOver(&editor, CentreOver(), true);
    editor.raise();
    editor.activateWindow();
}

TDelLine* TCellEditing::DeleteConfirmation() {
    if (!FDelLine) FDelLine = new TDelLine(Area.window());
    return FDelLine;
}

void TCellEditing::DeleteLineBlock(bool ctrlHeld) {
    // The Ctrl state is also read from the keyboard at call time, so a caller passing false still
    // gets line mode while Ctrl is held.
    ctrlHeld = ctrlHeld || (QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
    if (HasSelection() && !ctrlHeld) DeleteDialog(false, -1, false);
    else DeleteDialog(true, Area.ContextLine, false);
}

void TCellEditing::DeleteDialog(bool linemode, int line, bool forcedelete) {
    // DeleteZoneMode and LineToDelete keep the choice for the deletion that follows the dialog.
    DeleteZoneMode = !linemode;
    TDelLine& confirm = *DeleteConfirmation();
    CentreFormOver(&confirm, CentreOver(), false);
    // With the dialog's stop-asking box checked, deletions run without a question, as with
    // forcedelete.
    const bool stopAsking = confirm.StopAsk()->Checked();
    ViewState& v = Mgr::View();
    if (linemode) {
        // A line outside the array ends the call before anything is asked or deleted.
        if (line < 0 || line >= Mgr::ArraySize().Y) return;
        LineToDelete = line;
        if (!forcedelete && !stopAsking) {
            confirm.StopAsk()->SetText(DIALOGS(100));
            confirm.SetButtonTexts(OBJECTDATA(0), OBJECTDATA(20));
            confirm.Title()->setText(DIALOGS(20));
            confirm.setWindowTitle(DIALOGS(20));
            confirm.About_Delete()->setText(DIALOGS(21) + Mgr::GetCell(line, 0, true) +
                                            OBJECTDATA(3));
            if (confirm.exec() != 1) {
                v.DialogJustClosed = true;
                return;
            }
        }
    } else {
        if (!HasSelection()) return;
        if (!forcedelete && !stopAsking) {
            confirm.Title()->setText(DIALOGS(22));
            confirm.setWindowTitle(DIALOGS(22));
            confirm.About_Delete()->setText(
                DIALOGS(23) +
                QStringLiteral("(X:%1 Y:%2) ").arg(v.SelectionAnchor.X).arg(v.SelectionAnchor.Y) +
                OBJECTDATA(4) +
                QStringLiteral(" (X:%1 Y:%2).").arg(v.SelectionEnd.X).arg(v.SelectionEnd.Y));
            if (confirm.exec() != 1) {
                v.DialogJustClosed = true;
                return;
            }
        }
    }
    confirm.hide();
    if (DeleteZoneMode) Mgr::DelZone(v.SelectionAnchor, v.SelectionEnd, QString(), false);
    else Mgr::DelLine(LineToDelete);
    AllDirty();
    Area.FullRedraw(rmTable);
    Mgr::ChangesMade();
    v.DialogJustClosed = true;
    if (Area.isVisible()) Area.setFocus();
    Area.Host().UpdateActions();
}

void TCellEditing::Ac_DelLineExecute() {
    QString value;
    if (!Mgr::cbinputquery(DIALOGS(33), DIALOGS(32), value, true) || value.isEmpty()) return;
    ViewState& v = Mgr::View();
    v.DialogJustClosed = true;
    // ReadInteger gives an empty value for text that is not a number.
    const auto n = ReadInteger(value);
    if (!n) {
        Mgr::cbdialog(OBJECTDATA(7), DIALOGS(15), ctInformation, Buttons(mbOK));
        v.DialogJustClosed = true;
        return;
    }
    // Only lines below the array's size minus the shown line count are accepted: with 1000 lines
    // and 30 shown, 0 to 969; others are ignored without a message.
    if (*n >= 0 && *n < Mgr::ArraySize().Y - Mgr::GridSettings().Sheet.Lines)
        DeleteDialog(true, *n, false);
}

void TCellEditing::EcuationWrite(int tag) {
    // Needs both a selection and a context cell inside the array; the equation text is built from
    // the normalised selection.
    if (!HasSelection() || !Mgr::InBounds(Area.ContextColumn, Area.ContextLine)) return;
    Mgr::EditDB(Area.ContextLine, Area.ContextColumn, EquationText(GetSelRect(), tag));
    Mgr::ChangesMade();
    Mgr::MarkCellDirty(Area.ContextLine, Area.ContextColumn);
    Area.FullRedraw(rmTable);
    Area.Host().UpdateActions();
}

void TCellEditing::LogicKeySelect(int tag) {
    const QString text = LogicTemplateText(tag);
    if (text.isEmpty()) return;
    const ViewState& v = Mgr::View();
    int x = 0, y = 0;
    // With a selection the target is its anchor, used with no question. Without one the dialog
    // opens preset to the current cell when vpos and hpos are both above 0, else to (0, 0).
    if (HasSelection()) {
        x = v.SelectionAnchor.X;
        y = v.SelectionAnchor.Y;
    } else {
        if (v.vpos > 0 && v.hpos > 0) {
            x = v.hpos;
            y = v.CurrentMinLine + v.vpos;
        }
        if (!Mgr::cbinputcoordinate(DIALOGS(146), DIALOGS(147), x, y, true)) return;
    }
    if (!Mgr::InBounds(x, y)) return;
    // The template is appended after "=" to the cell's existing text rather than replacing it.
    Mgr::EditDB(y, x, Mgr::GetCell(y, x, true) + QStringLiteral("=") + text);
    Mgr::ChangesMade();
    OpenEditDialog({x, y});
    Area.Host().UpdateActions();
}

QMenu* TCellEditing::LogicMenu(int group) {
    static const char* const groups[4] = {"Text", "Equations", "Time Format", "Settings"};
    if (group < 0 || group > 3) return nullptr;
    // Groups outside 0 to 3 give no menu. Each menu is built once, on first request, from the
    // templates whose Menu name matches the group, kept for later calls, and made a child of the
    // grid area.
    if (!FLogicMenus[group]) {
        auto* menu = new QMenu(&Area);
        for (const TLogicTemplate& t : LogicTemplates()) {
            if (qstrcmp(t.Menu, groups[group]) != 0) continue;
            QAction* a = menu->addAction(QString::fromLatin1(t.Entry));
            const int tag = t.Tag;
            QObject::connect(a, &QAction::triggered, menu,
                             [this, tag] { Guarded([&] { LogicKeySelect(tag); }); });
        }
        FLogicMenus[group] = menu;
    }
    return FLogicMenus[group];
}

} // namespace tabrino
