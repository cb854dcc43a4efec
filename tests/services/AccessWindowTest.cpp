// The access window: what Done and "Change password" do to the document's protection, and the
// window over them.
#include "engine/ScriptedPrompts.h"
#include "engine/grid/Mgr.h"
#include "kit/TestApp.h"
#include "kit/controls/CButton.h"
#include "kit/controls/CCheckBox.h"
#include "services/access/AccessEditor.h"
#include "services/access/TAccess.h"
#include "services/languages/Lang.h"
#include "services/languages/format/LangStructure.h"
#include "services/languages/format/LanguageList.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

#include <memory>

#include <gtest/gtest.h>

using namespace tabrino;
using namespace tabrino::test;

namespace {

// The document's protection as each case sets it before the editor is made; by default encryption
// is off, there is no password, the number is 100 and there is no old protection.
struct Start {
    bool Enabled = false;
    QString Password;
    int MaxSha = 100;
    bool Legacy = false;
};

// What Apply returns and what the document holds after it; Modified is the document's modified
// flag, which Apply sets only when something actually changed.
struct Expect {
    AccessEditor::Outcome Outcome;
    bool Enabled;
    QString Password;
    int MaxSha;
    bool Modified;
    bool Legacy;
    QStringList Told; // captions or texts of the messages shown, in order
};

// Enable and MaxSha go to Apply as the checkbox state and the typed text; an empty Answers list
// means ChangePassword is never called for that case.
struct Case {
    const char* Name;
    Start From;
    QList<QString> Answers; // to the password questions; a null string closes one without OK
    bool Enable;
    QString MaxSha;
    Expect To;
};

TEST(AccessEditor, DoneAndChangePassword) {
    // A null string closes a password question without OK, while QStringLiteral("") is an empty
    // answer confirmed with OK, as the "emptying the password" case uses.
    const QString nil;
    const QString a = QStringLiteral("alpha");
    const QString b = QStringLiteral("beta");
    using O = AccessEditor::Outcome;
    // The exact message texts the cases expect to be shown as dialogs.
    const QString differ = QStringLiteral("The two passwords differ. The password was not changed.");
    const QString needs =
        QStringLiteral("Encryption needs a password. Set one with \"Change password\" first.");
    // Worked cases: an emptied number applies as 1000 and marks the document modified;
    // "99999999999" gives BadNumber and leaves everything as it was, even the password typed
    // twice; "9" with no password gives NeedsPassword and the number stays 7.
    const QList<Case> cases = {
        {"nothing changed", {true, a, 100}, {}, true, QStringLiteral("100"),
         {O::Applied, true, a, 100, false, false, {}}},
        {"an emptied number is 1000", {true, a, 100}, {}, true, QString(),
         {O::Applied, true, a, 1000, true, false, {}}},
        {"new password typed twice", {false, QString(), 100}, {b, b}, true, QStringLiteral("100"),
         {O::Applied, true, b, 100, true, false, {}}},
        {"first question closed keeps the pending password", {true, a, 100}, {nil}, true,
         QStringLiteral("100"), {O::Applied, true, a, 100, false, false, {}}},
        {"second question closed keeps it", {true, a, 100}, {b, nil}, true, QStringLiteral("100"),
         {O::Applied, true, a, 100, false, false, {}}},
        {"two answers that differ keep it", {true, a, 100}, {b, a}, true, QStringLiteral("100"),
         {O::Applied, true, a, 100, false, false, {differ}}},
        {"encryption without a password is refused", {false, QString(), 7}, {}, true,
         QStringLiteral("9"), {O::NeedsPassword, false, QString(), 7, false, false, {needs}}},
        {"emptying the password with encryption on is refused", {true, a, 7},
         {QStringLiteral(""), QStringLiteral("")}, true, QStringLiteral("7"),
         {O::NeedsPassword, true, a, 7, false, false, {needs}}},
        {"a number too large changes nothing", {false, QString(), 7}, {b, b}, true,
         QStringLiteral("99999999999"),
         {O::BadNumber, false, QString(), 7, false, false,
          {QStringLiteral("'99999999999' is not a valid integer value")}}},
        {"switching encryption off", {true, a, 100, true}, {}, false, QStringLiteral("100"),
         {O::Applied, false, a, 100, true, false, {}}},
        {"old protection kept while unchanged", {true, a, 100, true}, {}, true,
         QStringLiteral("5"), {O::Applied, true, a, 5, true, true, {}}},
        {"old protection replaced by a new password", {true, a, 100, true}, {b, b}, true,
         QStringLiteral("100"), {O::Applied, true, b, 100, true, false, {}}},
    };
    // Each case gets its own prompts and engine, so no document state carries over; prompts is
    // declared first so it outlives the engine that uses it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ScriptedPrompts prompts;
        EngineScope engine(&prompts);
        Document& d = Mgr::Doc();
        d.EncryptionEnabled = c.From.Enabled;
        d.DocumentPassword = c.From.Password;
        d.EncryptionMaxSha = c.From.MaxSha;
        d.LegacyProtection = c.From.Legacy;
        AccessEditor editor;
        // Old protection counts only when the legacy flag and encryption are both on.
        EXPECT_EQ(editor.OldProtection(), c.From.Legacy && c.From.Enabled);
        if (!c.Answers.isEmpty()) {
            prompts.QueryAnswers = c.Answers;
            // ChangePassword takes QueryAnswers in order, the first as the password and the second
            // as its confirmation; it only holds the result as pending until Apply.
            editor.ChangePassword();
            // Both questions hide the answer.
            for (const AskedPrompt& q : prompts.Asked)
                if (q.Kind == QStringLiteral("query")) {
                    // Every query prompt must mask its input with '*'.
                    EXPECT_EQ(q.PasswordChar, QChar(u'*'));
                }
        }
        // Apply alone writes the document's fields; the checks after it compare every field, not
        // just the one the case is about.
        EXPECT_EQ(editor.Apply(c.Enable, c.MaxSha), c.To.Outcome);
        EXPECT_EQ(d.EncryptionEnabled, c.To.Enabled);
        EXPECT_EQ(d.DocumentPassword, c.To.Password);
        EXPECT_EQ(d.EncryptionMaxSha, c.To.MaxSha);
        EXPECT_EQ(d.DocumentModified, c.To.Modified);
        EXPECT_EQ(d.LegacyProtection, c.To.Legacy);
        // Only "dialog" prompts are messages told to the user; the "query" prompts are the
        // password questions themselves.
        QStringList told;
        for (const AskedPrompt& p : prompts.Asked)
            if (p.Kind == QStringLiteral("dialog")) told.append(p.Text);
        EXPECT_EQ(told, c.To.Told);
    }
}

// The window reads the document when it is made: the checkbox, the number field and the
// old-protection note all reflect the state set here.
TEST(AccessWindow, ShowsTheSettingsAndAppliesThemWithDone) {
    EnsureApp();
    ScriptedPrompts prompts;
    EngineScope engine(&prompts);
    Document& d = Mgr::Doc();
    d.EncryptionEnabled = true;
    d.DocumentPassword = QStringLiteral("old");
    d.LegacyProtection = true;
    TAccess window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Manage Acess"));
    EXPECT_TRUE(window.EnableEncryption()->Checked());
    EXPECT_EQ(window.MaxShaEdit()->text(), QStringLiteral("100"));
    EXPECT_FALSE(window.OldProtectionNote()->isHidden());
    EXPECT_EQ(window.ChangePasswordButton()->Text(), QStringLiteral("Change password"));
    // Digits only.
    for (const auto& [text, state] : {std::pair{QStringLiteral("12a"), QValidator::Invalid},
                                      std::pair{QStringLiteral("-1"), QValidator::Invalid},
                                      std::pair{QStringLiteral("99999999999"),
                                                QValidator::Acceptable}}) {
        // validate takes its text and position by reference, so each one is checked on a local
        // copy.
        QString typed = text;
        int at = 0;
        // The validator passes any string of digits however long; a number too large for an int is
        // refused later by Apply as BadNumber.
        EXPECT_EQ(window.MaxShaEdit()->validator()->validate(typed, at), state);
    }

    prompts.QueryAnswers = {QStringLiteral("new"), QStringLiteral("new")};
    // Clicking runs the password questions; the answers stay pending and the pending note appears.
    window.ChangePasswordButton()->click();
    EXPECT_FALSE(window.PendingNote()->isHidden());
    EXPECT_EQ(d.DocumentPassword, QStringLiteral("old")); // nothing applied before Done
    window.MaxShaEdit()->setText(QStringLiteral("250"));
    // Done applies the pending password and the typed number together, and the new password drops
    // the old protection.
    window.DoneButton()->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(d.DocumentPassword, QStringLiteral("new"));
    EXPECT_EQ(d.EncryptionMaxSha, 250);
    EXPECT_FALSE(d.LegacyProtection);
    EXPECT_TRUE(d.DocumentModified);

    // A language change re-reads the texts from the window's branch, and the reset to English
    // brings back the built-in ones.
    QEvent change(QEvent::LanguageChange);
    // With no language applied yet, a language change keeps the built-in texts.
    QApplication::sendEvent(&window, &change);
    EXPECT_EQ(window.DoneButton()->Text(), QStringLiteral("Done"));
    // A German structure whose AccessManager branch holds items "AM 0" to "AM 19", each keyed by
    // its position.
    auto language = std::make_unique<TLangStructure>(DE_DE);
    TLangBranch* items = language->AddBranch(QStringLiteral("AccessManager"));
    for (int position = 0; position < 20; ++position)
        items->AddItem(QStringLiteral("AM %1").arg(position), QString::number(position));
    Lang::ApplyStructure(std::move(language), *LanguageById(QStringLiteral("lang_DE")));
    const auto shown = [&window] {
        return QStringList{window.windowTitle(), window.ChangePasswordButton()->Text(),
                           window.DoneButton()->Text(), window.PendingNote()->text(),
                           window.OldProtectionNote()->text()};
    };
    // The window picks its texts by position in the branch: 0 for the title, 8 for Change
    // password, 11 for Done, 19 for the pending note and 18 for the old-protection note.
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("AM 0"), QStringLiteral("AM 8"), QStringLiteral("AM 11"),
                                    QStringLiteral("AM 19"), QStringLiteral("AM 18")}));
    Lang::ResetToBuiltIn();
    EXPECT_EQ(shown()[0], QStringLiteral("Manage Acess"));
    EXPECT_EQ(shown()[2], QStringLiteral("Done"));
}

// Discard drops the pending password and the checkbox change, and the dialog ends Rejected.
TEST(AccessWindow, DiscardAppliesNothing) {
    EnsureApp();
    ScriptedPrompts prompts;
    EngineScope engine(&prompts);
    TAccess window;
    // A fresh document has no legacy protection, so the note is hidden.
    EXPECT_TRUE(window.OldProtectionNote()->isHidden());
    prompts.QueryAnswers = {QStringLiteral("typed"), QStringLiteral("typed")};
    window.ChangePasswordButton()->click();
    window.EnableEncryption()->SetChecked(true);
    window.DiscardButton()->click();
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_TRUE(Mgr::Doc().DocumentPassword.isEmpty());
    EXPECT_FALSE(Mgr::Doc().EncryptionEnabled);
    EXPECT_FALSE(Mgr::Doc().DocumentModified);
}

} // namespace
