/*
 * Edits the open document's protection in two steps. The constructor snapshots the settings,
 * ChangePassword stages a new password in Pending, and Apply validates the number and the password
 * before writing everything back to Mgr::Doc() at once.
 */
#include "services/access/AccessEditor.h"

#include "engine/grid/ColorText.h"
#include "engine/grid/Mgr.h"
#include "services/access/AccessTexts.h"

namespace tabrino {

AccessEditor::AccessEditor() {
    const Document& d = Mgr::Doc();
    Enabled = d.EncryptionEnabled;
    Password = d.DocumentPassword;
    MaxSha = d.EncryptionMaxSha;
    // A document that is not encrypted never counts as old-protected.
    Legacy = d.EncryptionEnabled && d.LegacyProtection;
    Pending = Password;
}

bool AccessEditor::ChangePassword() {
    const QString caption = AccessWindowText(atNewPasswordCaption);
    QString first;
    if (!Mgr::cbinputquery(caption, AccessWindowText(atNewPasswordText), first, false, u'*'))
        return false;
    QString second;
    if (!Mgr::cbinputquery(caption, AccessWindowText(atRepeatPasswordText), second, false, u'*'))
        return false;
    // A mismatch is told, while an answer equal to the pending password returns false silently.
    if (first != second) {
        Mgr::cbdialog(caption, AccessWindowText(atPasswordsDiffer), ctWarning, Buttons(mbOK));
        return false;
    }
    if (first == Pending) return false;
    Pending = first;
    return true;
}

AccessEditor::Outcome AccessEditor::Apply(bool enabled, QString maxSha) {
    if (maxSha.isEmpty()) maxSha = QStringLiteral("1000");
    // The number is checked before the password, so a bad number is the first problem reported.
    const auto number = ReadInteger(maxSha);
    if (!number) {
        Mgr::cbdialog(AccessWindowText(atCaption), EConvertError(maxSha).Message(), ctError,
                      Buttons(mbOK));
        return Outcome::BadNumber;
    }
    // Turning encryption off with no password passes and stores the empty password.
    if (enabled && Pending.isEmpty()) {
        Mgr::cbdialog(AccessWindowText(atCaption), AccessWindowText(atNeedsPassword), ctWarning,
                      Buttons(mbOK));
        return Outcome::NeedsPassword;
    }
    Document& d = Mgr::Doc();
    // `protection` is computed from the old values before the assignments below overwrite them.
    const bool protection = d.EncryptionEnabled != enabled || d.DocumentPassword != Pending;
    // A change of the number alone marks the document as changed but keeps the old protection
    // flag.
    const bool changed = protection || d.EncryptionMaxSha != *number;
    d.DocumentPassword = Pending;
    d.EncryptionEnabled = enabled;
    d.EncryptionMaxSha = *number;
    if (protection) d.LegacyProtection = false;
    // The settings are written with the document: until it is saved they are a change.
    if (changed) d.DocumentModified = true;
    return Outcome::Applied;
}

} // namespace tabrino
