/*
 * Builds the about window from labels at fixed places over a draggable picture, and fills their
 * texts in Retranslate from the "About" language branch. Clicks on the designer and terms labels,
 * and the picture's press, move and release, all arrive through eventFilter. A release of the
 * picture goes to DropPicture, which either snaps the picture onto the notice or keeps it inside
 * the window. Snapping sets Found, and the next Retranslate then swaps three labels to the hidden
 * texts in red.
 */
#include "services/about/TAboutUILicense.h"

#include "kit/drawing/TitleFont.h"
#include "engine/seams/MessageTables.h"
#include "kit/dialogs/FormPlacement.h"
#include "services/about/AboutRules.h"
#include "services/about/TToSForm.h"
#include "services/languages/WindowTexts.h"
#include "services/startup/AppFolders.h"
#include "services/update/VersionText.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSvgWidget>
#include <QUrl>

namespace tabrino {
namespace {

const QString Branch = QStringLiteral("About");
enum : int {
    txCaption = 0, txText0, txLabel1, txLinInfo, txText1, txText2, txText3, txToS,
    txEggNotice, txEggText1, txEggText2,
};
constexpr Lang::TextSlot Texts[] = {
    {txCaption, "About Tabrino"},
    {txText0, "A grid database editor: keep small tables of styled cells, then search, sort, print and protect them."},
    {txLabel1, "Designed by Velmor Software"},
    {txLinInfo, "Made with C++ and Qt for Linux desktops"},
    {txText1, "Copyright © Velmor Software. All rights reserved."},
    {txText2, "Thank you for using Tabrino!"},
    {txText3, "This program comes without any warranty, to the extent the law allows."},
    {txToS, "&Terms and Conditions"},
    // The hidden texts (not in the language files).
    {txEggNotice, "You found the lemon drop zone! The picture is home now."},
    {txEggText1, "No tables were harmed in the making of this program."},
    {txEggText2, "Secret level unlocked. Press F8 for lemonade."},
};
// `position` indexes Texts directly, so each enum value must equal its entry's place in the array.
QString Text(int position) { return Lang::WindowText(Branch, Texts[position]); }

QString WebSite() { return QStringLiteral("https://tabrino.velmorsoftware.example/"); }

// "🢂 " before the terms link when some installed font draws it; many systems have none, and
// an empty box would stand there instead, so "→ " takes its place then.
QString LinkArrow() {
    // The static lambda runs once per process. It walks every installed family, so only the first
    // call pays for the search.
    static const QString arrow = [] {
        for (const QString& family : QFontDatabase::families())
            if (QFontMetrics(QFont(family)).inFontUcs4(0x1F882)) return QStringLiteral("🢂 ");
        return QStringLiteral("→ ");
    }();
    return arrow;
}

// The parent owns the label; text is plain so no markup in a translation is interpreted.
QLabel* Place(QWidget* parent, int x, int y, int width, int height) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setGeometry(x, y, width, height);
    return label;
}

} // namespace

TAboutUILicense::TAboutUILicense(const QString& languageFolder, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("AboutUILicense"));
    setFixedSize(520, 350);

    // Children are made in this order: picture, then labels.
    Picture = new QSvgWidget(ShippedDataDir() + QStringLiteral("pictures/logo.svg"), this);
    Home = QPoint(24, 24);
    Picture->setGeometry(QRect(Home, QSize(96, 96)));
    Picture->setCursor(Qt::OpenHandCursor);
    Picture->installEventFilter(this);

    ProductLine = Place(this, 140, 26, 360, 32);
    SetTitleFont(ProductLine, 1.5, true);
    VersionLine = Place(this, 140, 60, 360, 22);
    Text0 = Place(this, 140, 86, 360, 48);
    Designer = Place(this, 24, 150, 470, 22);
    Designer->setCursor(Qt::PointingHandCursor);
    QFont link = Designer->font();
    link.setUnderline(true);
    Designer->setFont(link);
    // The labels take clicks through this window's eventFilter rather than through signals.
    Designer->installEventFilter(this);
    LinInfo = Place(this, 24, 176, 470, 22);
    Text1 = Place(this, 24, 202, 470, 22);
    Text2 = Place(this, 24, 228, 470, 22);
    Terms = Place(this, 24, 262, 470, 22);
    Terms->setCursor(Qt::PointingHandCursor);
    Terms->setFont(link);
    Terms->installEventFilter(this);
    Notice = Place(this, 24, 300, 470, 36);
    // The notice is shown disabled (greyed) until the picture has been dropped on it.
    Notice->setEnabled(false);
    // Raised above the labels made after it, so the picture stays on top while dragged across
    // them.
    Picture->raise();

    // Both actions are public members, so callers can swap them; the about window only ever calls
    // through them.
    OpenUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    // The language folder is captured once here; ShowAbout's later calls pass a folder that this
    // window never sees.
    OnTerms = [this, languageFolder] { ShowTerms(this, languageFolder); };
    Retranslate();
}

void TAboutUILicense::DropPicture(const QPoint& place) {
    QRect picture(place, Picture->size());
    if (SnapsToNotice(picture, Notice->geometry())) {
        Picture->move(SnapPlace(picture, Notice->geometry()));
        Found = true;
        Retranslate();
        return;
    }
    // Kept inside the window.
    Picture->move(QPoint(qBound(0, place.x(), width() - Picture->width()),
                         qBound(0, place.y(), height() - Picture->height())));
}

void TAboutUILicense::Retranslate() {
    setWindowTitle(Text(txCaption));
    ProductLine->setText(OBJECTDATA(22));
    VersionLine->setText(OBJECTDATA(15) + u' ' + QString::fromLatin1(ProgramVersionText));
    Text0->setText(Text(txText0));
    Designer->setText(Text(txLabel1));
    LinInfo->setText(Text(txLinInfo));
    // The '&' marking a mnemonic would show literally in a plain-text label, so it is removed.
    Terms->setText(LinkArrow() + QString(Text(txToS)).remove(u'&'));
    const QString red = QStringLiteral("color: #d21f1f;");
    // An empty style sheet puts the default colour back, so this also serves when Found is false.
    for (QLabel* label : {Notice, Text1, Text2}) label->setStyleSheet(Found ? red : QString());
    Notice->setEnabled(Found);
    Notice->setText(Text(Found ? txEggNotice : txText3));
    Text1->setText(Text(Found ? txEggText1 : txText1));
    Text2->setText(Text(Found ? txEggText2 : txText2));
}

void TAboutUILicense::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QWidget::changeEvent(event);
}

bool TAboutUILicense::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && watched == Designer) {
        OpenUrl(QUrl(WebSite()));
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && watched == Terms) {
        if (OnTerms) OnTerms();
        return true;
    }
    // The cast is only dereferenced inside the three mouse branches below; other event types on
    // the picture fall through.
    if (watched == Picture) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress) {
            // Grab is the press point in the picture's own coordinates, so mapToParent(point) −
            // Grab is the new top-left in window coordinates.
            Grab = mouse->position().toPoint();
            Picture->setCursor(Qt::ClosedHandCursor);
            return true;
        }
        // Moves drag only while the left button is held.
        if (event->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
            Picture->move(Picture->mapToParent(mouse->position().toPoint()) - Grab);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            Picture->setCursor(Qt::OpenHandCursor);
            DropPicture(Picture->mapToParent(mouse->position().toPoint()) - Grab);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ShowAbout(QWidget* parent, const QString& languageFolder) {
    // QPointer turns null once the window is destroyed, so the next call makes a fresh one.
    static QPointer<TAboutUILicense> form;
    if (!form) form = new TAboutUILicense(languageFolder, parent);
    CentreFormOver(form, parent, true);
    form->raise();
    form->activateWindow();
}

} // namespace tabrino
