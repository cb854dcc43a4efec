/*
 * Checks a settings window's values before they are applied, and converts between the auto-save
 * bar's positions and the stored intervals. IntegerRules lists each bounded integer as a member
 * pointer with its range and page, so one loop can check them all. ValidateSettings follows the
 * window's page order. User Interface integers come first, then the style, then Storage's
 * auto-save and workspace checks, then the other pages' integers. Only the first problem is
 * returned.
 */
#include "services/settings/SettingsRules.h"

#include "services/settings/SettingsTexts.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace tabrino {
namespace {

// Milliseconds for bar positions 1 to 6; index 0 is position 1, so a position p reads element p -
// 1.
constexpr std::array<int, 6> AutoSaveSteps = {0, 60000, 300000, 600000, 1800000, 3600000};

// One integer setting the window carries, its range and the page that shows it.
struct IntegerRule {
    // Read as values.*Field, so adding a bounded setting needs only a new row in IntegerRules, not
    // new checking code.
    int TUserSettings::*Field;
    int Min;
    int Max;
    TSettingsPage Page;
    const char* Name; // the setting's key text, shown in the problem
};

constexpr IntegerRule IntegerRules[] = {
    {&TUserSettings::ScrollMultiplier, 1, 80, spUserInterface, "Scroll Multiplier"},
    {&TUserSettings::EditorMethod, 0, 1, spUserInterface, "Editor Method"},
    {&TUserSettings::AutoLineSizeHeight, 5, 200, spUserInterface, "Auto Line-Size Height"},
    {&TUserSettings::NotificationSound, 0, 1, spExperience, "Notification Sound"},
    {&TUserSettings::ThemeIDSelection, 0, 6, spExperience, "Theme ID Selection"},
    {&TUserSettings::ColorID, 1, 6, spExperience, "Color ID"},
};

} // namespace

int AutoSavePositionOf(int milliseconds) {
    for (int i = 0; i < int(AutoSaveSteps.size()); ++i)
        if (AutoSaveSteps[i] == milliseconds) return i + 1;
    // An interval that is not a step, such as 120000, lands on position 5, whose interval is
    // 1800000.
    return 5;
}

int AutoSaveIntervalOf(int position) {
    // The position is clamped first, so 0 reads as position 1 (off) and 9 as position 6.
    return AutoSaveSteps[std::clamp(position, 1, 6) - 1];
}

void CopyWindowSettings(const TUserSettings& from, TUserSettings& to) {
    to.Workspace = from.Workspace;
    to.Theme = from.Theme;
    to.ScrollMultiplier = from.ScrollMultiplier;
    to.AutoSaveInterval = from.AutoSaveInterval;
    to.DisableUndoAndRedo = from.DisableUndoAndRedo;
    to.EditorMethod = from.EditorMethod;
    to.AutomaticLineSizing = from.AutomaticLineSizing;
    to.AutoLineSizeHeight = from.AutoLineSizeHeight;
    to.NumberPane = from.NumberPane;
    to.NumberBoxLines = from.NumberBoxLines;
    to.ItemStateProgressbar = from.ItemStateProgressbar;
    to.GrayScalePrint = from.GrayScalePrint;
    to.AllowTopMenuButton = from.AllowTopMenuButton;
    to.AutoOpenLastDocument = from.AutoOpenLastDocument;
    to.ColorID = from.ColorID;
    to.ThemeIDSelection = from.ThemeIDSelection;
    to.ItemHighlighting = from.ItemHighlighting;
    to.LocalAssociationsOnly = from.LocalAssociationsOnly;
    to.InstantScroll = from.InstantScroll;
    to.EnableVertLines = from.EnableVertLines;
    to.EnableHorizLines = from.EnableHorizLines;
    to.DragOverSelection = from.DragOverSelection;
    to.TipsOnStartup = from.TipsOnStartup;
    to.SaveValueOnNavigation = from.SaveValueOnNavigation;
    to.NotificationSound = from.NotificationSound;
}

std::optional<SettingsProblem> ValidateSettings(const TUserSettings& values,
                                                bool (*styleExists)(const QString&)) {
    const auto outOfRange = [](const char* name) {
        return SettingsText(stOutOfRange).replace(QStringLiteral("%1"), QString::fromLatin1(name));
    };
    // A null styleExists skips the style check altogether.
    if (styleExists && !styleExists(values.Theme))
        return SettingsProblem{spUserInterface, outOfRange("Theme")};
    for (const IntegerRule& rule : IntegerRules) {
        const int v = values.*rule.Field;
        if (rule.Page == spUserInterface && (v < rule.Min || v > rule.Max))
            return SettingsProblem{rule.Page, outOfRange(rule.Name)};
    }
    // The round trip accepts only the six steps: 300000 maps to position 3 and back to 300000 and
    // passes, while 120000 maps to 5 and back to 1800000 and is reported.
    if (AutoSaveIntervalOf(AutoSavePositionOf(values.AutoSaveInterval)) != values.AutoSaveInterval)
        return SettingsProblem{spStorage, outOfRange("Auto save interval")};
    const QString& folder = values.Workspace;
    // Any character below 0x20, such as a tab or a line break, makes the path unusable.
    const bool control = std::any_of(folder.begin(), folder.end(), [](QChar c) { return c.unicode() < 0x20; });
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || control)
        return SettingsProblem{spStorage, SettingsText(stNotAFullPath)};
    // A folder that does not exist yet passes here; only an existing path that is not a folder is
    // refused.
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir()) return SettingsProblem{spStorage, SettingsText(stIsAFile)};
    // A second pass over the same table, for the pages after User Interface, so problems come out
    // in page order.
    for (const IntegerRule& rule : IntegerRules) {
        const int v = values.*rule.Field;
        if (rule.Page != spUserInterface && (v < rule.Min || v > rule.Max))
            return SettingsProblem{rule.Page, outOfRange(rule.Name)};
    }
    return std::nullopt;
}

} // namespace tabrino
