#pragma once
// The looks of the CButton presets.
namespace tabrino {

class CButton;

// Applies Button.Preset.Kind (anything but cbprCustom): first the colours from the preset
// colour (only without an accent mode; cbprGlobalApplyColor takes ButtonGlobalColor), then the
// preset's own shape, font and animation settings.
void ApplyButtonPreset(CButton& Button);

} // namespace tabrino
