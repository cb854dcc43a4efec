/*
 * Shows the terms in a modal dialog. The text comes from TermsText once, at construction, and a
 * language change re-reads only the caption and title. ShowTerms builds the dialog on the stack,
 * places it and runs it until the single close button rejects it.
 */
#include "services/about/TToSForm.h"

#include "kit/drawing/TitleFont.h"
#include "kit/dialogs/FormPlacement.h"
#include "services/about/AboutRules.h"
#include "services/languages/WindowTexts.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/seams/MessageTables.h"

namespace tabrino {
namespace {
// This is the same slot of the "About" branch as the about window's terms link, with an English
// default that has no '&'.
constexpr Lang::TextSlot Caption = {7, "Terms and Conditions"};
}

TToSForm::TToSForm(const QString& languageFolder, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ToSForm"));
    resize(520, 460);
    Title = new QLabel(this);
    Title->setTextFormat(Qt::PlainText);
    SetTitleFont(Title, 1.4, true);
    ToStext = new QPlainTextEdit(this);
    ToStext->setReadOnly(true);
    ToStext->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    ToStext->setPlainText(TermsText(languageFolder));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(OBJECTDATA(32), QDialogButtonBox::RejectRole);
    close->setDefault(true);
    // The close button has the reject role, so it ends exec() like Escape does.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Title);
    layout->addWidget(ToStext, 1);
    layout->addWidget(buttons);
    Retranslate();
}

void TToSForm::Retranslate() {
    setWindowTitle(Lang::WindowText(QStringLiteral("About"), Caption));
    Title->setText(windowTitle());
}

void TToSForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QDialog::changeEvent(event);
}

void ShowTerms(QWidget* over, const QString& languageFolder) {
    TToSForm form(languageFolder, over);
    CentreFormOver(&form, over, false);
    // The dialog is shifted 25 pixels below its centred place after CentreFormOver has set it.
    form.move(form.pos() + QPoint(0, 25));
    // exec blocks until the dialog closes; the dialog is destroyed when this function returns.
    form.exec();
}

} // namespace tabrino
