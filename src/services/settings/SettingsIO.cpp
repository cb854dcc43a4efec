/*
 * Holds the process's one settings record and moves it between memory, "useroptions.cfg", the
 * engine and the kit. SettingsIO is the hub. Loading reads the file, then applies the interface
 * style and the engine's copies. Saving first records the active style so the file matches the
 * screen. A damaged file is rewritten straight after loading by a call back into SettingsIO in
 * save mode.
 */
#include "services/settings/SettingsIO.h"

#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"
#include "kit/drawing/KitValues.h"
#include "services/settings/SettingsFile.h"
#include "services/startup/AppFolders.h"
#include "services/styles/InterfaceStyles.h"

#include <QDir>
#include <QFileInfo>

namespace tabrino {
namespace {

TUserSettings DefaultUserSettings() {
    TUserSettings s;
    s.Workspace = DefaultWorkspace();
    return s;
}

} // namespace

TUserSettings& UserSettings() {
    // Built from the defaults on the first call; every later call returns this same record, so all
    // callers read and edit one object.
    static TUserSettings settings = DefaultUserSettings();
    return settings;
}

void ResetUserSettings() { UserSettings() = DefaultUserSettings(); }

void SetDefaultSettings(TGridSettings& g) {
    g.Sheet.EnableTopInfoBox = true;
    g.Sheet.Colons = 8;
    g.Sheet.Lines = 12;
    g.Sheet.EnableTopBoxLines = true;
    g.Sheet.EnableVertLines = true;
    g.Sheet.EnableHorizLines = true;
    g.Font.FontName = QStringLiteral("Tahoma");
    g.Colors.BackGround = 0xF3F3F3;
    g.Colors.TopBox = 0xD1D1D1;
    g.Colors.Text = 0;
    g.Colors.InfoText = 0;
    g.Colors.Lines = 0x808080;
    g.Colors.CellHigh = 0xD7821A;
    g.Colors.LineHigh = 0xFFFF00;
    g.OverrideDirtyStatus = false;
    g.AllowDrawSelection = true;
}

void PushSettingsToEngine(const TUserSettings& s) {
    Mgr::Options().DisableUndoAndRedo = s.DisableUndoAndRedo;
    Mgr::Options().ItemStateProgressbar = s.ItemStateProgressbar;
    TSheetSettings& sheet = Mgr::GridSettings().Sheet;
    sheet.EnableNumberBoxLines = s.NumberBoxLines;
    sheet.EnableVertLines = s.EnableVertLines;
    sheet.EnableHorizLines = s.EnableHorizLines;
}

bool SettingsIO(bool saveMode) {
    const QString folder = AppData();
    const QString path = folder + QStringLiteral("useroptions.cfg");
    TUserSettings& settings = UserSettings();
    if (saveMode) {
        // The style in use is copied in before writing, so the saved Theme matches the screen even
        // if the style changed since loading.
        settings.Theme = InterfaceStyles::Active();
        // mkdir creates a single level, so a data folder whose parent is missing also ends in the
        // warning.
        if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder)) {
            Mgr::cbdialog(OBJECTDATA(8), DIALOGS(90), ctWarning, Buttons(mbOK));
            return false;
        }
        return SettingsFile::Write(path, settings);
    }
    // Read may leave the record partly updated, so the style and engine steps below run whether it
    // succeeded or not.
    const bool good = SettingsFile::Read(path, settings, InterfaceStyles::Exists);
    if (settings.Theme != InterfaceStyles::Active()) InterfaceStyles::Apply(settings.Theme);
    PushSettingsToEngine(settings);
    if (!good) {
        Mgr::NewMessageToQueue(LangText(91), true);
        // Rewrites the file from the values now in memory, so the next start reads a whole file;
        // the write's result is not passed on.
        SettingsIO(true);
    }
    return true;
}

TColor AccentColorOfID(int id) {
    static constexpr TColor colors[] = {0x0000FF, 0xC77917, 0x00FF00, 0x00E1FF, 0xFF00FF, 0x000000};
    // IDs outside 1..6 fall back to the second entry: 0 and 7 both give the same colour as 2.
    return id >= 1 && id <= 6 ? colors[id - 1] : colors[1];
}

void ApplyAppearance(const TUserSettings& s) {
    static constexpr CButtonPreset presets[] = {cbprFluent,      cbprFluentRound, cbprFluentGray,
                                                cbprMetro,       cbprMetroSimple, cbprNewClassic,
                                                cbprWin32};
    // Seven presets serve IDs 0..6; any other ID uses the first.
    const int id = s.ThemeIDSelection >= 0 && s.ThemeIDSelection <= 6 ? s.ThemeIDSelection : 0;
    ButtonGlobalSync = true;
    ButtonGlobalPreset = presets[id];
    ButtonGlobalColor = AccentColorOfID(s.ColorID);
    CustomAccentColor = AccentColorOfID(s.ColorID);
}

} // namespace tabrino
