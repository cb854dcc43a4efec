/*
 * Tests the kit-based prompts that the engine uses through EngineScope. Most tests hand WhenModal
 * a callback that acts on the dialog the next Mgr prompt call opens, then check that call's return
 * value and its out-parameters. SetUp makes sure the application exists and replaces the beep
 * handler with one that does nothing. TearDown restores the beep handler and the process-wide
 * button style flags, so no test leaks its settings into the next. A separate test checks that
 * AwaitWork keeps the event loop running while it waits.
 */
#include "view/KitPrompts.h"

#include "engine/seams/MessageTables.h"
#include "engine/grid/Mgr.h"
#include "kit/controls/CButton.h"
#include "kit/controls/CStandardIcon.h"
#include "kit/dialogs/DialogButtons.h"
#include "kit/drawing/KitValues.h"

#include "kit/ModalDriver.h"
#include "kit/TestApp.h"

#include <QLineEdit>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

using test::SendKey;
using test::TypeText;
using test::WhenModal;

class KitPromptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureApp();
        SetMessageBeepHandler([](int) {});
    }
    void TearDown() override {
        SetMessageBeepHandler(nullptr);
        // These button globals outlive the test, and a failed assertion would skip the test's own
        // reset, so they are put back here every time.
        ButtonGlobalSync = false;
        ButtonGlobalPreset = cbprFluent;
    }
    // The dialog's button with this caption.
    static CButton* Button(QDialog* form, const QString& caption) {
        // Searches every descendant and returns the first CButton with this caption, or nullptr;
        // callers dereference the result, so the caption must exist.
        for (QWidget* w : form->findChildren<QWidget*>())
            if (auto* b = dynamic_cast<CButton*>(w); b && b->Text() == caption) return b;
        return nullptr;
    }
    // Replaces the edit line's text and confirms with Enter.
    static void Answer(QDialog* form, const QString& text) {
        auto* edit = form->findChild<QLineEdit*>();
        // ASSERT in a void helper returns only from Answer, not from the test body.
        ASSERT_NE(edit, nullptr);
        // Selecting everything first makes the typed text replace any prefilled value, such as "1,
        // 2" in the coordinate dialog, instead of adding to it.
        edit->selectAll();
        TypeText(form, text);
        SendKey(form, Qt::Key_Return);
    }

    KitPrompts prompts;
    // Members are built in declaration order, so prompts exists before the scope installs it, and
    // the scope is destroyed before prompts.
    EngineScope scope{&prompts};
};

TEST_F(KitPromptsTest, KitCaptionsStartAsTheEngineCaptions) {
    EXPECT_EQ(DialogButtonCaptions(), MessageTables::BuiltIn().ButtonCaptions);
}

TEST_F(KitPromptsTest, DialogReturnsTheButtonAndMarksTheDialogClosed) {
    WhenModal([](QDialog* form) {
        // The kit's widgets have no meta-object of their own: find them by their C++ type.
        CStandardIcon* icon = nullptr;
        for (QWidget* w : form->findChildren<QWidget*>())
            if (!icon) icon = dynamic_cast<CStandardIcon*>(w);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->SelectedIcon(), ciconQuestion); // mtConfirmation is a question
        Button(form, QStringLiteral("No to All"))->click();
    });
    EXPECT_EQ(Mgr::cbdialog(QStringLiteral("Caption"), QStringLiteral("Replace all?"),
                            mtConfirmation, Buttons(mbYes, mbNo, mbNoToAll)),
              mrNoToAll);
    EXPECT_TRUE(Mgr::View().DialogJustClosed);

    // Closing the window without pressing a button gives mrCancel, even though only OK was
    // offered.
    WhenModal([](QDialog* form) { form->close(); });
    EXPECT_EQ(Mgr::cbdialog(QStringLiteral("C"), QStringLiteral("T"), ctWarning, Buttons(mbOK)),
              mrCancel);
}

TEST_F(KitPromptsTest, ButtonsFollowTheApplicationWideStyle) {
    ButtonGlobalSync = true;
    ButtonGlobalPreset = cbprMetro;
    WhenModal([](QDialog* form) {
        CButton* ok = Button(form, QStringLiteral("Ok"));
        ok->ResolveLook();
        // With the sync on, the button takes the global preset kind and the global colour.
        EXPECT_EQ(ok->Preset.Kind, cbprMetro);
        EXPECT_EQ(ok->Preset.Color, ButtonGlobalColor);
        form->close();
    });
    Mgr::cbdialog(QStringLiteral("C"), QStringLiteral("T"), ctInformation, Buttons(mbOK));

    // Without the sync the editor's own red buttons stay.
    ButtonGlobalSync = false;
    WhenModal([](QDialog* form) {
        CButton* ok = Button(form, QStringLiteral("Ok"));
        ok->ResolveLook();
        // With the sync off, the button keeps its custom preset and its own Leave colour, 255.
        EXPECT_EQ(ok->Preset.Kind, cbprCustom);
        EXPECT_EQ(ok->Colors.Leave, 255);
        form->close();
    });
    Mgr::cbdialog(QStringLiteral("C"), QStringLiteral("T"), ctInformation, Buttons(mbOK));
}

TEST_F(KitPromptsTest, NumberInputAllowsAMinusSignOnlyForNegativeRanges) {
    const struct {
        int min, max;
        const char* typed;
        bool result;
        int value;
    } cases[] = {
        {-10, 10, "-5", true, -5},
        {0, 10, "-5", true, 5},   // the minus sign cannot be typed
        {0, 10, "99", false, 99}, // above max: false, the number kept
        {-10, 10, "-11", false, -11},
    };
    for (const auto& c : cases) {
        // The value starts at 3, so a case that leaves it unchanged would show up as a failure.
        int value = 3;
        // The lambda captures c by reference; it runs during the cbinputnumber call below, while c
        // is still alive.
        WhenModal([&](QDialog* form) { Answer(form, QString::fromLatin1(c.typed)); });
        EXPECT_EQ(
            Mgr::cbinputnumber(QStringLiteral("C"), QStringLiteral("Number"), value, c.min, c.max),
            c.result)
            << c.typed;
        EXPECT_EQ(value, c.value) << c.typed;
    }
}

TEST_F(KitPromptsTest, CoordinateInputParsesThePairAndChecksTheGrid) {
    const struct {
        const char* typed;
        bool checkValid;
        bool result;
        int x, y;
    } cases[] = {
        {"  12 , 3", false, true, 12, 3},
        {"12;3", false, false, 1, 2},
        {"100, 5", true, false, 1, 2}, // outside the 8-column grid
        {"7, 5", true, true, 7, 5},
    };
    for (const auto& c : cases) {
        // Starting from 1, 2 gives the prefill the test checks, and it shows that a rejected
        // answer leaves both values untouched.
        int x = 1, y = 2;
        WhenModal([&](QDialog* form) {
            EXPECT_EQ(form->findChild<QLineEdit*>()->text(), QStringLiteral("1, 2"));
            Answer(form, QString::fromLatin1(c.typed));
        });
        EXPECT_EQ(Mgr::cbinputcoordinate(QStringLiteral("Go to"), QStringLiteral("Cell"), x, y,
                                         c.checkValid),
                  c.result)
            << c.typed;
        EXPECT_EQ(x, c.x) << c.typed;
        EXPECT_EQ(y, c.y) << c.typed;
    }
}

TEST_F(KitPromptsTest, CancelledInputsKeepTheirDefaults) {
    WhenModal([](QDialog* form) {
        // Escape after typing discards the typed text, so cbinput returns the default it was
        // given.
        TypeText(form, QStringLiteral("typed"));
        SendKey(form, Qt::Key_Escape);
    });
    EXPECT_EQ(Mgr::cbinput(QStringLiteral("C"), QStringLiteral("Name"), QStringLiteral("default")),
              QStringLiteral("default"));

    WhenModal([](QDialog* form) { SendKey(form, Qt::Key_Escape); });
    // A cancelled combo gives an empty string, not its first item.
    EXPECT_EQ(Mgr::InputCombo(QStringLiteral("C"), QStringLiteral("Pick"),
                              {QStringLiteral("a"), QStringLiteral("b")}),
              QString());
}

TEST_F(KitPromptsTest, FallbackTextsComeFromTheMessageTables) {
    EXPECT_EQ(KitPrompts::FallbackCaption(), QStringLiteral("< Fallback Mesage Service >"));
    // The message is the caption, "Message:", a blank line and the text, joined by newlines.
    EXPECT_EQ(KitPrompts::FallbackMessage(QStringLiteral("Disk full")),
              QStringLiteral("< Fallback Mesage Service >\nMessage:\n\nDisk full"));
}

} // namespace
} // namespace tabrino

namespace tabrino {
namespace {

// While the engine waits for background work (a password's key) the event loop runs: timers fire
// and windows paint; user input waits.
TEST(KitPromptsAwait, TheEventLoopRunsWhileWorkIsAwaited) {
    test::EnsureApp();
    WorkSignal work;
    // Atomic because the worker thread reads it while the main thread's timer sets it.
    std::atomic<bool> ticked{false};
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] { ticked = true; });
    // A zero-interval single-shot timer fires only when this thread's event loop processes events.
    // So ticked can become true only if AwaitWork runs that loop.
    timer.start(0);
    // The work ends only once the timer has fired on this thread (or after 10 s, which fails).
    std::thread worker([&] {
        // Polls at most 1000 times 10 ms, so after 10 s the work finishes anyway. The test cannot
        // hang; it fails on the check of ticked instead.
        for (int i = 0; i < 1000 && !ticked; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        work.Finish();
    });
    KitPrompts prompts;
    prompts.AwaitWork(work);
    // Joining before the checks ensures the worker has called Finish and no longer touches the
    // locals.
    worker.join();
    EXPECT_TRUE(ticked);
    EXPECT_TRUE(work.IsDone());
    // Work already finished returns at once.
    prompts.AwaitWork(work);
}

} // namespace
} // namespace tabrino
