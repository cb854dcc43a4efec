/*
 * Tests the update check from the parsing of version text up to the update window. The first tests
 * call the text functions, UpdateStatus and the URL rules of VersionClient directly. The window
 * tests point a TUpdateForm's client at a LoopbackServer, whose Answer callback picks the reply
 * for each request path. WaitFor then runs the event loop until the status leaves usChecking. The
 * local version these tests expect is 0.42.0, so 0.43.0 counts as newer and 0.41.9 as up to date.
 */
#include "services/update/TUpdateForm.h"
#include "services/update/UpdateCenter.h"
#include "services/update/UpdateState.h"
#include "services/update/VersionClient.h"
#include "services/update/VersionText.h"

#include "LoopbackServer.h"
#include "TempHome.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

using test::HttpAnswer;
using test::LoopbackServer;

// Waits for `done` while the event loop runs; false when it never came.
template <typename F> bool WaitFor(F done, int ms = 15000) { return QTest::qWaitFor(done, ms); }

// A version must be exactly three parts of ASCII decimal digits, each within int range: 2147483647
// is INT_MAX and parses, while 2147483648 does not. Empty parts, signs, spaces and trailing
// letters all give nullopt.
TEST(VersionText, ReadsOnlyThreeDecimalParts) {
    struct Case {
        const char* Text;
        std::optional<VersionSet> Expected;
    };
    const Case cases[] = {
        {"0.42.0", VersionSet{0, 42, 0}},
        {"10.0.7", VersionSet{10, 0, 7}},
        {"2147483647.0.0", VersionSet{2147483647, 0, 0}},
        {"2147483648.0.0", std::nullopt}, // too large for an integer
        {"1.2", std::nullopt},
        {"1.2.3.4", std::nullopt},
        {"", std::nullopt},
        {".1.2", std::nullopt},
        {"1..2", std::nullopt},
        {"1.2.", std::nullopt},
        {"1. 2.3", std::nullopt},
        {"-1.2.3", std::nullopt},
        {"1.2.3a", std::nullopt},
        {"１.２.３", std::nullopt}, // digits of other scripts are not decimal digits here
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetVersionSet(QString::fromUtf8(c.Text)), c.Expected) << c.Text;
    // VersionSetToString ends with a dot, which is the form the window's version lines use.
    EXPECT_EQ(VersionSetToString({0, 42, 0}), QStringLiteral("0.42.0."));
}

TEST(VersionText, ReducesWrappedAnswers) {
    // Surrounding spaces and the CR LF are trimmed.
    EXPECT_EQ(ReduceVersionAnswer("  0.43.0\r\n"), QStringLiteral("0.43.0"));
    // Only PRE tags are stripped, and newlines inside them are trimmed as well.
    EXPECT_EQ(ReduceVersionAnswer("<PRE>0.43.0</PRE>"), QStringLiteral("0.43.0"));
    EXPECT_EQ(ReduceVersionAnswer("<PRE>\n0.43.0\n</PRE>"), QStringLiteral("0.43.0"));
    // Other markup stays as letters, so it is no version.
    EXPECT_FALSE(GetVersionSet(ReduceVersionAnswer("<b>0.43.0</b>")));
}

// Each case runs Begin before Receive, and Begin alone already sets usChecking. An older server
// version is reported as usUpToDate rather than as a state of its own.
TEST(UpdateStatus, ComparesAndFailsOnNonsense) {
    struct Case {
        QByteArray Body;
        TUpdateState State;
        VersionSet Server;
    };
    const Case cases[] = {
        {"0.42.0", usUpToDate, {0, 42, 0}},
        {"0.43.0", usNewer, {0, 43, 0}},
        {"0.42.1", usNewer, {0, 42, 1}},
        {"1.0.0", usNewer, {1, 0, 0}},
        {"0.41.9", usUpToDate, {0, 41, 9}},
        {"0.0.5", usFailed, {}}, // no release is 0.0.x: the check ends instead of waiting for ever
        {"1.2", usFailed, {}},
    };
    for (const Case& c : cases) {
        UpdateStatus status;
        status.Begin();
        EXPECT_EQ(status.UpdateState, usChecking);
        status.Receive(c.Body);
        EXPECT_EQ(status.UpdateState, c.State) << c.Body.constData();
        // On failure ServerVersion stays the default VersionSet, the {} of the failing cases.
        EXPECT_EQ(status.ServerVersion, c.Server) << c.Body.constData();
    }
}

// Plain http is accepted only for literal loopback addresses (any 127.x or ::1). The name
// localhost is refused, and so is http with an empty host.
TEST(VersionClient, AcceptsPlainHttpOnlyOnLoopback) {
    VersionClient client;
    EXPECT_EQ(client.Url(), VersionClient::DefaultUrl());
    EXPECT_EQ(client.Url().scheme(), QStringLiteral("https"));
    EXPECT_TRUE(client.SetUrl(QUrl(QStringLiteral("http://127.0.0.1:8080/v.txt"))));
    EXPECT_TRUE(client.SetUrl(QUrl(QStringLiteral("http://127.5.0.1/v.txt"))));
    EXPECT_TRUE(client.SetUrl(QUrl(QStringLiteral("http://[::1]:99/v.txt"))));
    EXPECT_TRUE(client.SetUrl(QUrl(QStringLiteral("https://example.org/v.txt"))));
    const QUrl kept = client.Url();
    for (const char* refused : {"http://example.org/v.txt", "http://localhost/v.txt",
                                "http://10.0.0.1/v.txt", "ftp://127.0.0.1/v.txt",
                                "file:///etc/passwd", "http:///v.txt"})
        EXPECT_FALSE(client.SetUrl(QUrl(QString::fromLatin1(refused)))) << refused;
    // A refused SetUrl returns false and leaves the last accepted URL in place.
    EXPECT_EQ(client.Url(), kept);

    const QUrl https(QStringLiteral("https://a.example/v"));
    const QUrl loop(QStringLiteral("http://127.0.0.1:1/v"));
    // A redirect from https must stay on https, even to a loopback address. A redirect from plain
    // loopback http may only go to another loopback http address.
    EXPECT_FALSE(VersionClient::RedirectAllowed(https, QUrl(QStringLiteral("http://a.example/v"))));
    EXPECT_FALSE(VersionClient::RedirectAllowed(https, loop));
    EXPECT_TRUE(VersionClient::RedirectAllowed(https, QUrl(QStringLiteral("https://b.example/v"))));
    EXPECT_TRUE(VersionClient::RedirectAllowed(loop, QUrl(QStringLiteral("http://127.0.0.1:2/w"))));
    EXPECT_FALSE(VersionClient::RedirectAllowed(loop, QUrl(QStringLiteral("http://example.org/v"))));
}

// The window's state after one check against a loopback server answering `reply`.
struct ServerCase {
    const char* Name;
    LoopbackServer::Reply Reply;
    TUpdateState State;
    VersionSet Server;
};

class UpdateWindow : public ::testing::Test {
protected:
    test::TempHome Home;
};

// Every case gets a fresh server and form. A failure of any kind must end in usFailed with the
// default server version and a disabled UpdServer button.
TEST_F(UpdateWindow, ShowsTheStateForEveryKindOfAnswer) {
    const QByteArray big(2 * 1024 * 1024, '7');
    const QByteArray wrapped = "<PRE>0.43.0</PRE>";
    const ServerCase cases[] = {
        {"same", {HttpAnswer(200, "0.42.0")}, usUpToDate, {0, 42, 0}},
        {"newer", {HttpAnswer(200, "0.43.0\n")}, usNewer, {0, 43, 0}},
        {"much newer", {HttpAnswer(200, "7.0.0")}, usNewer, {7, 0, 0}},
        {"older", {HttpAnswer(200, "0.41.9")}, usUpToDate, {0, 41, 9}},
        {"wrapped", {HttpAnswer(200, wrapped)}, usNewer, {0, 43, 0}},
        {"html page", {HttpAnswer(200, "<html><body>0.43.0</body></html>")}, usFailed, {}},
        {"zero major and minor", {HttpAnswer(200, "0.0.5")}, usFailed, {}},
        {"too few", {HttpAnswer(200, "1.2")}, usFailed, {}},
        {"too many", {HttpAnswer(200, "1.2.3.4")}, usFailed, {}},
        {"empty", {HttpAnswer(200, "")}, usFailed, {}},
        {"too large a number", {HttpAnswer(200, "99999999999.0.0")}, usFailed, {}},
        {"404", {HttpAnswer(404, "0.43.0")}, usFailed, {}},
        {"500", {HttpAnswer(500, "0.43.0")}, usFailed, {}},
        {"204", {HttpAnswer(204, "")}, usFailed, {}},
        {"2 MB with length", {HttpAnswer(200, big)}, usFailed, {}},
        {"2 MB without length", {HttpAnswer(200, big, false)}, usFailed, {}},
        {"1 KiB plus one", {HttpAnswer(200, "0.43.0" + QByteArray(1019, ' '), false)}, usFailed, {}},
        {"1 KiB exactly", {HttpAnswer(200, "0.43.0" + QByteArray(1018, ' '), false)}, usNewer, {0, 43, 0}},
        {"never answers", {{}, true}, usFailed, {}},
        {"not http", {QByteArray("0.43.0\r\n")}, usFailed, {}},
    };
    for (const ServerCase& c : cases) {
        SCOPED_TRACE(c.Name);
        LoopbackServer server;
        server.Answer = [&](const QByteArray&) { return c.Reply; };
        TUpdateForm form;
        ASSERT_TRUE(form.Client().SetUrl(QUrl(server.Url())));
        // 300 ms keeps the "never answers" case well inside WaitFor's 15 s default.
        form.Client().SetTransferTimeout(300);
        form.StartUpdateCheck();
        // The state is already usChecking before the event loop has run once.
        EXPECT_EQ(form.Status().UpdateState, usChecking);
        EXPECT_EQ(form.StatusText->text(), QStringLiteral("Connecting to the update server"));
        ASSERT_TRUE(WaitFor([&] { return form.Status().UpdateState != usChecking; }));
        EXPECT_EQ(form.Status().UpdateState, c.State);
        EXPECT_EQ(form.Status().ServerVersion, c.Server);
        EXPECT_EQ(form.UpdServer->isEnabled(), c.State == usNewer);
        EXPECT_EQ(form.LocalLine->text(), QStringLiteral("Version on this device: 0.42.0."));
        EXPECT_EQ(form.ServerLine->text(),
                  QStringLiteral("Version on server: ") + VersionSetToString(c.Server));
        EXPECT_FALSE(form.BusyBar->isVisibleTo(&form));
        // Only the three numbers reach the window, whatever the server sent.
        for (const QLabel* label : form.findChildren<QLabel*>())
            EXPECT_FALSE(label->text().contains(QStringLiteral("html"))) << label->text().toStdString();
    }
}

// The server's port is taken inside the block, and the server is destroyed when the block ends, so
// the check meets a port with nobody listening. A connection failure has its own status text.
TEST_F(UpdateWindow, FailsOnAClosedPort) {
    quint16 port = 0;
    {
        LoopbackServer closed;
        port = closed.Port();
    }
    TUpdateForm form;
    ASSERT_TRUE(form.Client().SetUrl(QUrl(QStringLiteral("http://127.0.0.1:%1/v.txt").arg(port))));
    form.StartUpdateCheck();
    ASSERT_TRUE(WaitFor([&] { return form.Status().UpdateState != usChecking; }));
    EXPECT_EQ(form.Status().UpdateState, usFailed);
    EXPECT_EQ(form.StatusText->text(), QStringLiteral("We could not connect to the server"));
}

TEST_F(UpdateWindow, FollowsFewRedirectsAndOnlyToAllowedAddresses) {
    LoopbackServer server;
    // An empty path gives the server's base URL, and each case appends its own path to it.
    const QString base = server.Url(QString());
    server.Answer = [&](const QByteArray& path) -> LoopbackServer::Reply {
        auto redirect = [](const QByteArray& to) {
            return LoopbackServer::Reply{HttpAnswer(302, {}, true, "Location: " + to + "\r\n")};
        };
        if (path == "/v.txt") return {HttpAnswer(200, "0.43.0")};
        if (path == "/one") return redirect("/v.txt");
        if (path == "/three") return redirect("/r2");
        if (path == "/r2") return redirect("/one");
        if (path == "/four") return redirect("/three");
        if (path == "/away") return redirect("http://example.invalid/v.txt");
        return {HttpAnswer(404, {})};
    };
    const QPair<const char*, TUpdateState> cases[] = {
        {"/one", usNewer}, {"/three", usNewer}, {"/four", usFailed}, {"/away", usFailed}};
    for (const auto& [path, state] : cases) {
        SCOPED_TRACE(path);
        TUpdateForm form;
        ASSERT_TRUE(form.Client().SetUrl(QUrl(base + QLatin1String(path))));
        form.StartUpdateCheck();
        ASSERT_TRUE(WaitFor([&] { return form.Status().UpdateState != usChecking; }));
        EXPECT_EQ(form.Status().UpdateState, state);
    }
}

// The slow server holds its reply until Release is called. The test waits for its request to
// arrive, so the first check is really in flight before the second check replaces it.
TEST_F(UpdateWindow, ANewCheckDropsTheLateAnswerOfTheOldOne) {
    LoopbackServer slow;
    slow.Answer = [](const QByteArray&) { return LoopbackServer::Reply{{}, true}; };
    LoopbackServer quick;
    quick.Answer = [](const QByteArray&) { return LoopbackServer::Reply{HttpAnswer(200, "0.43.0")}; };

    TUpdateForm form;
    ASSERT_TRUE(form.Client().SetUrl(QUrl(slow.Url())));
    form.StartUpdateCheck();
    ASSERT_TRUE(WaitFor([&] { return slow.Requests == 1; }));
    ASSERT_TRUE(form.Client().SetUrl(QUrl(quick.Url())));
    form.StartUpdateCheck();
    ASSERT_TRUE(WaitFor([&] { return form.Status().UpdateState != usChecking; }));
    EXPECT_EQ(form.Status().UpdateState, usNewer);

    // The first server answers now; the answer belongs to a cancelled check.
    slow.Release(HttpAnswer(200, "0.41.0"));
    // Gives the late reply from the slow server a chance to be delivered and handled before the
    // checks below.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Status().UpdateState, usNewer);
    EXPECT_EQ(form.Status().ServerVersion, (VersionSet{0, 43, 0}));
    // The old request no longer keeps the client busy.
    EXPECT_FALSE(form.Client().Busy());
}

// Run must not show the form by itself. Only a newer version makes it visible, and then centred on
// the main window.
TEST_F(UpdateWindow, StartupCheckShowsTheWindowOnlyForANewerVersion) {
    const QPair<QByteArray, bool> cases[] = {
        {"0.43.0", true}, {"0.42.0", false}, {"0.41.0", false}, {"garbage", false}};
    for (const auto& [answer, shown] : cases) {
        SCOPED_TRACE(answer.constData());
        LoopbackServer server;
        server.Answer = [&](const QByteArray&) { return LoopbackServer::Reply{HttpAnswer(200, answer)}; };
        QWidget main;
        main.resize(800, 600);
        main.show();
        TUpdateForm form(&main);
        ASSERT_TRUE(form.Client().SetUrl(QUrl(server.Url())));
        StartupUpdateCheck check(&main, &form);
        check.Run();
        EXPECT_FALSE(form.isVisible());
        ASSERT_TRUE(WaitFor([&] { return form.Status().UpdateState != usChecking; }));
        EXPECT_EQ(form.isVisible(), shown);
        if (shown) {
            const QPoint offset = form.frameGeometry().center() - main.frameGeometry().center();
            // Within the few pixels of the platform's frame.
            EXPECT_LE(offset.manhattanLength(), 6);
        }
    }
    // A failed start-up check (nobody listening) stays out of sight too.
    QWidget main;
    TUpdateForm form(&main);
    // Port 1 is expected to have no listener, which gives a connection failure.
    ASSERT_TRUE(form.Client().SetUrl(QUrl(QStringLiteral("http://127.0.0.1:1/v.txt"))));
    StartupUpdateCheck(&main, &form).Run();
    ASSERT_TRUE(WaitFor([&] { return form.Status().UpdateState != usChecking; }));
    EXPECT_EQ(form.Status().UpdateState, usFailed);
    EXPECT_FALSE(form.isVisible());
}

// Clicking ForceUpdate asks nothing while the document is unmodified. With unsaved changes it asks
// exactly once, with Yes and No. It starts no check and leaves the modified flag as it was.
TEST_F(UpdateWindow, DownloadButtonsOnlyWarnAboutUnsavedChanges) {
    TUpdateForm form;
    form.ForceUpdate->click();
    EXPECT_TRUE(Home.Prompts.Asked.isEmpty());
    Mgr::Doc().DocumentModified = true;
    // The queued answer is used by the prompt that follows.
    Home.Prompts.DialogAnswers = {mrYes};
    form.ForceUpdate->click();
    ASSERT_EQ(Home.Prompts.Asked.size(), 1);
    EXPECT_EQ(Home.Prompts.Asked[0].Caption, QStringLiteral("Unsaved Changes"));
    EXPECT_EQ(Home.Prompts.Asked[0].Text, QStringLiteral("Start installing? You still have unsaved changed."));
    EXPECT_EQ(Home.Prompts.Asked[0].Buttons, Buttons(mbYes, mbNo));
    EXPECT_TRUE(Mgr::Doc().DocumentModified);
    EXPECT_EQ(form.Status().UpdateState, usNotChecked);
}

// The checkbox mirrors CheckUpdatesAtStartup, and clicking it writes the new value back to the
// setting.
TEST_F(UpdateWindow, StartsUncheckedAndFollowsTheStartupSetting) {
    UserSettings().CheckUpdatesAtStartup = true;
    TUpdateForm form;
    EXPECT_EQ(form.StatusText->text(), QStringLiteral("Press below to check if you are up to date"));
    EXPECT_EQ(form.ServerLine->text(), QStringLiteral("Version on server: 0.0.0."));
    EXPECT_FALSE(form.UpdServer->isEnabled());
    EXPECT_TRUE(form.CheckForUpdatesStartup->isChecked());
    form.CheckForUpdatesStartup->click();
    EXPECT_FALSE(UserSettings().CheckUpdatesAtStartup);
    // Closing hides the window; it lives on for the next opening.
    form.show();
    form.close();
    EXPECT_FALSE(form.isVisible());
    // Closing only hides the form, because WA_DeleteOnClose is not set.
    EXPECT_FALSE(form.testAttribute(Qt::WA_DeleteOnClose));
}

} // namespace
} // namespace tabrino
