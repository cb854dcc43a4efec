/*
 * Builds the modal access window. The controls are seeded from the AccessEditor member, which also
 * does the work. Each control's text is registered with a TextTable by its position and English,
 * and the table is applied at once and again on every language change. Change password hands off
 * to the editor and shows the pending note while a new password waits. Done passes the checkbox
 * state and the digits field to the editor and closes only when it reports Applied. Discard
 * rejects without touching the editor.
 */
#include "services/access/TAccess.h"

#include "kit/drawing/TitleFont.h"
#include "kit/dialogs/FormPlacement.h"
#include "kit/controls/CButton.h"
#include "kit/controls/CCheckBox.h"
#include "services/access/AccessTexts.h"
#include "services/startup/DecorateForm.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <utility>

namespace tabrino {

namespace {

// Word wrap lets the long notes, such as the old protection warning, fit the group's width. Plain
// text keeps a translated text from being read as rich text.
QLabel* Note(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TAccess::TAccess(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TAccess"));
    setModal(true);

    Title = new QLabel(this);
    // The title is drawn at 1.6 times the normal size.
    SetTitleFont(Title, 1.6, false);
    Subtitle = new QLabel(this);

    EncrHold = new QGroupBox(this);
    SubCat_1 = SubHeading(EncrHold);
    enbencrypt = new CCheckBox(EncrHold);
    PassManage = SubHeading(EncrHold);
    BtChangePas = new CButton(EncrHold);
    PendingLabel = Note(EncrHold);
    SubCat_2 = SubHeading(EncrHold);
    ShaEncr = new QLabel(EncrHold);
    SHED = new QLineEdit(EncrHold);
    // The validator lets only digits be typed, so "12a" stops at "12". An empty field is still
    // accepted and reaches Apply as an empty string.
    SHED->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), SHED));
    OldNote = Note(EncrHold);

    auto* encr = new QVBoxLayout(EncrHold);
    encr->addWidget(SubCat_1);
    encr->addWidget(enbencrypt);
    encr->addSpacing(6);
    encr->addWidget(PassManage);
    encr->addWidget(BtChangePas);
    encr->addWidget(PendingLabel);
    encr->addSpacing(6);
    encr->addWidget(SubCat_2);
    encr->addWidget(ShaEncr);
    encr->addWidget(SHED);
    encr->addWidget(OldNote);
    encr->addStretch(1);

    OtherHold = new QGroupBox(this);
    FinishHold = new QGroupBox(this);
    ClosSave = new CButton(FinishHold);
    ApplSave = new CButton(FinishHold);
    ApplSave->SetDefault(true);
    auto* finish = new QHBoxLayout(FinishHold);
    finish->addWidget(ClosSave);
    finish->addWidget(ApplSave);

    // The encryption group on the left, the other settings on the right with the finishing
    // buttons below them.
    auto* grid = new QGridLayout(this);
    grid->addWidget(Title, 0, 0, 1, 2);
    grid->addWidget(Subtitle, 1, 0, 1, 2);
    // The encryption group spans rows 2 and 3 of column 0. Column 1 stacks the other settings and
    // the finishing buttons in those rows.
    grid->addWidget(EncrHold, 2, 0, 2, 1);
    grid->addWidget(OtherHold, 2, 1);
    grid->addWidget(FinishHold, 3, 1, Qt::AlignBottom);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    // Access was constructed before any widget, so these starting values are available here.
    enbencrypt->SetChecked(Access.StartEnabled());
    SHED->setText(Access.StartMaxSha());
    // The old protection note is shown only for a document protected the older way, and stays as
    // set for the window's life.
    OldNote->setVisible(Access.OldProtection());
    // The pending note stays hidden until Change password leaves a new password waiting.
    PendingLabel->setVisible(false);

    connect(BtChangePas, &QAbstractButton::clicked, this, [this] { ChangePasswordClick(); });
    connect(ApplSave, &QAbstractButton::clicked, this, [this] { DoneClick(); });
    // Discard only rejects, so nothing gathered by the editor is applied.
    connect(ClosSave, &QAbstractButton::clicked, this, &QDialog::reject);

    // Registers a control with the position and built-in English of its text. The property says
    // whether the text goes to the window title or to the control's caption.
    const auto add = [this](QObject* target, AccessText text, TextTable::Property property) {
        const Lang::TextSlot& slot = AccessTextSlot(text);
        Texts.Add(target, slot.Position, slot.English, property);
    };
    add(this, atCaption, TextTable::WindowTitle);
    const std::pair<QObject*, AccessText> captions[] = {
        {Title, atTitle},
        {Subtitle, atSubtitle},
        {EncrHold, atEncryptionGroup},
        {OtherHold, atOtherGroup},
        {FinishHold, atFinishGroup},
        {SubCat_1, atPrimaryOptions},
        {enbencrypt, atEnableEncryption},
        {PassManage, atManagePassword},
        {BtChangePas, atChangePassword},
        {PendingLabel, atPasswordPending},
        {SubCat_2, atAdvancedOptions},
        {ShaEncr, atMaxSha},
        {OldNote, atOldProtection},
        {ApplSave, atDone},
        {ClosSave, atDiscard},
    };
    for (const auto& [target, caption] : captions) add(target, caption, TextTable::Caption);
    // Shows the texts once the table is filled. Later language changes reach the window through
    // changeEvent.
    retranslate();
    // The window is at least 560 by 360, larger when the translated texts need more room.
    resize(sizeHint().expandedTo(QSize(560, 360)));
    DecorateForm(*this);
}

void TAccess::retranslate() { Texts.Apply(); }

void TAccess::changeEvent(QEvent* event) {
    // The texts are applied before the base class handles the event.
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

void TAccess::ChangePasswordClick() {
    Access.ChangePassword();
    // The note follows the editor's state after each attempt. A refused or mismatched password
    // therefore leaves it as it was, or hides it.
    PendingLabel->setVisible(Access.PasswordPending());
}

void TAccess::DoneClick() {
    // Any other outcome leaves the window open, with the checkbox and the number as the user left
    // them.
    if (Access.Apply(enbencrypt->Checked(), SHED->text()) == AccessEditor::Outcome::Applied)
        accept();
}

void ShowAccessWindow(QWidget* parent) {
    // The window lives on the stack, so it and its editor are destroyed when exec returns.
    TAccess window(parent);
    if (parent) CentreFormOver(&window, parent, false);
    window.exec();
}

} // namespace tabrino
