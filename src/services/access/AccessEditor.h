#pragma once
// What the access window does, without the window: it edits the open document's protection
// (EncryptionEnabled, DocumentPassword, EncryptionMaxSha), asking and telling through the
// engine's prompts. The window only shows the controls and calls these.
#include <QString>

namespace tabrino {

class AccessEditor {
public:
    // Reads the document's settings: the pending password starts as its password.
    AccessEditor();

    bool StartEnabled() const { return Enabled; }
    QString StartMaxSha() const { return QString::number(MaxSha); }
    QString PendingPassword() const { return Pending; }
    bool PasswordPending() const { return Pending != Password; }
    // The document is protected with the older cipher, which a change here replaces.
    bool OldProtection() const { return Legacy; }

    // "Change password": the new password asked twice, hidden. A question closed without OK, or
    // two answers that differ (told), keep the pending password. True when it changed.
    bool ChangePassword();

    enum class Outcome {
        Applied,       // the settings are the document's now; the window closes
        NeedsPassword, // encryption ticked without a password: refused, told, nothing applied
        BadNumber,     // the number is no 32-bit integer: refused, told, nothing applied
    };
    // "Done": an empty number is 1000. Everything is checked before anything is applied; a
    // change marks the document as changed, and a change of the password or of the encryption
    // gives an old-protected document the new protection.
    Outcome Apply(bool enabled, QString maxSha);

private:
    bool Enabled;
    QString Password;
    int MaxSha;
    bool Legacy;
    QString Pending;
};

} // namespace tabrino
