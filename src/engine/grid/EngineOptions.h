#pragma once
// The user settings that engine operations read. The settings module fills them; they start at
// the settings' defaults.

namespace tabrino {

struct EngineOptions {
    bool DisableUndoAndRedo = false;   // undo and redo switched off
    bool ItemStateProgressbar = false; // show progress while an undo snapshot is written
};

} // namespace tabrino
