/*
 * Builds and runs a tool window that edits one grid cell at typed coordinates. Load fills the X
 * and Y lines, the value line and its font from the stored cell. EditBTClick checks the value and
 * both coordinates and writes the value through Mgr. Move and the arrow pad step the coordinates
 * one cell, clamped to the array, and reload. An event filter on the value line maps Escape, Enter
 * and Alt + arrows onto close, save and move, and a one-shot timer puts focus on the value after
 * showing.
 */
#include "view/editors/TCordEdit.h"

#include "engine/grid/ColorText.h"
#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"
#include "kit/controls/CButton.h"
#include "kit/controls/CCheckBox.h"
#include "render/grid/GridPainters.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace tabrino {

namespace {

// Every button of the dialog gets the same minimum height of 30 so the arrow pad and the Save and
// Cancel row line up.
CButton* MakeButton(QWidget* parent, const QString& text) {
    auto* b = new CButton(parent);
    b->SetText(text);
    b->setMinimumHeight(30);
    return b;
}

} // namespace

TCordEdit::TCordEdit(QWidget* parent) : QDialog(parent) {
    setWindowFlag(Qt::Tool);
    resize(598, 223);
    auto* grid = new QGridLayout(this);
    auto* ceditinf = new QLabel(this);
    ceditinf->setObjectName(QStringLiteral("Ceditinf"));
    grid->addWidget(ceditinf, 0, 0, 1, 4);
    auto* xy = new QHBoxLayout;
    xy->addWidget(new QLabel(QStringLiteral("X:"), this));
    FXtxt = new QLineEdit(QStringLiteral("0"), this);
    FXtxt->setObjectName(QStringLiteral("Xtxt"));
    xy->addWidget(FXtxt);
    xy->addWidget(new QLabel(QStringLiteral("Y:"), this));
    FYtxt = new QLineEdit(QStringLiteral("0"), this);
    FYtxt->setObjectName(QStringLiteral("Ytxt"));
    xy->addWidget(FYtxt);
    grid->addLayout(xy, 1, 0, 1, 4);
    auto* valuetxt = new QLabel(this);
    valuetxt->setObjectName(QStringLiteral("Valuetxt"));
    grid->addWidget(valuetxt, 2, 0, 1, 4);
    FText = new QLineEdit(this);
    FText->setObjectName(QStringLiteral("textcontain"));
    FText->installEventFilter(this);
    grid->addWidget(FText, 3, 0, 1, 4);
    FSave = MakeButton(this, QString());
    FSave->setObjectName(QStringLiteral("SaveEdit"));
    FCancel = MakeButton(this, QString());
    FCancel->setObjectName(QStringLiteral("CancelEdit"));
    grid->addWidget(FSave, 4, 0);
    grid->addWidget(FCancel, 4, 1);
    FClose = new CCheckBox(this);
    FClose->setObjectName(QStringLiteral("OptCLSEdit"));
    FClose->SetChecked(true);
    grid->addWidget(FClose, 5, 0, 1, 2);

    auto* nav = new QGridLayout;
    auto* navTxt = new QLabel(this);
    navTxt->setObjectName(QStringLiteral("NavTxt"));
    nav->addWidget(navTxt, 0, 0, 1, 3, Qt::AlignHCenter);
    // The arrays are indexed by tag - 1, so their order follows the enum: down, left, up, right.
    const QString arrows[4] = {QStringLiteral("↓"), QStringLiteral("←"), QStringLiteral("↑"),
                               QStringLiteral("→")};
    // With the label on pad row 0, up sits alone on row 1 above down, and left and right flank
    // down on row 2.
    const QPoint cells[4] = {{1, 2}, {0, 2}, {1, 1}, {2, 2}}; // column, row in the pad
    for (int tag = 1; tag <= 4; ++tag) {
        FArrows[tag - 1] = MakeButton(this, arrows[tag - 1]);
        FArrows[tag - 1]->setFixedSize(36, 30);
        nav->addWidget(FArrows[tag - 1], cells[tag - 1].y(), cells[tag - 1].x());
        // The tag is captured by value, so each button keeps its own direction after the loop
        // ends.
        connect(FArrows[tag - 1], &QAbstractButton::clicked, this, [this, tag] { Move(tag); });
    }
    grid->addLayout(nav, 4, 2, 2, 2);
    // Each widget gets a numbered entry in the "CordEdit" text table with its default text; Apply
    // writes the current language's texts, and changeEvent calls it again on a language change.
    Texts.Add(this, 0, "Cordinate Editor", TextTable::WindowTitle)
        .Add(ceditinf, 1, "You are editing at the coordinates:")
        .Add(valuetxt, 2, "... with the following value")
        .Add(FClose, 3, "Close After Save")
        .Add(navTxt, 4, "Navigate (Alt + Arrow)")
        .Add(FSave, 5, "Save")
        .Add(FCancel, 6, "Nevermind");
    Texts.Apply();

    // ESilentAbort raised inside the save ends it quietly; catching it here keeps the exception
    // from leaving the Qt slot.
    connect(FSave, &QAbstractButton::clicked, this, [this] {
        try {
            EditBTClick();
        } catch (const ESilentAbort&) {
        }
    });
    connect(FCancel, &QAbstractButton::clicked, this, [this] { CancelEditClick(); });
    // A one-millisecond single shot runs from the event loop after the current work, then focuses
    // the value and selects all of it so typing replaces it.
    FOCSset.setSingleShot(true);
    FOCSset.setInterval(1);
    connect(&FOCSset, &QTimer::timeout, this, [this] {
        FText->setFocus();
        FText->selectAll();
    });
}

void TCordEdit::Load(int x, int y) {
    FXtxt->setText(QString::number(x));
    FYtxt->setText(QString::number(y));
    // Mgr takes the line first and the column second, so y comes before x here and in the style
    // lookup.
    FText->setText(Mgr::GetCell(y, x, true));
    const TCellStyling& style = Mgr::Doc().Cells.Style(y, x);
    // The cell's own font is used only when its style turns it on; otherwise the grid's font.
    // DejaVu Sans is listed second as the fallback family.
    const QString font = style.enb_fontnm ? style.customfontnm : Mgr::GridSettings().Font.FontName;
    QFont f = FText->font();
    f.setFamilies({font, QStringLiteral("DejaVu Sans")});
    FText->setFont(f);
}

void TCordEdit::EditBTClick() {
    const QString value = FText->text();
    Mgr::CheckValidString(value);
    // An empty coordinate gets its own warning before any parsing is tried.
    if (FXtxt->text().isEmpty() || FYtxt->text().isEmpty()) {
        Mgr::cbdialog(QStringLiteral("Attention!"), DIALOGS(108), mtWarning, Buttons(mbOK));
        return;
    }
    const auto x = ReadInteger(FXtxt->text());
    const auto y = ReadInteger(FYtxt->text());
    if (!x || !y) { // coordinates that are no numbers write nothing
        Mgr::cbdialog(QStringLiteral("Invalid Value"),
                      QStringLiteral("The value you entered is invalid!"), mtWarning,
                      Buttons(mbOK));
        return;
    }
    // The value goes to the coordinates typed, which need not be the cell first loaded.
    Mgr::EditDB(*y, *x, value);
    Mgr::Doc().SnapshotRequested = true;
    // Closing depends on the "Close After Save" box, which starts checked; the later steps run
    // either way.
    if (FClose->Checked()) close();
    Mgr::View().DialogJustClosed = true;
    Mgr::Doc().MarkChanged();
    // Stopping the timer keeps a pending focus call from firing after the save.
    FOCSset.stop();
    if (Redraw) Redraw(rmTable);
}

void TCordEdit::Move(int tag) {
    FText->setFocus();
    const auto x0 = ReadInteger(FXtxt->text());
    const auto y0 = ReadInteger(FYtxt->text());
    // If either coordinate line is not a number, the move does nothing.
    if (!x0 || !y0) return;
    int x = *x0, y = *y0;
    const TPoint size = Mgr::ArraySize();
    // Each step is clamped to the array: at x 0 a left move keeps x 0, and at the last line a down
    // move keeps y.
    switch (tag) {
    case MoveDown: if (y < size.Y - 1) ++y; break;
    case MoveUp: if (y > 0) --y; break;
    case MoveLeft: if (x > 0) --x; break;
    case MoveRight: if (x < size.X - 1) ++x; break;
    default: return;
    }
    // The cell is reloaded only when Mgr reports the new position inside the grid, so typed
    // coordinates outside it are never loaded.
    if (Mgr::InBounds(x, y)) Load(x, y);
}

void TCordEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Texts.Apply();
    QDialog::changeEvent(event);
}

bool TCordEdit::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the value line are taken; returning true keeps the handled keys from
    // reaching the line edit.
    if (watched == FText && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            try {
                EditBTClick();
            } catch (const ESilentAbort&) {
            }
            return true;
        }
        if (key->modifiers() & Qt::AltModifier) {
            // A non-arrow key with Alt maps to 0, which falls through to the base filter.
            const int tag = key->key() == Qt::Key_Down    ? MoveDown
                            : key->key() == Qt::Key_Left  ? MoveLeft
                            : key->key() == Qt::Key_Up    ? MoveUp
                            : key->key() == Qt::Key_Right ? MoveRight
                                                          : 0;
            if (tag) {
                Move(tag);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tabrino
