/*
 * Tests CHotKey, which turns a text shortcut such as "Ctrl+S" into key codes and fires OnExecute
 * when a poll finds the combination held in the KeyStateTracker. Key events sent to the form
 * update the tracker and trigger a poll. ExecuteOnce, RepeatUntilNot and the focus mode decide
 * which polls fire. The fixture resets the shared tracker before and after each test, because its
 * key states outlive any one hot key.
 */
#include "kit/hotkeys/CHotKey.h"
#include "kit/hotkeys/KeyState.h"
#include "kit/drawing/KitValues.h"

#include "kit/TestApp.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

class HotKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tracker is a singleton, so keys left down by an earlier test would otherwise count
        // as held.
        KeyStateTracker::Instance().Clear();
        Form.resize(200, 100);
        Form.show();
        Activate(&Form);
        Key.OnExecute = [this](CHotKey* sender, CHKeyFocusMode mode, const QString& shortcut) {
            EXPECT_EQ(sender, &Key);
            EXPECT_EQ(mode, Key.Mode());
            EXPECT_EQ(shortcut, Key.ShortCut());
            ++Fired;
        };
    }
    void TearDown() override {
        // Disabled first, so no poll fires while the fixture is torn down; the style name set by a
        // test is cleared as well.
        Key.SetEnabled(false);
        KeyStateTracker::Instance().Clear();
        ActiveStyleName.clear();
    }
    static void Activate(QWidget* w) {
        w->activateWindow();
        QApplication::setActiveWindow(w);
    }
    // A key event delivered to the form, as the window system would.
    void Key_(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent e(type, key, modifiers);
        QApplication::sendEvent(&Form, &e);
    }
    void Press(int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        Key_(QEvent::KeyPress, key, m);
    }
    void Release(int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        Key_(QEvent::KeyRelease, key, m);
    }

    // Members initialise in declaration order, so the application exists before Form and Key are
    // built, as Qt widgets require.
    QApplication& App = test::EnsureApp(); // before the widgets
    QWidget Form;
    CHotKey Key{&Form};
    int Fired = 0;
};

// The cases expect an unrecognised name to yield the code of its first character: F1 gives 70
// ('F'), Space gives 83 ('S'); the empty name gives 0.
TEST_F(HotKeyTest, KeyNamesMapToKeyCodes) {
    const struct {
        const char* name;
        int code;
    } cases[] = {
        {"ctrl", 17},  {"CONTROL", 17}, {"Shift", 16}, {"alt", 18},   {"Esc", 27}, {"escape", 27},
        {"enter", 13}, {"tab", 9},      {"home", 36},  {"menu", 93},  {"del", 46}, {"Delete", 46},
        {"left", 37},  {"up", 38},      {"right", 39}, {"down", 40},  {"/", 191},  {"S", 83},
        {"s", 115},    {"5", 53},       {"F1", 70},    {"Space", 83}, {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CHotKey::KeyCodeOf(QString::fromLatin1(c.name)), c.code) << c.name;
}

TEST_F(HotKeyTest, CombinationsIgnoreBlanksAndLetterCaseMatters) {
    Press(Qt::Key_Control, Qt::ControlModifier);
    Press(Qt::Key_S, Qt::ControlModifier);
    // Blanks around "+" and the order of the parts do not matter.
    for (const char* text : {"Ctrl + S", "ctrl+S", "S+Ctrl"}) {
        Key.SetShortCut(QString::fromLatin1(text));
        EXPECT_TRUE(Key.CombinationHeld()) << text;
    }
    // "s" is key code 115 (F4), not the S key.
    Key.SetShortCut(QStringLiteral("Ctrl+s"));
    EXPECT_FALSE(Key.CombinationHeld());
    Press(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(Key.CombinationHeld());
    // Keys released elsewhere: a key event without the Control modifier puts Ctrl up.
    Release(Qt::Key_F4);
    EXPECT_FALSE(KeyStateTracker::Instance().IsKeyDown(17));
}

TEST_F(HotKeyTest, ExecuteOnceFiresOncePerHold) {
    Key.SetShortCut(QStringLiteral("Ctrl+S"));
    Key.SetEnabled(true);
    Press(Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(Fired, 0);
    // A poll fires only after every key of the combination is down.
    Press(Qt::Key_S, Qt::ControlModifier); // the key event itself triggers a poll
    EXPECT_EQ(Fired, 1);
    Key.Poll();
    Key.Poll();
    EXPECT_EQ(Fired, 1);
    Release(Qt::Key_S, Qt::ControlModifier);
    // The release ends the hold, so the next press fires again.
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Fired, 2);

    // Without ExecuteOnce every poll of the hold fires.
    Key.SetExecuteOnce(false);
    // Each of the two polls fires while the keys stay down: 2 + 2 = 4.
    Key.Poll();
    Key.Poll();
    EXPECT_EQ(Fired, 4);
}

TEST_F(HotKeyTest, RepeatUntilNotFiresWhileTheCombinationIsNotHeld) {
    Key.SetShortCut(QStringLiteral("Alt+X"));
    Key.SetRepeatUntilNot(true);
    // Turning RepeatUntilNot on switches ExecuteOnce off.
    EXPECT_FALSE(Key.ExecuteOnce());
    Key.Poll();
    Key.Poll();
    Key.Poll();
    EXPECT_EQ(Fired, 3);
    Press(Qt::Key_Alt, Qt::AltModifier);
    Press(Qt::Key_X, Qt::AltModifier);
    // Once Alt+X is held, polls stop firing.
    Key.Poll();
    EXPECT_EQ(Fired, 3);
}

TEST_F(HotKeyTest, FocusModesLimitWhenTheCombinationCounts) {
    Key.SetShortCut(QStringLiteral("Ctrl+S"));
    Key.SetExecuteOnce(false);
    Press(Qt::Key_Control, Qt::ControlModifier);
    Press(Qt::Key_S, Qt::ControlModifier);

    QWidget other;
    other.show();
    Activate(&other);
    ASSERT_FALSE(Form.isActiveWindow());
    // The default mode counts the combination only while Form is the active window.
    Key.Poll();
    EXPECT_EQ(Fired, 0); // the form is not active
    Key.SetMode(chfGlobal);
    Key.Poll();
    EXPECT_EQ(Fired, 1);

    QLineEdit edit(&Form);
    edit.show();
    // In this mode the combination counts only while the parent component has focus; with no
    // parent set, nothing fires.
    Key.SetMode(chfControlFocused);
    Key.SetParentComponent(&edit);
    Activate(&Form);
    edit.setFocus();
    ASSERT_TRUE(edit.hasFocus());
    Key.Poll();
    EXPECT_EQ(Fired, 2);
    Key.SetParentComponent(nullptr);
    const int before = Fired;
    Key.Poll();
    EXPECT_EQ(Fired, before);

    // Nothing while the style that disables hot keys is active.
    Key.SetMode(chfGlobal);
    ActiveStyleName = QStringLiteral("Mountain_Mist");
    Key.Poll();
    EXPECT_EQ(Fired, before);
}

TEST_F(HotKeyTest, LegacyShortCutSetsTheText) {
    Key.SetLegacyShortCut(QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(Key.ShortCut(), QStringLiteral("Ctrl+S"));
    // An interval of 0 is raised to 1.
    Key.SetVerifyInterval(0);
    EXPECT_EQ(Key.VerifyInterval(), 1);
}

} // namespace
} // namespace tabrino
