/*
 * Shows a non-modal tips window with one tip from the current message tables, a button for another
 * tip and a toggle for the startup setting. TipPicker, built with an optional random function,
 * picks the index and remembers the last one, which Retranslate uses to show the same tip in a new
 * language. ShowTips keeps one instance and gives it a new tip and the current setting on each
 * call. ShowStartupTips calls ShowTips only when the setting is on.
 */
#include "services/help/TTips.h"

#include "kit/drawing/TitleFont.h"
#include "engine/seams/MessageTables.h"
#include "kit/dialogs/FormPlacement.h"
#include "services/languages/WindowTexts.h"
#include "services/settings/SettingsIO.h"
#include "services/startup/AppFolders.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace tabrino {
namespace {

const QString Branch = QStringLiteral("TipsUI");
enum : int { txCaption = 0, txTitle, txToggle, txNewTip, txClose };
constexpr Lang::TextSlot Texts[] = {
    {txCaption, "Tips"},
    {txTitle, "Did you know?"},
    {txToggle, "Show this on startup"},
    {txNewTip, "New tip"},
    {txClose, "Close"},
};
// Indexes Texts by position, since each tx value equals its slot's index.
QString Text(int position) { return Lang::WindowText(Branch, Texts[position]); }

} // namespace

TTips::TTips(QWidget* parent, std::function<int(int)> random)
    : QWidget(parent, Qt::Window), Picker(std::move(random)) {
    setObjectName(QStringLiteral("Tips"));
    setFixedSize(440, 230);

    auto* bulb = new QSvgWidget(ShippedDataDir() + QStringLiteral("pictures/help/tip.svg"), this);
    bulb->setFixedSize(48, 48);
    Title = new QLabel(this);
    Title->setTextFormat(Qt::PlainText);
    SetTitleFont(Title, 1.4, true);
    TipText = new QLabel(this);
    TipText->setTextFormat(Qt::PlainText);
    TipText->setWordWrap(true);
    TipText->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    TipsToggle = new QCheckBox(this);
    NewTipButton = new QPushButton(this);
    CloseBt = new QPushButton(this);
    CloseBt->setDefault(true);

    auto* head = new QHBoxLayout;
    head->addWidget(bulb, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->addWidget(Title);
    texts->addWidget(TipText, 1);
    head->addLayout(texts, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(TipsToggle);
    bottom->addStretch();
    bottom->addWidget(NewTipButton);
    bottom->addWidget(CloseBt);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->addLayout(head, 1);
    layout->addLayout(bottom);

    connect(NewTipButton, &QPushButton::clicked, this, [this] { NewTip(); });
    connect(CloseBt, &QPushButton::clicked, this, [this] { close(); });
    // Writes the setting as soon as the box changes.
    connect(TipsToggle, &QCheckBox::toggled, this, [](bool on) { UserSettings().TipsOnStartup = on; });
    LoadSetting();
    Retranslate();
}

void TTips::NewTip() {
    // The picker is given the table's size. A negative result leaves the current tip in place.
    const int index = Picker.Next(MessageTables::Current().Tips.size());
    if (index >= 0) TipText->setText(TIPS(index));
}

void TTips::LoadSetting() {
    // Signals are blocked so that loading the box does not write the same value back through the
    // toggled handler.
    const QSignalBlocker quiet(TipsToggle);
    TipsToggle->setChecked(UserSettings().TipsOnStartup);
}

void TTips::Retranslate() {
    setWindowTitle(Text(txCaption));
    Title->setText(Text(txTitle));
    TipsToggle->setText(Text(txToggle));
    NewTipButton->setText(Text(txNewTip));
    CloseBt->setText(Text(txClose));
    // Once a tip has been picked, shows that same tip in the new language.
    if (Picker.Last() >= 0) TipText->setText(TIPS(Picker.Last()));
}

void TTips::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QWidget::changeEvent(event);
}

void ShowTips(QWidget* parent) {
    static QPointer<TTips> form;
    if (!form) form = new TTips(parent);
    // Each call shows a new tip and reads the setting again, since it may have changed since the
    // window was last shown.
    form->NewTip();
    form->LoadSetting();
    CentreFormOver(form, parent, true);
    form->raise();
}

void ShowStartupTips(QWidget* parent) {
    if (UserSettings().TipsOnStartup) ShowTips(parent);
}

} // namespace tabrino
