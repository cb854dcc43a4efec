#pragma once
// CButton: the kit's push button. Its look comes from a preset (applied each time it paints),
// the accent mode, the application-wide button style (ButtonGlobalSync) and its own colours.
//
// Settings are public fields read at paint time; after changing one on a shown button, call
// update() (or the group's Changed()). A click sets the modal result of the button's window when
// ModalResult is not 0 and the window is a dialog. With Default, Enter without modifier keys
// clicks the button from anywhere in its window; with Cancel, Escape does; among several
// default (or cancel) buttons of one window the first created wins.
#include "kit/drawing/ButtonSettings.h"
#include "kit/controls/ControlTypes.h"

#include <QAbstractButton>
#include <QFont>
#include <QPixmap>

class QPainter;
class QVariantAnimation;

namespace tabrino {

class CButton : public QAbstractButton {
public:
    explicit CButton(QWidget* parent = nullptr);
    ~CButton() override;

    QString Text() const { return text(); }
    void SetText(const QString& Text) { setText(Text); }

    QString SubText;
    bool SubTextEnabled = false;
    QFont SubTextFont;
    CFontAutoSize FontAutoSize{this};
    CButtonIcon ButtonIcon = cicNone;
    QString BSegoeIcon;       // the character shown with cicSegoeFluent
    bool BSegoeMetro = false; // draw that character in the caption's colour at caption size
    QPixmap BPicture;         // shown instead of an icon when set
    CPosition BImageLayout = cpLeft;
    bool ShowCaption = true;
    TAlignment Allignment = taCenter;
    int TextWallSpacing = 10;
    int RoundAmount = 10; // the corner's ellipse diameter in pixels
    bool RoundTransparent = true;
    bool FlatButton = false;   // no border
    bool FlatComplete = false; // no face either until hovered or pressed
    CAccentColor UseAccentColor = acAccentAdjust;
    CButtonColors Colors{this};
    CButtonColors TextColors{this};
    CGradientOptions GradientOptions{this};
    CButtonPresets Preset{this};
    CButtonUnderline UnderLine{this};
    CButtonPen Pen{this};
    CButtonAnimations Animations{this};
    int ModalResult = 0;
    // Whether the corners show the parent; when false they are filled with Color.
    bool ParentColor = true;
    TColor Color = 0xFF00000F; // the button-face system colour

    CButtonState State() const;
    // Shows the button in a state until the pointer or a key changes it.
    void SetState(CButtonState State);

    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value);

    // Takes the template's look: preset colour, kind, automatic pen, apply-once, accent mode,
    // state colours, flat settings, cursor, font, font auto-size, gradient, corner rounding and
    // transparency, text colours and underline. A copied cbprFluent becomes cbprCustom.
    void CopyLookFrom(const CButton& Template);

    // The colour step done before every paint: global sync, accent colours, then the preset.
    // Public so that a caller can read the colours a paint would use.
    void ResolveLook();

    // The order in which buttons were created; the first default or cancel button wins.
    quint64 CreationSerial() const { return FSerial; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WatchWindowKeys();
    bool IsFirstWith(bool CButton::*Flag) const;
    void AnimatePress(bool Down);
    void AnimateHover(bool In);
    void PaintFace(QPainter& p);
    void PaintContent(QPainter& p, const QRectF& face);

    bool FDefault = false;
    bool FCancel = false;
    bool FForcedState = false;
    CButtonState FState = mbsLeave;
    quint64 FSerial = 0;
    QWidget* FWatchedWindow = nullptr;
    double FHover = 0;  // 0 leave .. 1 hovered, animated
    double FShrink = 0; // 0 .. 1 of PAShrinkAmount, animated
    QVariantAnimation* FHoverAnim = nullptr;
    QVariantAnimation* FPressAnim = nullptr;
};

} // namespace tabrino
