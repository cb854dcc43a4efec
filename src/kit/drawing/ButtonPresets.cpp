/*
 * Writes the look of a CButton preset straight into the button's settings groups.
 * ApplyButtonPreset first runs the colour step, which derives the state and caption colours from
 * the preset colour or, in accent mode, only the caption colour. A switch on the preset kind then
 * overwrites shape, underline, font, border and animation fields, and for some kinds the colours
 * again. The order matters, because the link presets read Colors.Leave as left by the colour step.
 * Small helpers each fill one settings group.
 */
#include "kit/drawing/ButtonPresets.h"

#include "kit/controls/CButton.h"
#include "kit/drawing/KitColors.h"
#include "kit/drawing/KitValues.h"
#include "base/ColorRoutines.h"

namespace tabrino {

namespace {

constexpr TColor White = 0xFFFFFF;
constexpr TColor Black = 0x000000;

// The arguments go in the order leave, enter, down, line, which is not the order of the struct's
// fields.
void SetColors(CButtonColors& c, TColor leave, TColor enter, TColor down, TColor line) {
    c.Leave = leave;
    c.Enter = enter;
    c.Down = down;
    c.BLine = line;
}

// Bold is always cleared, and a point size of 0 keeps the current size. setFont is called only
// when the font actually changes.
void SetFamily(CButton& b, const QString& family, int pointSize = 0) {
    QFont font = b.font();
    font.setFamily(family);
    if (pointSize > 0) font.setPointSize(pointSize);
    font.setBold(false);
    if (font != b.font()) b.setFont(font);
}

void ColorsFromPresetColor(CButton& b) {
    TColor color = b.Preset.Color;
    // The global kind also stores ButtonGlobalColor back into Preset.Color.
    if (b.Preset.Kind == cbprGlobalApplyColor) color = b.Preset.Color = ButtonGlobalColor;
    if (b.UseAccentColor != acNone) {
        // The accent step already chose the state colours; only the caption must stay readable.
        const TColor text = TextColorFor(b.Colors.Leave);
        SetColors(b.TextColors, text, text, text, text);
        return;
    }
    // A white preset gets a face 25 darker on hover and black when pressed, with black captions
    // that turn white while pressed. Any other colour gets 40 lighter on hover, 40 darker for
    // pressed and the underline, and white captions.
    if (ResolveKitColor(color) == White) {
        SetColors(b.Colors, White, ChangeColorLight(White, -25), Black, Black);
        SetColors(b.TextColors, Black, Black, White, Black);
    } else {
        SetColors(b.Colors, color, ChangeColorLight(color, 40), ChangeColorLight(color, -40),
                  ChangeColorLight(color, -40));
        SetColors(b.TextColors, White, White, White, White);
    }
}

void Shape(CButton& b, int round, bool flat, bool flatComplete) {
    b.RoundAmount = round;
    b.FlatButton = flat;
    b.FlatComplete = flatComplete;
}

void Underline(CButton& b, bool enable, bool round = true, int thickness = 3) {
    b.UnderLine.Enable = enable;
    b.UnderLine.UnderLineRound = round;
    b.UnderLine.UnderLineThicknes = thickness;
}

} // namespace

void ApplyButtonPreset(CButton& b) {
    ColorsFromPresetColor(b);
    switch (b.Preset.Kind) {
    case cbprFluent:
    case cbprGlobalApplyColor:
        Shape(b, 10, false, false);
        Underline(b, false);
        b.Animations.FadeAnimation = true;
        break;
    case cbprFluentFlat:
        Shape(b, 10, true, false);
        Underline(b, false);
        b.Animations.FadeAnimation = true;
        break;
    case cbprFluentRound:
        Shape(b, 25, true, false);
        // A RoundAmount of 25 paints with a radius of 12.5, capped at half the button height. The
        // underline is 6 thick.
        Underline(b, true, true, 6);
        SetFamily(b, QStringLiteral("Segoe UI Semibold"));
        // ParentColor makes the painting skip the background fill.
        b.ParentColor = true;
        b.Animations.FadeAnimation = true;
        break;
    case cbprMetro:
        Shape(b, 0, true, false);
        Underline(b, true, false, 3);
        b.Animations.FadeAnimation = false;
        break;
    case cbprMetroLink:
        // The caption in the colour, on no face until hovered; a thin line beneath.
        Shape(b, 0, true, true);
        Underline(b, true, false, 2);
        // The caption is in the colour at rest and turns white once the coloured face fades in on
        // hover or press.
        SetColors(b.TextColors, b.Colors.Leave, White, White, b.Colors.Leave);
        b.Animations.FadeAnimation = true;
        break;
    case cbprMetroSimple:
        Shape(b, 0, true, false);
        Underline(b, false);
        b.Animations.FadeAnimation = false;
        break;
    case cbprMetroFade:
        Shape(b, 0, true, false);
        Underline(b, false);
        b.Animations.FadeAnimation = true;
        break;
    case cbprFluentGray:
        Shape(b, 10, true, false);
        Underline(b, false);
        SetColors(b.Colors, 0x4E4E4E, 0x5E5E5E, 0x878787, 0x878787);
        SetColors(b.TextColors, White, White, White, White);
        SetFamily(b, QStringLiteral("Segoe UI"));
        b.Animations.PressAnimation = true;
        b.Animations.FadeAnimation = true;
        break;
    case cbprClassic:
    case cbprNewClassic: {
        Shape(b, 0, false, false);
        Underline(b, false);
        SetFamily(b, QStringLiteral("Tahoma"), 8);
        // The state colours follow the system button face: 12 lighter on hover and 24 darker when
        // pressed.
        const TColor face = ButtonFaceColor();
        SetColors(b.Colors, face, ChangeColorLight(face, 12), ChangeColorLight(face, -24),
                  ChangeColorLight(face, -24));
        const TColor text = ResolveKitColor(SystemColor(sciBtnText));
        SetColors(b.TextColors, text, text, text, text);
        b.Preset.PenColorAuto = false;
        b.Pen.FormSyncedColor = false;
        b.Pen.Color = 0x808080;
        // The new classic look marks the hovered and pressed button with a blue border.
        b.Pen.EnableAlternativeColors = b.Preset.Kind == cbprNewClassic;
        b.Pen.AltHoverColor = 0xD77800;
        b.Pen.AltPressColor = 0x995400;
        b.Animations.FadeAnimation = false;
        b.Animations.PressAnimation = false;
        break;
    }
    case cbprWin32:
        Shape(b, 0, false, false);
        Underline(b, false);
        SetFamily(b, QStringLiteral("Tahoma"), 8);
        SetColors(b.Colors, 0xE1E1E1, 0xFBF1E5, 0xF7E4CC, 0xF7E4CC);
        SetColors(b.TextColors, Black, Black, Black, Black);
        b.Preset.PenColorAuto = false;
        b.Pen.FormSyncedColor = false;
        b.Pen.Color = 0xADADAD;
        b.Pen.EnableAlternativeColors = true;
        b.Pen.AltHoverColor = 0xD77800;
        b.Pen.AltPressColor = 0x995400;
        b.Animations.FadeAnimation = false;
        b.Animations.PressAnimation = false;
        break;
    case cbprAeroLink:
    case cbprLink: {
        // A command link: an arrow, the caption in the colour and a sub-text beneath, on no
        // face until hovered.
        Shape(b, b.Preset.Kind == cbprAeroLink ? 6 : 0, b.Preset.Kind == cbprLink, true);
        Underline(b, false);
        b.ButtonIcon = cicArrowRight;
        b.BImageLayout = cpLeft;
        b.SubTextEnabled = true;
        b.Allignment = taLeftJustify;
        const TColor caption = b.Colors.Leave;
        const TColor hover = ChangeColorLight(caption, -30);
        SetColors(b.TextColors, caption, hover, hover, caption);
        const TColor face = ButtonFaceColor();
        // A light face (brightness above 128) darkens by 14 on hover and 28 when pressed; a dark
        // face lightens by 18 and 36.
        const int towards = ColorBrightness(face, 255) > 128 ? -14 : 18;
        SetColors(b.Colors, face, ChangeColorLight(face, towards),
                  ChangeColorLight(face, 2 * towards), caption);
        // With PenColorAuto, the border is the current fill darkened by 18%.
        b.Preset.PenColorAuto = true;
        b.Animations.FadeAnimation = true;
        break;
    }
    // Only the colour step above applies for this kind.
    case cbprCustom:
        break;
    }
}

} // namespace tabrino
