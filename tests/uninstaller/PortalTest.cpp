// The desktop's settings portal over a real, private session bus: a stand-in portal serves
// the appearance settings and sends SettingChanged, the way the desktop's portal does.
#include "uninstaller/window/DesktopAppearance.h"

#include "kit/TestApp.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

using namespace tabrino;

namespace {

// The object path, interface and namespace shared by the fake portal and by the signals the tests
// send.
const QString Path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString Interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString Appearance = QStringLiteral("org.freedesktop.appearance");

// The portal's Settings interface with one appearance. Lives on its own thread, so that the
// blocking calls of the code under test are answered.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // With 1 the first test expects Dark; sending 2 is expected to clear it.
    uint scheme = 1;

public Q_SLOTS:
    // Answers only color-scheme and accent-color in the appearance namespace; any other key gets
    // an empty string.
    QDBusVariant Read(const QString& Namespace, const QString& Key) {
        QVariant value;
        if (Namespace == Appearance && Key == QLatin1String("color-scheme")) {
            value = QVariant::fromValue(scheme);
        } else if (Namespace == Appearance && Key == QLatin1String("accent-color")) {
            // The accent is a D-Bus structure of three doubles. Times 255, the values 0.2, 0.4 and
            // 0.8 give RGB 51, 102 and 204, the colour checked later.
            QDBusArgument rgb;
            rgb.beginStructure();
            rgb << 0.2 << 0.4 << 0.8;
            rgb.endStructure();
            value = QVariant::fromValue(rgb);
        } else {
            return QDBusVariant(QString());
        }
        // Read wraps the value in a variant more than ReadOne does.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(value)));
    }
};

class PortalTest : public ::testing::Test {
protected:
    // Starts a private session bus daemon and reads its address from the first line it prints. The
    // fake portal is then registered under the portal's well-known name on a connection of its
    // own, so each test's client connection reaches it as it would a desktop portal.
    void SetUp() override {
        test::EnsureApp();
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            GTEST_SKIP() << "no dbus-daemon";
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"),
                      QStringLiteral("--print-address")});
        // The daemon prints its address once it is ready; waiting up to ten seconds keeps a slow
        // start from breaking the connect below.
        ASSERT_TRUE(daemon.waitForReadyRead(10000));
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        service = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address, QStringLiteral("fake-portal")));
        ASSERT_TRUE(service->isConnected());
        // The portal moves to another thread before it is registered, so its slots still answer
        // while the test thread blocks in the client's calls.
        portal.moveToThread(&thread);
        thread.start();
        ASSERT_TRUE(service->registerObject(Path, &portal, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(service->registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    }
    void TearDown() override {
        // service is null when SetUp skipped early, and only then is the bus teardown left out.
        // Both named connections are dropped so the next test can reuse the names.
        if (service) {
            service->unregisterObject(Path);
            service.reset();
            QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
            QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        }
        thread.quit();
        thread.wait();
        daemon.kill();
        daemon.waitForFinished();
    }

    // Sends SettingChanged in the appearance namespace with the value wrapped in a D-Bus variant.
    void SendChange(const QString& key, const QVariant& value) {
        QDBusMessage signal =
            QDBusMessage::createSignal(Path, Interface, QStringLiteral("SettingChanged"));
        signal << Appearance << key << QVariant::fromValue(QDBusVariant(value));
        ASSERT_TRUE(service->send(signal));
    }

    QProcess daemon;
    QString address;
    std::unique_ptr<QDBusConnection> service;
    FakePortal portal;
    QThread thread;
};

} // namespace

TEST_F(PortalTest, ReadsTheAppearanceAndFollowsItsChangeSignal) {
    // The client gets its own named connection to the same private bus.
    PortalAppearance appearance(QDBusConnection::connectToBus(address, QStringLiteral("client")));
    ASSERT_TRUE(appearance.Available());
    EXPECT_TRUE(appearance.Current().Dark);
    EXPECT_EQ(appearance.Current().Accent, RgbColor(51, 102, 204));
    int changes = 0;
    // Counting starts here, so the reads made while constructing do not count as changes.
    appearance.Changed = [&changes] { ++changes; };

    SendChange(QStringLiteral("color-scheme"), QVariant::fromValue(uint(2)));
    // qWaitFor runs the event loop until the signal has been handled, and fails if that does not
    // happen before the timeout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes == 1; }));
    EXPECT_FALSE(appearance.Current().Dark);
    // Other namespaces and keys change nothing.
    QDBusMessage other =
        QDBusMessage::createSignal(Path, Interface, QStringLiteral("SettingChanged"));
    other << QStringLiteral("org.gnome.desktop.interface") << QStringLiteral("color-scheme")
          << QVariant::fromValue(QDBusVariant(QVariant::fromValue(uint(1))));
    service->send(other);
    SendChange(QStringLiteral("color-scheme"), QVariant::fromValue(uint(1)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes == 2; }));
    EXPECT_TRUE(appearance.Current().Dark);
}

TEST_F(PortalTest, ABusWithoutThePortalLeavesItUnavailable) {
    // Dropping the well-known name leaves the bus running with no portal on it, which Available
    // must report as false.
    service->unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
    PortalAppearance appearance(QDBusConnection::connectToBus(address, QStringLiteral("client")));
    EXPECT_FALSE(appearance.Available());
}

#include "PortalTest.moc"
