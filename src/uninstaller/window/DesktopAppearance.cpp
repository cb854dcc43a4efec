/*
 * Works out the desktop's light or dark preference and accent colour, and notices when either
 * changes. MakeDesktopAppearanceSource first probes the settings portal through PortalAppearance;
 * when it answers, PortalSource wraps it, otherwise DesktopSettingsSource asks gsettings and
 * watches kdeglobals. Sources only raise Changed; the owner then calls Read to get the values. The
 * free parsing functions turn raw portal variants and printed gsettings values into a preference
 * or a colour, and give nothing where the value does not fit.
 */
#include "uninstaller/window/DesktopAppearance.h"

#include "platform/DesktopAccent.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QStandardPaths>

#include <cmath>
#include <csignal>
#include <sys/prctl.h>

namespace tabrino {

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString SettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString AppearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString ColorSchemeKey = QStringLiteral("color-scheme");
const QString AccentKey = QStringLiteral("accent-color");
// Bound on each blocking portal call, so a bus where nothing answers delays start-up by at most
// this long per read.
constexpr int PortalTimeoutMs = 500;

// The portal's Read wraps the value in one variant more than ReadOne does.
QVariant Unwrapped(QVariant value) {
    // Loops rather than unwrapping once, so a value boxed in one QDBusVariant (the signal) or two
    // (the Read reply) comes out as the same plain value.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

QString Unquoted(const QString& printed) {
    QString text = printed.trimmed();
    // gsettings prints strings in single quotes: "'prefer-dark'" becomes "prefer-dark". A lone
    // quote or unquoted text comes back trimmed but otherwise unchanged.
    if (text.size() >= 2 && text.startsWith(u'\'') && text.endsWith(u'\''))
        text = text.mid(1, text.size() - 2);
    return text;
}

// The desktop's own settings, for desktops without the portal.
class DesktopSettingsSource : public AppearanceSource {
public:
    DesktopSettingsSource() {
        // Without gsettings on the path no monitor is started, and only the kdeglobals watcher can
        // report changes.
        if (!QStandardPaths::findExecutable(QStringLiteral("gsettings")).isEmpty()) {
            monitor_.setProgram(QStringLiteral("gsettings"));
            monitor_.setArguments({QStringLiteral("monitor"), Schema()});
            // The watcher ends with the program, also when the program is killed.
            monitor_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
            // The printed lines are drained and discarded; any output counts as a change, and Read
            // then asks gsettings for every key again.
            QObject::connect(&monitor_, &QProcess::readyReadStandardOutput, [this] {
                monitor_.readAllStandardOutput();
                if (Changed) Changed();
            });
            monitor_.start(QIODevice::ReadOnly);
        }
        // Looked up whether or not gsettings was found; when the file is absent at start nothing
        // watches it, even if it appears later.
        const QString kde = QStandardPaths::locate(QStandardPaths::GenericConfigLocation,
                                                   QStringLiteral("kdeglobals"));
        if (!kde.isEmpty()) {
            watcher_.addPath(kde);
            QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged,
                             [this](const QString& path) {
                                 // Editors replace the file; watch the new one.
                                 if (!watcher_.files().contains(path)) watcher_.addPath(path);
                                 if (Changed) Changed();
                             });
        }
    }
    ~DesktopSettingsSource() override {
        // The monitor does not exit on its own, so it is killed; the wait of at most one second
        // lets the process end before the QProcess goes away.
        if (monitor_.state() != QProcess::NotRunning) {
            monitor_.kill();
            monitor_.waitForFinished(1000);
        }
    }

    DesktopAppearance Read() override {
        DesktopAppearance appearance;
        // Dark when either key asks for it, so a dark theme name such as "'Adwaita-dark'" counts
        // even with color-scheme left at its default.
        appearance.Dark = GnomeValuePrefersDark(Get(QStringLiteral("color-scheme"))) ||
                          GnomeValuePrefersDark(Get(QStringLiteral("gtk-theme")));
        appearance.Accent = GnomeAccent(Get(QStringLiteral("accent-color")));
        if (!appearance.Accent) appearance.Accent = ReadDesktopAccentColor();
        return appearance;
    }

private:
    static QString Schema() { return QStringLiteral("org.gnome.desktop.interface"); }

    static QString Get(const QString& key) {
        // Each key costs one gsettings run of up to a second; a missing program, a timeout or a
        // nonzero exit gives an empty answer, which the parsers treat as no preference.
        if (QStandardPaths::findExecutable(QStringLiteral("gsettings")).isEmpty()) return {};
        QProcess process;
        process.start(QStringLiteral("gsettings"), {QStringLiteral("get"), Schema(), key});
        // The kill covers the timeout case, where the process may still be running.
        if (!process.waitForFinished(1000) || process.exitCode() != 0) {
            process.kill();
            return {};
        }
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QProcess monitor_;
    QFileSystemWatcher watcher_;
};

// The portal, with the desktop's own accent where the portal names none.
class PortalSource : public AppearanceSource {
public:
    explicit PortalSource(std::unique_ptr<PortalAppearance> portal) : portal_(std::move(portal)) {
        // Only forwards the portal's notice; Read fetches the values afterwards.
        portal_->Changed = [this] {
            if (Changed) Changed();
        };
    }
    DesktopAppearance Read() override {
        // The portal's values are those read at construction and kept current by SettingChanged;
        // the fallback accent is read afresh on every call.
        DesktopAppearance appearance = portal_->Current();
        if (!appearance.Accent) appearance.Accent = ReadDesktopAccentColor();
        return appearance;
    }

private:
    std::unique_ptr<PortalAppearance> portal_;
};

// For runs that follow no desktop: Read returns the stored appearance and Changed is never raised.
class FixedSource : public AppearanceSource {
public:
    explicit FixedSource(DesktopAppearance appearance) : appearance_(appearance) {}
    DesktopAppearance Read() override { return appearance_; }

private:
    DesktopAppearance appearance_;
};

} // namespace

std::optional<bool> PortalPrefersDark(const QVariant& Value) {
    const QVariant value = Unwrapped(Value);
    bool ok = false;
    // toUInt accepts any numeric variant; a string or a structure fails, and callers then treat
    // the portal as not answering rather than as light.
    const uint scheme = value.toUInt(&ok);
    if (!ok) return std::nullopt;
    // 0 and 2 both give false, as does every number other than 1.
    return scheme == 1;
}

std::optional<TColor> PortalAccent(const QVariant& Value) {
    const QVariant value = Unwrapped(Value);
    // The portal delivers the structure still marshalled as a QDBusArgument; any other type is
    // refused.
    if (value.metaType() != QMetaType::fromType<QDBusArgument>()) return std::nullopt;
    const QDBusArgument argument = qvariant_cast<QDBusArgument>(value);
    if (argument.currentSignature() != QLatin1String("(ddd)")) return std::nullopt;
    // Started out of range, so a channel that failed to stream in is rejected by the check below.
    double channel[3] = {-1, -1, -1};
    argument.beginStructure();
    argument >> channel[0] >> channel[1] >> channel[2];
    argument.endStructure();
    for (const double c : channel)
        if (!(c >= 0 && c <= 1)) return std::nullopt;
    // Each channel is scaled to 0..255 and rounded: 0.5 becomes lround(127.5) = 128.
    return RgbColor(int(std::lround(channel[0] * 255)), int(std::lround(channel[1] * 255)),
                    int(std::lround(channel[2] * 255)));
}

bool GnomeValuePrefersDark(const QString& Printed) {
    // Lowered first, so "'Adwaita-Dark'" matches as well; "prefer-dark" and any name ending in
    // "-dark" or ":dark" ask for dark, while "'default'" and "'prefer-light'" do not.
    const QString value = Unquoted(Printed).toLower();
    return value == QLatin1String("prefer-dark") || value.endsWith(QLatin1String("-dark")) ||
           value.endsWith(QLatin1String(":dark"));
}

std::optional<TColor> GnomeAccent(const QString& Printed) {
    static const struct {
        const char* name;
        TColor color;
    } accents[] = {
        {"blue", RgbColor(0x35, 0x84, 0xE4)},   {"teal", RgbColor(0x21, 0x90, 0xA4)},
        {"green", RgbColor(0x3A, 0x94, 0x4A)},  {"yellow", RgbColor(0xC8, 0x88, 0x00)},
        {"orange", RgbColor(0xED, 0x5B, 0x00)}, {"red", RgbColor(0xE6, 0x2D, 0x42)},
        {"pink", RgbColor(0xD5, 0x61, 0x99)},   {"purple", RgbColor(0x91, 0x41, 0xAC)},
        {"slate", RgbColor(0x6F, 0x83, 0x96)},
    };
    // Matched exactly and case-sensitively once the quotes are removed; an unknown name gives
    // nothing, and the caller falls back.
    const QString value = Unquoted(Printed);
    for (const auto& accent : accents)
        if (value == QLatin1String(accent.name)) return accent.color;
    return std::nullopt;
}

PortalAppearance::PortalAppearance(const QDBusConnection& Bus) : bus_(Bus) {
    // Every early return leaves available_ false with no signal connected, which makes
    // MakeDesktopAppearanceSource fall back to the desktop's own settings.
    if (!bus_.isConnected()) return;
    const auto scheme = ReadSetting(ColorSchemeKey);
    if (!scheme) return;
    const auto dark = PortalPrefersDark(*scheme);
    if (!dark) return;
    available_ = true;
    current_.Dark = *dark;
    // Read only after the scheme has answered; a missing or malformed accent leaves Accent empty
    // without making the portal unavailable.
    if (const auto accent = ReadSetting(AccentKey)) {
        current_.Accent = PortalAccent(*accent);
    }
    // Connected last, so only a portal that passed every check above delivers changes.
    bus_.connect(PortalService, PortalPath, SettingsInterface, QStringLiteral("SettingChanged"),
                 this, SLOT(SettingChanged(QString, QString, QDBusVariant)));
}

void PortalAppearance::SettingChanged(const QString& Namespace, const QString& Key,
                                      const QDBusVariant& Value) {
    if (Namespace != AppearanceNamespace) return;
    if (Key == ColorSchemeKey) {
        const auto dark = PortalPrefersDark(Value.variant());
        // A malformed scheme is ignored entirely: the old preference stays and Changed is not
        // raised.
        if (!dark) return;
        current_.Dark = *dark;
    } else if (Key == AccentKey) {
        // Unlike the scheme, a malformed accent clears the stored one, and Changed still fires.
        current_.Accent = PortalAccent(Value.variant());
    } else {
        // Other keys of the namespace are not tracked and raise no Changed.
        return;
    }
    if (Changed) Changed();
}

std::optional<QVariant> PortalAppearance::ReadSetting(const QString& Key) const {
    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath, SettingsInterface,
                                                       QStringLiteral("Read"));
    call << AppearanceNamespace << Key;
    // Blocks the user-interface thread for at most PortalTimeoutMs; an error reply or a timeout
    // arrives as a non-reply message and gives nothing.
    const QDBusMessage reply = bus_.call(call, QDBus::Block, PortalTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return reply.arguments().first();
}

std::unique_ptr<AppearanceSource> MakeDesktopAppearanceSource() {
    // The probe runs once; a portal that becomes available later is not picked up.
    auto portal = std::make_unique<PortalAppearance>(QDBusConnection::sessionBus());
    if (portal->Available()) return std::make_unique<PortalSource>(std::move(portal));
    return std::make_unique<DesktopSettingsSource>();
}

} // namespace tabrino

namespace tabrino {
std::unique_ptr<AppearanceSource> MakeFixedAppearanceSource(DesktopAppearance Appearance) {
    return std::make_unique<FixedSource>(Appearance);
}
} // namespace tabrino
