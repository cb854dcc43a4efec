/*
 * Builds the maker's window: a mark, a title and a description over one button per address from
 * Addresses, then a lemon button and "Close". Each link button opens its address through OpenUrl;
 * the lemon goes through OnLemon to the lemon window. Retranslate fills every caption from the
 * "VelmorSoft" branch, and ShowMakerWindow keeps a single instance that survives closing.
 */
#include "services/about/TVelSoftwareUI.h"

#include "kit/drawing/TitleFont.h"
#include "engine/seams/MessageTables.h"
#include "kit/dialogs/FormPlacement.h"
#include "services/about/TLemonForm.h"
#include "services/languages/WindowTexts.h"
#include "services/startup/AppFolders.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSvgWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace tabrino {
namespace {

const QString Branch = QStringLiteral("VelmorSoft");
enum : int { txName = 0, txAbout, txWebsite, txMail, txForum, txVideos };
// txWebsite onward must follow the order of Addresses: Retranslate gives button i the text
// txWebsite + i. An address added without its slot here would index past this array.
constexpr Lang::TextSlot Texts[] = {
    {txName, "Velmor Software"},
    {txAbout, "We make small, friendly programs for everyday work: tidy tables, clean uninstalls and more."},
    // The buttons' captions (not in the language files).
    {txWebsite, "Website"},
    {txMail, "E-mail"},
    {txForum, "Community forum"},
    {txVideos, "Video channel"},
};
QString Text(int position) { return Lang::WindowText(Branch, Texts[position]); }

} // namespace

QList<QUrl> TVelSoftwareUI::Addresses() {
    return {QUrl(QStringLiteral("https://velmorsoftware.example/")),
            QUrl(QStringLiteral("mailto:hello@velmorsoftware.example")),
            QUrl(QStringLiteral("https://forum.velmorsoftware.example/")),
            QUrl(QStringLiteral("https://video.velmorsoftware.example/@velmor"))};
}

TVelSoftwareUI::TVelSoftwareUI(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("VelSoftwareUI"));
    setFixedSize(460, 280);
    auto* mark = new QSvgWidget(ShippedDataDir() + QStringLiteral("pictures/help/maker.svg"), this);
    mark->setFixedSize(96, 96);
    Label2 = new QLabel(this);
    Label2->setTextFormat(Qt::PlainText);
    SetTitleFont(Label2, 1.6, true);
    Label3 = new QLabel(this);
    Label3->setTextFormat(Qt::PlainText);
    Label3->setWordWrap(true);

    const QList<QUrl> addresses = Addresses();
    auto* links = new QHBoxLayout;
    for (int i = 0; i < addresses.size(); ++i) {
        auto* button = new QPushButton(this);
        LinkButtons.append(button);
        links->addWidget(button);
        // Each button captures its own address by value, so the lambda does not depend on the
        // local list after the constructor returns.
        connect(button, &QPushButton::clicked, this, [this, url = addresses[i]] { OpenUrl(url); });
    }
    CloseButton = new QPushButton(this);
    // close() only hides this window, as it has no delete-on-close; ShowMakerWindow shows the same
    // instance again.
    connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });
    Lemon = new QPushButton(this);
    Lemon->setFlat(true);
    Lemon->setIcon(QIcon(ShippedDataDir() + QStringLiteral("pictures/help/lemon.svg")));
    Lemon->setIconSize(QSize(28, 28));
    Lemon->setFixedSize(36, 36);
    connect(Lemon, &QPushButton::clicked, this, [this] { if (OnLemon) OnLemon(); });

    auto* top = new QHBoxLayout;
    top->addWidget(mark, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->addWidget(Label2);
    texts->addWidget(Label3, 1);
    top->addLayout(texts, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Lemon);
    bottom->addStretch();
    bottom->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->addLayout(top, 1);
    layout->addLayout(links);
    layout->addLayout(bottom);

    OpenUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    // The lemon window is made with this window as parent only on its first use; ToggleLemons
    // keeps that instance after that.
    OnLemon = [this] { ToggleLemons(true, this); };
    Retranslate();
}

void TVelSoftwareUI::Retranslate() {
    setWindowTitle(Text(txName));
    Label2->setText(Text(txName));
    // The five leading spaces indent the first line of the wrapped paragraph.
    Label3->setText(QStringLiteral("     ") + Text(txAbout));
    for (int i = 0; i < LinkButtons.size(); ++i) LinkButtons[i]->setText(Text(txWebsite + i));
    // The close caption is shared with the terms window through OBJECTDATA(32).
    CloseButton->setText(OBJECTDATA(32));
}

void TVelSoftwareUI::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QWidget::changeEvent(event);
}

void ShowMakerWindow(QWidget* parent) {
    static QPointer<TVelSoftwareUI> form;
    // The QPointer turns null if the window is destroyed, and the next call makes a new one.
    if (!form) form = new TVelSoftwareUI(parent);
    CentreFormOver(form, parent, true);
    form->raise();
    form->activateWindow();
}

} // namespace tabrino
