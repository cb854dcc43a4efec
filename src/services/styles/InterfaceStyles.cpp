/*
 * Switches the whole application between the desktop look and the shipped styles, with all state
 * in one function-local StyleState. The first Apply records the desktop's own style and palette
 * before anything changes them, so that "Windows" can later restore them. A shipped style reads
 * its ".palette" file through ReadPalette, runs under Fusion, and gets common.qss with that
 * palette's colours substituted. After the switch, cached pixmaps are dropped, every widget is
 * repainted and the listeners run.
 */
#include "services/styles/InterfaceStyles.h"

#include "kit/drawing/KitValues.h"
#include "services/startup/AppFolders.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace tabrino {
namespace {

// The desktop look's name; it is both the first entry of Names and the default Active.
const QString DesktopStyle = QStringLiteral("Windows");

// Captured ensures the desktop look is recorded once. Listeners are keyed by id in a QMap, so they
// run in registration order. NextId only grows, so removed ids are never handed out again.
struct StyleState {
    QString Active = QStringLiteral("Windows");
    bool Captured = false;
    QString DesktopStyleName; // the platform's widget style at start
    QPalette DesktopPalette;
    QMap<int, std::function<void()>> Listeners;
    int NextId = 1;
};

// Created on first use, so it exists before any style is applied.
StyleState& State() {
    static StyleState state;
    return state;
}

void CaptureDesktopLook() {
    StyleState& s = State();
    // Without an application nothing is recorded, and a later call tries again.
    if (s.Captured || !qApp) return;
    s.Captured = true;
    // This has to happen before the first switch; after it, style() would return Fusion.
    s.DesktopStyleName = QApplication::style()->name();
    s.DesktopPalette = QApplication::palette();
}

QString StyleFile(const QString& name, const QString& suffix) {
    return ShippedDataDir() + QStringLiteral("styles/") + name + suffix;
}

QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    // An unreadable file yields an empty string, so a missing common.qss sets an empty style
    // sheet.
    return QString::fromUtf8(file.readAll());
}

// The shared style sheet with the palette's colours put in for its "@Role@" tokens.
QString StyleSheetFor(const QPalette& p) {
    QString sheet = ReadText(ShippedDataDir() + QStringLiteral("styles/common.qss"));
    // "@Band@" takes AlternateBase too. No token is part of another, because each is closed by
    // '@', so the order of replacement does not matter.
    const QHash<QString, QColor> tokens = {
        {QStringLiteral("@Window@"), p.color(QPalette::Window)},
        {QStringLiteral("@WindowText@"), p.color(QPalette::WindowText)},
        {QStringLiteral("@Base@"), p.color(QPalette::Base)},
        {QStringLiteral("@AlternateBase@"), p.color(QPalette::AlternateBase)},
        {QStringLiteral("@Text@"), p.color(QPalette::Text)},
        {QStringLiteral("@Button@"), p.color(QPalette::Button)},
        {QStringLiteral("@ButtonText@"), p.color(QPalette::ButtonText)},
        {QStringLiteral("@Highlight@"), p.color(QPalette::Highlight)},
        {QStringLiteral("@HighlightedText@"), p.color(QPalette::HighlightedText)},
        {QStringLiteral("@Mid@"), p.color(QPalette::Mid)},
        {QStringLiteral("@Dark@"), p.color(QPalette::Dark)},
        {QStringLiteral("@Light@"), p.color(QPalette::Light)},
        {QStringLiteral("@Band@"), p.color(QPalette::AlternateBase)},
    };
    for (auto it = tokens.begin(); it != tokens.end(); ++it)
        sheet.replace(it.key(), it.value().name());
    return sheet;
}

void Notify() {
    // Copies first: a listener may remove itself.
    const auto listeners = State().Listeners;
    // A listener added during this loop is not called until the next switch.
    for (const auto& listener : listeners)
        listener();
}

} // namespace

// Thirteen names; Exists and Apply accept only these.
const QStringList& InterfaceStyles::Names() {
    static const QStringList names = {
        DesktopStyle,
        QStringLiteral("Aqua Light Slate"),
        QStringLiteral("Glow"),
        QStringLiteral("Iceberg Classico"),
        QStringLiteral("Sky"),
        QStringLiteral("Tablet Dark"),
        QStringLiteral("Tablet Light"),
        QStringLiteral("Windows10"),
        QStringLiteral("Windows10 Blue"),
        QStringLiteral("Windows10 Dark"),
        QStringLiteral("Windows10 Green"),
        QStringLiteral("Windows10 Purple"),
        QStringLiteral("Windows10 SlateGray"),
    };
    return names;
}

bool InterfaceStyles::Exists(const QString& name) { return Names().contains(name); }

QString InterfaceStyles::Active() { return State().Active; }

bool InterfaceStyles::IsDark() {
    if (!qApp) return false;
    // Uses the same lightness threshold of 128 that ReadPalette uses to pick its derived shades.
    return QApplication::palette().color(QPalette::Window).lightness() < 128;
}

// Reads "Role = colour" lines; blank lines and lines starting with '#' are skipped. A line without
// '=', with a role outside the table, or with an unparsable colour fails the whole file, and the
// error names that line. For example, "Window = #202020" sets Window in every colour group. The
// caller's palette is written only on success.
bool InterfaceStyles::ReadPalette(const QString& name, QPalette& palette, QString* error) {
    static const QHash<QString, QPalette::ColorRole> roles = {
        {QStringLiteral("Window"), QPalette::Window},
        {QStringLiteral("WindowText"), QPalette::WindowText},
        {QStringLiteral("Base"), QPalette::Base},
        {QStringLiteral("AlternateBase"), QPalette::AlternateBase},
        {QStringLiteral("Text"), QPalette::Text},
        {QStringLiteral("Button"), QPalette::Button},
        {QStringLiteral("ButtonText"), QPalette::ButtonText},
        {QStringLiteral("Highlight"), QPalette::Highlight},
        {QStringLiteral("HighlightedText"), QPalette::HighlightedText},
        {QStringLiteral("ToolTipBase"), QPalette::ToolTipBase},
        {QStringLiteral("ToolTipText"), QPalette::ToolTipText},
        {QStringLiteral("Link"), QPalette::Link},
        {QStringLiteral("BrightText"), QPalette::BrightText},
    };
    QFile file(StyleFile(name, QStringLiteral(".palette")));
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    QPalette p;
    int set = 0;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const qsizetype eq = line.indexOf(u'=');
        const QString key = line.left(eq).trimmed();
        const QColor color = QColor::fromString(line.mid(eq + 1).trimmed());
        if (eq < 0 || !roles.contains(key) || !color.isValid()) {
            if (error) *error = QStringLiteral("bad line: ") + line;
            return false;
        }
        p.setColor(QPalette::All, roles.value(key), color);
        ++set;
    }
    // A file holding only comments or blank lines is refused rather than giving a default palette.
    if (set == 0) {
        if (error) *error = QStringLiteral("no colours");
        return false;
    }
    // Shades and the disabled group follow from the colours given.
    const QColor button = p.color(QPalette::Button);
    // Light, Midlight, Mid and Dark are not read from the file; they are derived from Button, in
    // the direction that suits a dark or a light window.
    const bool dark = p.color(QPalette::Window).lightness() < 128;
    p.setColor(QPalette::All, QPalette::Light, button.lighter(dark ? 140 : 150));
    p.setColor(QPalette::All, QPalette::Midlight, button.lighter(dark ? 120 : 115));
    p.setColor(QPalette::All, QPalette::Mid, dark ? button.lighter(160) : button.darker(130));
    p.setColor(QPalette::All, QPalette::Dark, dark ? button.darker(160) : button.darker(170));
    p.setColor(QPalette::All, QPalette::Shadow, QColor(0, 0, 0));
    // The placeholder colour also serves as the disabled colour of all three text roles.
    const QColor placeholder = dark ? p.color(QPalette::Text).darker(170)
                                    : p.color(QPalette::Text).lighter(250);
    p.setColor(QPalette::All, QPalette::PlaceholderText, placeholder);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, placeholder);
    p.setColor(QPalette::Disabled, QPalette::Highlight, p.color(QPalette::Mid));
    palette = p;
    return true;
}

// An unknown name or a missing application returns before anything is recorded or changed.
bool InterfaceStyles::Apply(const QString& name) {
    if (!Exists(name) || !qApp) return false;
    CaptureDesktopLook();
    StyleState& s = State();
    if (name == DesktopStyle) {
        QApplication::setStyle(QStyleFactory::create(s.DesktopStyleName));
        QApplication::setPalette(s.DesktopPalette);
        qApp->setStyleSheet(StyleSheetFor(s.DesktopPalette));
    } else {
        QPalette palette;
        // The palette is read before the style is touched, so a bad file leaves the current look
        // in place.
        if (!ReadPalette(name, palette)) return false;
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(palette);
        qApp->setStyleSheet(StyleSheetFor(palette));
    }
    s.Active = name;
    // ActiveStyleName is empty for the desktop look and holds the name for a shipped style.
    ActiveStyleName = name == DesktopStyle ? QString() : name;
    // Clearing the pixmap cache drops anything already drawn in the old colours before the
    // repaint.
    QPixmapCache::clear();
    for (QWidget* w : QApplication::allWidgets())
        w->update();
    // Listeners run last, so they already see the new palette.
    Notify();
    return true;
}

int InterfaceStyles::AddListener(std::function<void()> listener) {
    // Ids start at 1.
    const int id = State().NextId++;
    State().Listeners.insert(id, std::move(listener));
    return id;
}

void InterfaceStyles::RemoveListener(int id) { State().Listeners.remove(id); }

} // namespace tabrino
