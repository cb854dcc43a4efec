#pragma once
// The desktop's light or dark preference and accent colour. First choice is the desktop's
// settings portal (org.freedesktop.portal.Settings, namespace "org.freedesktop.appearance",
// keys "color-scheme" and "accent-color") with its SettingChanged signal. Where no portal
// answers, the desktop's own settings stand in: GNOME's "color-scheme", "gtk-theme" and
// "accent-color" of org.gnome.desktop.interface, watched with "gsettings monitor", and KDE's
// accent colour in kdeglobals, watched as a file. Nothing is polled.
#include "uninstaller/window/FXThemeManager.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace tabrino {

// The portal's "color-scheme": 1 prefers dark; 0 (no preference) and 2 (light) do not.
// Nothing when the value is not a number.
std::optional<bool> PortalPrefersDark(const QVariant& Value);
// The portal's "accent-color": three channels from 0 to 1; nothing when any is out of range.
std::optional<TColor> PortalAccent(const QVariant& Value);
// A gsettings value as printed ("'prefer-dark'", "'Adwaita-dark'"): whether it asks for dark.
bool GnomeValuePrefersDark(const QString& Printed);
// GNOME's named accent colours ("'blue'", "'teal'", ...).
std::optional<TColor> GnomeAccent(const QString& Printed);

// The portal on a bus. Available() tells whether it answered for "color-scheme".
class PortalAppearance : public QObject {
    Q_OBJECT
public:
    explicit PortalAppearance(const QDBusConnection& Bus);
    bool Available() const { return available_; }
    DesktopAppearance Current() const { return current_; }
    std::function<void()> Changed;

public Q_SLOTS:
    void SettingChanged(const QString& Namespace, const QString& Key, const QDBusVariant& Value);

private:
    std::optional<QVariant> ReadSetting(const QString& Key) const;

    QDBusConnection bus_;
    bool available_ = false;
    DesktopAppearance current_;
};

// The desktop's source: the portal on the session bus when it answers, else the desktop's own
// settings.
std::unique_ptr<AppearanceSource> MakeDesktopAppearanceSource();

// A source that never changes (a run without a window has no desktop to follow).
std::unique_ptr<AppearanceSource> MakeFixedAppearanceSource(DesktopAppearance Appearance);

} // namespace tabrino
