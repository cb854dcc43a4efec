/*
 * Builds a modal "Delete Line?" question with a title, a word-wrapped detail label, a "Stop asking
 * this session" box and two buttons. The caller reads the result of exec (1 for Delete, 2 for
 * Cancel) and the box's state afterwards.
 */
#include "view/editors/TDelLine.h"

#include "kit/controls/CButton.h"
#include "kit/controls/CCheckBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tabrino {

TDelLine::TDelLine(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Delete Line?"));
    setModal(true);
    resize(391, 126);
    auto* layout = new QVBoxLayout(this);
    FTitle = new QLabel(QStringLiteral("Are you sure you want to delete this line?"), this);
    QFont title = FTitle->font();
    title.setPixelSize(15);
    FTitle->setFont(title);
    // The title takes the palette's link colour as its text colour.
    FTitle->setForegroundRole(QPalette::Link); // the hot-light colour
    FAbout = new QLabel(this);
    FAbout->setWordWrap(true);
    FStopAsk = new CCheckBox(this);
    FStopAsk->SetText(QStringLiteral("&Stop asking this session"));
    FDelete = new CButton(this);
    FCancel = new CButton(this);
    SetButtonTexts(QStringLiteral("&Delete"), QStringLiteral("&Cancel"));
    // Delete is the default button, so Enter in the dialog chooses deletion.
    FDelete->SetDefault(true);
    FDelete->ModalResult = 1;
    FCancel->SetCancel(true);
    FCancel->ModalResult = 2;
    for (CButton* b : {FDelete, FCancel}) b->setMinimumSize(88, 28);
    layout->addWidget(FTitle);
    layout->addWidget(FAbout);
    auto* row = new QHBoxLayout;
    // The stretch factor 1 lets the check box take the free width and pushes both buttons to the
    // right.
    row->addWidget(FStopAsk, 1);
    row->addWidget(FDelete);
    row->addWidget(FCancel);
    layout->addLayout(row);
    // "&Delete" (Cancel_DeleteClick) accepts with result 1, "&Cancel" (Button_DeleteClick) 2.
    connect(FDelete, &QAbstractButton::clicked, this, [this] { done(1); });
    connect(FCancel, &QAbstractButton::clicked, this, [this] { done(2); });
}

// Lets a caller relabel both buttons, for another language or another question, after
// construction.
void TDelLine::SetButtonTexts(const QString& deleteText, const QString& cancelText) {
    FDelete->SetText(deleteText);
    FCancel->SetText(cancelText);
}

} // namespace tabrino
