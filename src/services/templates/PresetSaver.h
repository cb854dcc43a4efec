#pragma once
// "Save as Preset": the open document stored as a new user preset "<workspace>Presets/template<n>"
// (n the first free number) with its name and description in config.txt. The user is told first
// that the feature is young, then asked for the name and the description; either cancelled ends
// it, either left blank ends it with a warning and writes nothing.
#include <QString>

namespace tabrino {

enum class TPresetOutcome { Saved, Cancelled, Blank, Failed };

struct TPresetResult {
    TPresetOutcome Outcome = TPresetOutcome::Cancelled;
    QString Folder; // the preset folder made, ending with "/"
};

// Asks through the engine's prompts and writes the document with Mgr::WriteSaveData. An empty
// `workspace` is the workspace setting.
TPresetResult SaveAsPreset(const QString& workspace = {});

} // namespace tabrino
