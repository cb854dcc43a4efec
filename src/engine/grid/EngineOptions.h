#pragma once
// The user settings that engine operations read. The settings module fills them; they start at
// the settings' defaults.
#include <QtGlobal>

namespace tabrino {

struct EngineOptions {
    bool DisableUndoAndRedo = false;   // undo and redo switched off
    bool ItemStateProgressbar = false; // show progress while an undo snapshot is written
    // The cost of deriving the key of a protected document's password when it is saved: Argon2id
    // passes and memory, libsodium's "moderate" limits. Never below its "interactive" limits
    // (DocumentProtection.h), which tests use to run faster.
    quint64 ProtectionOps = 3;
    quint64 ProtectionMemoryKiB = 256 * 1024;
};

} // namespace tabrino
