/*
 * Tests the message dialog, input box, input query and combo routines by opening each one modally
 * and driving it from an action queued with WhenModal. Each test registers its action before
 * calling Execute or a Show routine, because those block in the form's modal loop until the action
 * closes the form. Results are checked through the returned result number or string. Layout tests
 * compare the geometry of buttons, icon, prompt and footer with FButtonOffset, FButtonHeight and
 * DialogUnits. The fixture sends message beeps into a list, so each kind can be checked by its
 * beep code.
 */
#include "kit/dialogs/CDialog.h"
#include "kit/dialogs/CInputBox.h"
#include "kit/dialogs/DialogButtons.h"
#include "kit/dialogs/DialogRoutines.h"
#include "kit/dialogs/InputComboBox.h"
#include "kit/drawing/KitColors.h"

#include "kit/ModalDriver.h"
#include "kit/TestApp.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

using test::SendKey;
using test::TypeText;
using test::WhenModal;

class DialogBoxTest : public ::testing::Test {
protected:
    // Beeps sounded while a dialog runs are recorded here rather than played, so a test can
    // compare the codes after Execute returns.
    void SetUp() override {
        test::EnsureApp();
        SetMessageBeepHandler([this](int code) { Beeps.append(code); });
    }
    // Removing the handler keeps later tests from appending to the Beeps list of a fixture that
    // has already been destroyed.
    void TearDown() override { SetMessageBeepHandler(nullptr); }
    QList<int> Beeps;
};

// What the test does once the dialog is shown.
enum class Act { Click, Enter, CtrlEnter, Escape, ShiftEscape, Close, FocusThenEnter };

// One fresh dialog per case, so a default or focused button never carries over from an earlier
// case.
TEST_F(DialogBoxTest, ButtonsKeysAndCloseGiveTheirResultNumbers) {
    const struct {
        TMsgDlgButtons set;
        Act act;
        TMsgDlgBtn target; // the button clicked or focused
        int result;
    } cases[] = {
        {Buttons(mbYes, mbNo, mbNoToAll), Act::Click, mbNoToAll, mrNoToAll},
        {Buttons(mbYes, mbNo, mbNoToAll), Act::Enter, mbYes, mrYes},
        {Buttons(mbOK, mbCancel), Act::Enter, mbOK, mrOk},
        {Buttons(mbOK, mbCancel), Act::Escape, mbCancel, mrCancel},
        {Buttons(mbNo, mbCancel), Act::Enter, mbNo, mrNo},       // the first button in bit order
        {Buttons(mbNo, mbAll), Act::Enter, mbAll, mrAll},        // All is default
        {Buttons(mbYes, mbNo, mbAll), Act::Enter, mbYes, mrYes}, // the first created default wins
        {Buttons(mbRetry, mbYesToAll), Act::Enter, mbYesToAll, mrYesToAll},
        {Buttons(mbYes, mbNo), Act::FocusThenEnter, mbNo, mrNo}, // Enter on a focused button
        {Buttons(mbOK), Act::Close, mbOK, mrCancel},
        {Buttons(mbYes, mbNo), Act::Close, mbYes, mrCancel}, // 2 also without a Cancel button
        {Buttons(mbAbort, mbRetry, mbIgnore), Act::Click, mbIgnore, mrIgnore},
        {Buttons(mbHelp, mbClose), Act::Click, mbHelp, mrHelp},
        {Buttons(mbHelp, mbClose), Act::Click, mbClose, mrClose},
    };
    for (const auto& c : cases) {
        CDialog dialog;
        dialog.SetText(QStringLiteral("Proceed?"));
        dialog.SetButtons(c.set);
        // Registered before Execute, because Execute does not return until the queued action has
        // ended the modal loop.
        WhenModal([&](QDialog* form) {
            CButton* target = dialog.ButtonOf(c.target);
            // ASSERT_NE returns only from the lambda; the dialog then stays open until the
            // driver's ten-second deadline fails the test and closes it.
            ASSERT_NE(target, nullptr);
            switch (c.act) {
            case Act::Click:
                target->click();
                break;
            case Act::Enter:
                SendKey(form, Qt::Key_Return);
                break;
            case Act::Escape:
                SendKey(form, Qt::Key_Escape);
                break;
            case Act::FocusThenEnter:
                target->setFocus();
                SendKey(form, Qt::Key_Return);
                break;
            case Act::Close:
                // Closing the window without a button must give mrCancel, even for sets that have
                // no Cancel button.
                form->close();
                break;
            default:
                break;
            }
        });
        // The streamed set and target name the failing case, since every case runs in this one
        // test.
        EXPECT_EQ(dialog.Execute(), c.result) << "set " << c.set << " target " << c.target;
    }
}

// Enter or Escape with a modifier, and Escape without a Cancel button, must leave the form open; a
// click on No then ends each loop so Execute can return.
TEST_F(DialogBoxTest, EnterAndEscapeWithModifiersOrWithoutTheirButtonDoNothing) {
    CDialog dialog;
    dialog.SetButtons(Buttons(mbYes, mbNo, mbCancel));
    WhenModal([&](QDialog* form) {
        SendKey(form, Qt::Key_Return, Qt::ControlModifier);
        SendKey(form, Qt::Key_Escape, Qt::ShiftModifier);
        EXPECT_TRUE(form->isVisible());
        dialog.ButtonOf(mbNo)->click();
    });
    EXPECT_EQ(dialog.Execute(), mrNo);

    CDialog noCancel;
    noCancel.SetButtons(Buttons(mbYes, mbNo));
    WhenModal([&](QDialog* form) {
        SendKey(form, Qt::Key_Escape);
        EXPECT_TRUE(form->isVisible());
        noCancel.ButtonOf(mbNo)->click();
    });
    EXPECT_EQ(noCancel.Execute(), mrNo);
}

// With the default left-to-right direction, Yes stands rightmost and each later bit lies one
// FButtonOffset further left, all at the width of the widest caption.
TEST_F(DialogBoxTest, ButtonsStandRightToLeftInBitOrderWithOneWidth) {
    CDialog dialog;
    dialog.SetButtons(Buttons(mbYes, mbNo, mbNoToAll));
    WhenModal([&](QDialog*) {
        CButton* yes = dialog.ButtonOf(mbYes);
        CButton* no = dialog.ButtonOf(mbNo);
        CButton* noToAll = dialog.ButtonOf(mbNoToAll);
        EXPECT_EQ(yes->Text(), QStringLiteral("Yes"));
        EXPECT_EQ(no->Text(), QStringLiteral("No"));
        EXPECT_EQ(noToAll->Text(), QStringLiteral("No to All"));
        const int off = dialog.FButtonOffset;
        // The right margin is twice the offset: Yes ends at ClientWidth - 2 * off.
        EXPECT_EQ(yes->geometry().right() + 1, dialog.Form->ClientWidth() - 2 * off);
        EXPECT_EQ(no->geometry().right() + 1 + off, yes->x());
        EXPECT_EQ(noToAll->geometry().right() + 1 + off, no->x());
        EXPECT_EQ(yes->width(), noToAll->width());
        EXPECT_EQ(yes->height(), 32);
        // The row sits one offset above the bottom of the client area, with buttons 32 pixels
        // high.
        EXPECT_EQ(yes->y() + yes->height() + off, dialog.Form->ClientHeight());
        dialog.Form->close();
    });
    dialog.Execute();
}

TEST_F(DialogBoxTest, RightToLeftMirrorsTheRowAndTheIconAndLongCaptionsFit) {
    // The layout direction and the caption table are global, so both are saved here and restored
    // at the end; the EXPECT checks do not abort, so the restore lines still run.
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    const QStringList captions = DialogButtonCaptions();
    // A long caption checks that the shared width grows to fit its advance.
    DialogButtonCaptions()[mbNoToAll] = QStringLiteral("Nein, für keine der übrigen Dateien");
    CDialog dialog;
    dialog.SetText(QStringLiteral("Text"));
    dialog.SetButtons(Buttons(mbYes, mbNo, mbNoToAll));
    WhenModal([&](QDialog*) {
        CButton* yes = dialog.ButtonOf(mbYes);
        CButton* no = dialog.ButtonOf(mbNo);
        CButton* noToAll = dialog.ButtonOf(mbNoToAll);
        const int off = dialog.FButtonOffset;
        // Mirrored: Yes is now leftmost at 2 * off, and the later bits follow to the right.
        EXPECT_EQ(yes->x(), 2 * off); // the first button leftmost
        EXPECT_EQ(yes->geometry().right() + 1 + off, no->x());
        EXPECT_EQ(no->geometry().right() + 1 + off, noToAll->x());
        EXPECT_GT(noToAll->width(),
                  QFontMetrics(noToAll->font()).horizontalAdvance(DialogButtonCaption(mbNoToAll)));
        EXPECT_EQ(yes->width(), noToAll->width());
        EXPECT_GT(dialog.Icon->x(), dialog.Prompt->x()); // the icon at the right
        // The icon's right edge lies three horizontal dialog units from the right edge, mirroring
        // the left-to-right icon x of 3 * DialogUnits.x().
        EXPECT_EQ(dialog.Icon->geometry().right() + 1 + 3 * dialog.DialogUnits.x(),
                  dialog.Form->ClientWidth());
        dialog.Form->close();
    });
    dialog.Execute();
    DialogButtonCaptions() = captions;
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

// Twelve buttons are wider than the short text, so the form widens until the row starts one offset
// from the left and still ends 2 * off from the right.
TEST_F(DialogBoxTest, ButtonsThatDoNotFitWidenTheWindow) {
    CDialog dialog;
    dialog.SetText(QStringLiteral("Short"));
    dialog.SetEnableFooter(true);
    dialog.SetButtons(0x0FFF); // all twelve
    WhenModal([&](QDialog*) {
        const int off = dialog.FButtonOffset;
        CButton* leftmost = dialog.ButtonOf(mbClose);
        CButton* rightmost = dialog.ButtonOf(mbYes);
        EXPECT_EQ(leftmost->x(), off);
        EXPECT_EQ(rightmost->geometry().right() + 1, dialog.Form->ClientWidth() - 2 * off);
        EXPECT_EQ(dialog.Footer->width(), dialog.Form->ClientWidth());
        EXPECT_TRUE(dialog.Footer->isVisible());
        EXPECT_EQ(dialog.Footer->geometry().bottom() + 1, dialog.Form->ClientHeight());
        // The footer spans the full client width at the bottom and is one button high plus one
        // offset above and one below.
        EXPECT_EQ(dialog.Footer->height(), dialog.FButtonHeight + 2 * off);
        dialog.Form->close();
    });
    dialog.Execute();
}

// Prompt width is bounded in characters times the dialog unit X; the cases give the expected
// counts, e.g. 81 message characters cap at 62, 80 give 75 and 12 give 12.
TEST_F(DialogBoxTest, LabelWrapsAtSixtyTwoCharactersOrTheTextLength) {
    const struct {
        int length;
        bool message; // a message dialog (5 extra spacing units) or an input box
        int characters;
    } cases[] = {
        {81, true, 62}, {200, false, 62}, {80, true, 75}, {64, true, 59},
        {63, true, 63}, {70, false, 70},  {12, true, 12},
    };
    for (const auto& c : cases) {
        const QString text = QString(c.length, QLatin1Char('w'));
        CDialogBox* box = nullptr;
        CDialog dialog;
        CInputBox input;
        // Both objects are built on every pass, and box picks the one being checked so the wrap
        // expectations share one lambda.
        box = c.message ? static_cast<CDialogBox*>(&dialog) : &input;
        box->SetText(text);
        WhenModal([&](QDialog* form) {
            const int X = box->DialogUnits.x();
            EXPECT_EQ(box->Prompt->maximumWidth(), c.characters * X) << c.length;
            EXPECT_LE(box->Prompt->width(), c.characters * X) << c.length;
            form->close();
        });
        if (c.message)
            dialog.Execute();
        else
            input.Execute();
    }
}

// Each kind selects an icon and sounds one beep; the list must hold exactly that single code.
TEST_F(DialogBoxTest, KindsShowTheirIconAndSoundTheirBeep) {
    const struct {
        CMessageType kind;
        VelIconType icon;
        int beep;
    } cases[] = {
        {ctInformation, ciconInformation, 0},
        {ctError, ciconError, 20},
        {ctCritical, ciconStop, 20},
        {ctQuestion, ciconQuestion, 70},
        {ctSucess, ciconCheckmark, 50},
        {ctWarning, ciconWarning, 50},
        {ctStar, ciconStar, 0},
    };
    for (const auto& c : cases) {
        // Cleared per case, because the fixture keeps Beeps for the whole test.
        Beeps.clear();
        CDialog dialog;
        dialog.SetKind(c.kind);
        dialog.SetText(QStringLiteral("Hi"));
        WhenModal([&](QDialog* form) {
            EXPECT_EQ(dialog.Icon->SelectedIcon(), c.icon);
            // The icon sits where the label started; the label moved right of it and is at
            // least as high as the icon, so a short text stands centred beside it.
            EXPECT_EQ(dialog.Icon->pos(),
                      QPoint(3 * dialog.DialogUnits.x(), dialog.DialogUnits.y()));
            // The icon is 40 pixels wide, so the prompt starts 40 + FButtonOffset right of the
            // icon.
            EXPECT_EQ(dialog.Prompt->x(), dialog.Icon->x() + 40 + dialog.FButtonOffset);
            EXPECT_EQ(dialog.Prompt->height(), 40);
            // The client height leaves room for the 40-pixel icon, the button row and three
            // offsets.
            EXPECT_GE(dialog.Form->ClientHeight(),
                      dialog.Icon->y() + 40 + dialog.FButtonHeight + 3 * dialog.FButtonOffset);
            form->close();
        });
        dialog.Execute();
        EXPECT_EQ(Beeps, QList<int>{c.beep});
    }
}

// When text and form colours are too close, each text channel moves by 150: 0x20 + 150 gives 0xB6
// on the dark form, 0xC0 - 150 gives 0x2A on the light one.
TEST_F(DialogBoxTest, TextColourFollowsTheFormColour) {
    const struct {
        TColor form, text, expected;
    } cases[] = {
        {0xFFFFFF, 0x000000, 0x000000}, // far enough apart: unchanged
        {0x303030, 0x202020, 0xB6B6B6}, // too close on a dark form: lightened by 150
        {0xE0E0E0, 0xC0C0C0, 0x2A2A2A}, // too close on a light form: darkened by 150
    };
    for (const auto& c : cases) {
        CDialog dialog;
        dialog.SetFormColor(c.form);
        dialog.SetTextColor(c.text);
        WhenModal([&](QDialog* form) {
            EXPECT_EQ(ToTColor(dialog.Prompt->TextColor()), c.expected);
            // The form colour itself goes to the palette's Window role unchanged.
            EXPECT_EQ(ToTColor(form->palette().color(QPalette::Window)), c.form);
            form->close();
        });
        dialog.Execute();
    }
}

// Ok returns the edited text; Escape or closing returns the value set before, with DialogResult
// telling the two apart.
TEST_F(DialogBoxTest, InputBoxReturnsTheTextOnOkAndTheValueOtherwise) {
    {
        CInputBox box;
        box.SetValue(QStringLiteral("start"));
        WhenModal([&](QDialog* form) {
            // The edit has focus when shown and the typed text replaces "start", so the start
            // value must be selected.
            EXPECT_EQ(form->focusWidget(), box.Edit);
            TypeText(form, QStringLiteral("typed"));
            SendKey(form, Qt::Key_Return);
        });
        EXPECT_EQ(box.Execute(), QStringLiteral("typed"));
        EXPECT_EQ(box.DialogResult, cidrOk);
    }
    {
        CInputBox box;
        box.SetValue(QStringLiteral("start"));
        WhenModal([&](QDialog* form) {
            TypeText(form, QStringLiteral("more"));
            SendKey(form, Qt::Key_Escape);
        });
        EXPECT_EQ(box.Execute(), QStringLiteral("start"));
        EXPECT_EQ(box.DialogResult, cidrCancel);
    }
    {
        // Without Cancel, Escape does nothing; closing the window still cancels.
        CInputBox box;
        // Without Cancel there is no Cancel button, so Escape is ignored, yet closing the window
        // still reports cidrCancel.
        box.SetCanCancel(false);
        box.SetValue(QStringLiteral("v"));
        WhenModal([&](QDialog* form) {
            EXPECT_EQ(box.ButtonOf(mbCancel), nullptr);
            SendKey(form, Qt::Key_Escape);
            EXPECT_TRUE(form->isVisible());
            form->close();
        });
        EXPECT_EQ(box.Execute(), QStringLiteral("v"));
        EXPECT_EQ(box.DialogResult, cidrCancel);
    }
}

// Numbers only keeps the digits of "-1a2 3", dropping the minus, the letter and the blank.
TEST_F(DialogBoxTest, InputBoxEditRulesAndPlacement) {
    CInputBox box;
    box.SetNumbersOnly(true);
    box.SetPasswordChar(QLatin1Char('*'));
    WhenModal([&](QDialog* form) {
        TypeText(form, QStringLiteral("-1a2 3"));
        EXPECT_EQ(box.Edit->text(), QStringLiteral("123"));
        EXPECT_EQ(box.Edit->echoMode(), QLineEdit::Password);
        EXPECT_EQ(box.Edit->x(), box.Prompt->x());
        // The edit sits one offset below the prompt and is as wide as the client area minus the
        // prompt's left margin on both sides.
        EXPECT_EQ(box.Edit->y(), box.Prompt->geometry().bottom() + 1 + box.FButtonOffset);
        EXPECT_EQ(box.Edit->width(), box.Form->ClientWidth() - 2 * box.Prompt->x());
        EXPECT_GT(box.ButtonOf(mbOK)->y(), box.Edit->geometry().bottom());
        box.ButtonOf(mbOK)->click();
    });
    EXPECT_EQ(box.Execute(), QStringLiteral("123"));
}

// Closing the window returns false and leaves value as it was; keypad Enter confirms, returns true
// and writes the text back.
TEST_F(DialogBoxTest, InputQueryChangesTheValueOnlyWhenConfirmed) {
    QString value = QStringLiteral("old");
    WhenModal([](QDialog* form) {
        TypeText(form, QStringLiteral("er"));
        form->close();
    });
    EXPECT_FALSE(ShowInputQuery(QStringLiteral("T"), QStringLiteral("Name"), value, true, false,
                                QChar(), cbprFluent, CDialogBox::DefaultFormColor, false, 255,
                                true));
    EXPECT_EQ(value, QStringLiteral("old"));
    WhenModal([](QDialog* form) {
        TypeText(form, QStringLiteral("er"));
        SendKey(form, Qt::Key_Enter, Qt::KeypadModifier);
    });
    EXPECT_TRUE(ShowInputQuery(QStringLiteral("T"), QStringLiteral("Name"), value, true, false,
                               QChar(), cbprFluent, CDialogBox::DefaultFormColor, false, 255,
                               true));
    EXPECT_EQ(value, QStringLiteral("er")); // the start text was selected and replaced
}

TEST_F(DialogBoxTest, SimpleMessageHasOneOkButtonAndTheFooter) {
    WhenModal([](QDialog* form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Message"));
        QList<CButton*> buttons;
        // Every widget is scanned because the test has no direct access to the dialog object
        // ShowSimpleMessage builds.
        for (QWidget* w : form->findChildren<QWidget*>())
            if (auto* b = dynamic_cast<CButton*>(w)) buttons.append(b);
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons[0]->Text(), QStringLiteral("Ok"));
        EXPECT_TRUE(buttons[0]->Default());
        // The uninstaller's buttons keep their own accent look, whatever the global style.
        EXPECT_TRUE(buttons[0]->Preset.IgnoreGlobalSync);
        EXPECT_EQ(buttons[0]->UseAccentColor, acAccentAdjust);
        SendKey(form, Qt::Key_Return);
    });
    ShowSimpleMessage(QStringLiteral("Done."));
}

// The combo is not editable and starts on the first item; Return returns the chosen item, while
// Escape or closing returns an empty string.
TEST_F(DialogBoxTest, InputComboReturnsTheChosenItemOrNothing) {
    const QStringList items = {QStringLiteral("first"), QStringLiteral("second")};
    WhenModal([](QDialog* form) {
        auto* combo = form->findChild<QComboBox*>();
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentIndex(), 0);
        EXPECT_FALSE(combo->isEditable());
        combo->setCurrentIndex(1);
        SendKey(form, Qt::Key_Return);
    });
    EXPECT_EQ(ShowInputCombo(QStringLiteral("C"), QStringLiteral("Pick"), items),
              QStringLiteral("second"));
    WhenModal([](QDialog* form) { SendKey(form, Qt::Key_Escape); });
    EXPECT_EQ(ShowInputCombo(QStringLiteral("C"), QStringLiteral("Pick"), items), QString());
    WhenModal([](QDialog* form) { form->close(); });
    EXPECT_EQ(ShowInputCombo(QStringLiteral("C"), QStringLiteral("Pick"), items), QString());
}

} // namespace
} // namespace tabrino
