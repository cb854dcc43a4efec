#pragma once
// The enumerations of the control kit, shared by the controls, the dialogs and the settings that
// store them (ordinals are stored, so members are never reordered).

namespace tabrino {

// Looks a CButton takes each time it paints (unless cbprCustom).
enum CButtonPreset : int {
    cbprCustom,
    cbprFluent,
    cbprFluentFlat,
    cbprFluentRound,
    cbprMetro,
    cbprMetroLink,
    cbprMetroSimple,
    cbprMetroFade,
    cbprFluentGray,
    cbprClassic,
    cbprNewClassic,
    cbprGlobalApplyColor,
    cbprWin32,
    cbprAeroLink,
    cbprLink,
};
constexpr int ButtonPresetCount = cbprLink + 1;

// Where a control takes its main colour from.
enum CAccentColor : int { acNone, acAccent, acAccentAdjust, acAccentCustom };

enum CButtonState : int { mbsLeave, mbsEnter, mbsDown };

// Where a button's picture or icon stands beside its caption.
enum CPosition : int { cpLeft, cpRight, cpTop, cpBottom };

// Horizontal alignment of a caption.
enum TAlignment : int { taLeftJustify, taRightJustify, taCenter };

// The small vector glyphs a CButton can show.
enum CButtonIcon : int {
    cicNone,
    cicSegoeFluent, // the character in BSegoeIcon, drawn from the icon font
    cicYes,         // a tick
    cicTrueYes,     // a tick in a circle
    cicNo,          // a cross
    cicNoAllow,     // a barred circle
    cicRetry,       // a circular arrow
    cicQuestion,    // a question mark in a circle
    cicWarning,     // an exclamation mark in a triangle
    cicStar,        // a five-pointed star
    cicArrowRight,  // the arrow of the link presets
    cicFolder,
    cicSave,
    cicSettings,
};

// The large icons of CStandardIcon and the message dialogs.
enum VelIconType : int {
    ciconCheckmark,
    ciconError,
    ciconStop,
    ciconQuestion,
    ciconInformation,
    ciconWarning,
    ciconStar,
    ciconNone,
};

enum TCheckBoxState : int { cbUnchecked, cbChecked, cbGrayed };
enum CCheckBoxPresets : int { ccpNone, ccpDefault, ccpFluent, ccpMetro, ccpWin32 };
enum CCheckBoxDrawStyle : int { cdmFluent, cdmSharp, cdmMinimal, cdmShape, cdmDetalied, cdmWin32 };

enum CProgressPreset : int {
    cprNone,
    cprStandard,
    cprError,
    cprBlue,
    cprMarble,
    cprModern,
    cprBeacon,
    cprWindows,
};
enum CProgressAnimation : int { atyNone, atyFade, atySolid };

enum CSliderPreset : int { cspNone, cspFluent, cspMetro, cspWin32 };
enum CSliderState : int { cssLeave, cssEnter, cssDown };

// How CImage places its picture.
enum TDrawMode : int {
    dmFill,        // cover the control, cropping, keeping proportions
    dmFit,         // fit inside, keeping proportions, centred
    dmStretch,     // fill the control, ignoring proportions
    dmCenter,      // natural size, centred
    dmCenterFill,  // natural size, centred, when it covers the control; else dmFill
    dmCenter3Fill, // as wide as the control, proportions kept, centred vertically (a banner)
    dmCenterFit,   // natural size, centred, when it fits; else dmFit
    dmNormal,      // natural size at the top-left corner
    dmTile,        // repeated from the top-left corner
};

enum CColorBoxPresets : int { clpNone, clpFluent, clpMetro, clpWin32 };

// What a CGlassBlur shows behind its tint.
enum CBlurVersion : int { bvWallpaperBlurred, bvWallpaper, bvScreenshot };
// When a CGlassBlur takes its image again: only when shown, resized or asked, or also on a timer.
enum CGlassRefreshMode : int { gdmManual, gdmTimer };

} // namespace tabrino
