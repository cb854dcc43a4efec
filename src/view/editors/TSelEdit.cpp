/*
 * Builds a tool window that writes one value into a whole column, a whole line or a rectangle of
 * cells. Three group boxes hold a radio button each and the number fields for their mode; one
 * button group makes the radios exclusive, and a click on a box selects its mode. BtWriteClick
 * reads the chosen mode's numbers, writes through Mgr, asks for a snapshot, marks the document
 * changed and calls Redraw.
 */
#include "view/editors/TSelEdit.h"

#include "engine/grid/ColorText.h"
#include "engine/grid/Mgr.h"
#include "kit/controls/CButton.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

namespace tabrino {

namespace {

// The hint serves both as the grey placeholder text and as the tooltip.
QLineEdit* NumberEdit(QWidget* parent, const char* name, const QString& hint) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setPlaceholderText(hint);
    e->setToolTip(hint);
    return e;
}

// A number typed into one of the editor's fields when it lies in min..max.
std::optional<int> NumberIn(const QLineEdit* edit, int min, int max) {
    const auto n = ReadInteger(edit->text());
    // With min 0 and max 9, "12" and "abc" both give no value, and "9" gives 9.
    if (!n || *n < min || *n > max) return std::nullopt;
    return *n;
}

} // namespace

QGroupBox* TSelEdit::Group(QRadioButton*& radio) {
    auto* box = new QGroupBox(this);
    // The filter on the box lets a mouse press delivered to the box choose its mode.
    box->installEventFilter(this);
    // The radio is made a child of the box; the caller places it in the box's layout.
    radio = new QRadioButton(box);
    return box;
}

TSelEdit::TSelEdit(QWidget* parent) : QDialog(parent) {
    setWindowFlag(Qt::Tool);
    auto* layout = new QVBoxLayout(this);
    auto* modes = new QHBoxLayout;
    // FGroups and FSel share the index, which also equals the TMode value of that box.
    for (int i = 0; i < 3; ++i) {
        FGroups[i] = Group(FSel[i]);
        modes->addWidget(FGroups[i]);
    }
    // The buttons sit in different boxes: one group makes them exclusive.
    auto* group = new QButtonGroup(this);
    for (QRadioButton* radio : FSel) group->addButton(radio);
    FSel[0]->setObjectName(QStringLiteral("Sel1"));
    FSel[1]->setObjectName(QStringLiteral("Sel2"));
    FSel[2]->setObjectName(QStringLiteral("Sel3"));

    auto* col = new QVBoxLayout(FGroups[0]);
    col->addWidget(FSel[0]);
    FEdit1 = NumberEdit(FGroups[0], "Edit1", QStringLiteral("Column No."));
    col->addWidget(FEdit1);
    auto* row = new QVBoxLayout(FGroups[1]);
    row->addWidget(FSel[1]);
    FEdit2 = NumberEdit(FGroups[1], "Edit2", QStringLiteral("Row No."));
    row->addWidget(FEdit2);
    auto* rect = new QGridLayout(FGroups[2]);
    rect->addWidget(FSel[2], 0, 0, 1, 2);
    auto* rectFrom = new QLabel(FGroups[2]);
    rectFrom->setObjectName(QStringLiteral("RectFR"));
    rect->addWidget(rectFrom, 1, 0, 1, 2);
    FFx = NumberEdit(FGroups[2], "fx", QStringLiteral("X"));
    FFy = NumberEdit(FGroups[2], "fY", QStringLiteral("Y"));
    rect->addWidget(FFx, 2, 0);
    rect->addWidget(FFy, 2, 1);
    auto* rectTo = new QLabel(FGroups[2]);
    rectTo->setObjectName(QStringLiteral("RectTO"));
    rect->addWidget(rectTo, 3, 0, 1, 2);
    FTx = NumberEdit(FGroups[2], "tX", QStringLiteral("X"));
    FTy = NumberEdit(FGroups[2], "tY", QStringLiteral("Y"));
    rect->addWidget(FTx, 4, 0);
    rect->addWidget(FTy, 4, 1);
    layout->addLayout(modes);

    FWriteBox = NumberEdit(this, "WriteBox", QString());
    layout->addWidget(FWriteBox);
    auto* buttons = new QHBoxLayout;
    FWrite = new CButton(this);
    FWrite->setObjectName(QStringLiteral("BtWrite"));
    FWrite->setMinimumHeight(30);
    FCancel = new CButton(this);
    FCancel->setObjectName(QStringLiteral("BtCancel"));
    FCancel->setMinimumHeight(30);
    buttons->addStretch();
    buttons->addWidget(FWrite);
    buttons->addWidget(FCancel);
    layout->addLayout(buttons);
    connect(FWrite, &QAbstractButton::clicked, this, [this] {
        try {
            BtWriteClick();
        } catch (const ESilentAbort&) {
        }
    });
    connect(FCancel, &QAbstractButton::clicked, this, [this] { BtCancelClick(); });
    // Column mode is the starting mode.
    SetMode(ModeColumn);
    FGroups[0]->setObjectName(QStringLiteral("ModeCol"));
    FGroups[1]->setObjectName(QStringLiteral("ModeRow"));
    FGroups[2]->setObjectName(QStringLiteral("ModeRect"));
    Texts.Add(this, 0, "Selected Edit", TextTable::WindowTitle)
        .Add(FGroups[0], 1, "Column")
        .Add(FGroups[1], 2, "Row")
        .Add(FGroups[2], 3, "Rect")
        .Add(FSel[0], 4, "Select")
        .Add(FSel[1], 4, "Select")
        .Add(FSel[2], 4, "Select")
        .Add(rectFrom, 5, "From X, Y")
        .Add(rectTo, 6, "To X, Y")
        // The value line shows its hint as the grey text and as the pop-up hint.
        .Add(7, "Written Value",
             [this](const QString& text) {
                 FWriteBox->setPlaceholderText(text);
                 FWriteBox->setToolTip(text);
             })
        .Add(FCancel, 8, "Cancel")
        .Add(FWrite, 9, "Write");
    Texts.Apply();
}

void TSelEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Texts.Apply();
    QDialog::changeEvent(event);
}

TSelEdit::TMode TSelEdit::Mode() const {
    // With no radio checked the result falls back to column mode.
    if (FSel[1]->isChecked()) return ModeRow;
    if (FSel[2]->isChecked()) return ModeRect;
    return ModeColumn;
}

void TSelEdit::SetMode(TMode mode) {
    // This relies on the enum values 0, 1 and 2 matching the FSel indexes.
    FSel[mode]->setChecked(true);
}

void TSelEdit::PresetRect(int fromX, int fromY, int toX, int toY) {
    SetMode(ModeRect);
    FFx->setText(QString::number(fromX));
    FFy->setText(QString::number(fromY));
    FTx->setText(QString::number(toX));
    FTy->setText(QString::number(toY));
}

bool TSelEdit::eventFilter(QObject* watched, QEvent* event) {
    // A click anywhere on a group chooses its mode.
    if (event->type() == QEvent::MouseButtonPress)
        for (int i = 0; i < 3; ++i)
            if (watched == FGroups[i]) SetMode(TMode(i));
    return QDialog::eventFilter(watched, event);
}

void TSelEdit::BtWriteClick() {
    const QString value = FWriteBox->text();
    // Refusing the value can end the click through ESilentAbort, which the button's slot catches,
    // so no cell changes.
    Mgr::CheckValidString(value);
    const TPoint size = Mgr::ArraySize();
    // The warning is shared by all three modes; "return invalid()" both shows it and leaves before
    // anything is written.
    const auto invalid = [] {
        Mgr::cbdialog(QStringLiteral("Invalid Value"),
                      QStringLiteral("The value you entered is invalid!"), mtWarning,
                      Buttons(mbOK));
    };
    switch (Mode()) {
    case ModeColumn: {
        const auto x = NumberIn(FEdit1, 0, size.X - 1);
        if (!x) return invalid();
        // For a 5 x 3 array and column 2, this writes (y 0, x 2), (y 1, x 2) and (y 2, x 2).
        for (int y = 0; y < size.Y; ++y) Mgr::EditDB(y, *x, value);
        break;
    }
    case ModeRow: {
        const auto y = NumberIn(FEdit2, 0, size.Y - 1);
        if (!y) return invalid();
        // The row is the first argument to EditDB, so every column of line y is written.
        for (int x = 0; x < size.X; ++x) Mgr::EditDB(*y, x, value);
        break;
    }
    case ModeRect: {
        const auto fx = ReadInteger(FFx->text()), fy = ReadInteger(FFy->text());
        const auto tx = ReadInteger(FTx->text()), ty = ReadInteger(FTy->text());
        // The rectangle's corners are only checked to be numbers here; range handling is left to
        // Mgr::DelZone.
        if (!fx || !fy || !tx || !ty) return invalid();
        Mgr::DelZone({*fx, *fy}, {*tx, *ty}, value, true);
        break;
    }
    }
    // These steps are reached only after a mode has written its cells.
    Mgr::Doc().SnapshotRequested = true;
    Mgr::Doc().MarkChanged();
    if (Redraw) Redraw(rmTable);
}

} // namespace tabrino
