/*
 * Builds a modal colour chooser on demand, runs it, and tears it down after each run. Execute
 * calls Build, which creates the wheel, brightness strip, palette, preview and buttons as children
 * of a fresh DialogForm, and wires each part's change callback to SetCurrent with that part as the
 * source. SetCurrent is the single path colour takes: it stores FCurrent and pushes it into every
 * part except the source, guarded by FUpdating so that change signals raised while pushing do not
 * re-enter. After exec returns, the form is deleted and every part pointer is reset to null, so a
 * later SetCurrent only touches parts of a running dialog.
 */
#include "kit/color/CColorDialog.h"

#include "kit/controls/CButton.h"
#include "kit/color/CColorBox.h"
#include "kit/color/CColorBright.h"
#include "kit/color/CColorWheel.h"
#include "kit/dialogs/DialogButtons.h"
#include "kit/dialogs/DialogForm.h"
#include "kit/drawing/KitColors.h"
#include "base/ColorRoutines.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>
#include <QSpinBox>

namespace tabrino {

namespace {

// Layout in pixels; Advanced adds AdvancedExtra to the height for the row of R, G, B, hexadecimal
// and decimal fields.
constexpr int WindowWidth = 600;
constexpr int WindowHeight = 300;
constexpr int AdvancedExtra = 100;
constexpr int Margin = 16;

// The old colour beside the new one.
class ColorPreview : public QWidget {
public:
    // Keeps pointers to the dialog's FOld and FCurrent rather than values, so each repaint shows
    // them as they are at that moment; the preview is a child of Form, which Execute deletes, so
    // they are only read while the dialog runs.
    ColorPreview(QWidget* parent, const TColor* oldColor, const TColor* newColor)
        : QWidget(parent), FOld(oldColor), FNew(newColor) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the one-pixel outline on pixel centres so it draws sharp and
        // is not cut off at the widget's edge.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(r, 6, 6);
        p.save();
        // Clipping to the rounded shape gives the two square fills rounded outer corners; the old
        // colour fills the left half, the new one the right.
        p.setClipPath(shape);
        p.fillRect(QRectF(r.left(), r.top(), r.width() / 2, r.height()), ToQColor(*FOld));
        // The right half is one pixel wider so no gap is left at the seam where the two halves
        // meet.
        p.fillRect(QRectF(r.center().x(), r.top(), r.width() / 2 + 1, r.height()), ToQColor(*FNew));
        p.restore();
        p.setPen(QPen(palette().color(QPalette::Mid), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
        // The new colour's hexadecimal text, readable on it.
        p.setPen(ToQColor(TextColorFor(*FNew)));
        p.drawText(QRectF(r.center().x(), r.top(), r.width() / 2, r.height()), Qt::AlignCenter,
                   ColorToHex(*FNew));
        p.setPen(ToQColor(TextColorFor(*FOld)));
        p.drawText(QRectF(r.left(), r.top(), r.width() / 2, r.height()), Qt::AlignCenter,
                   ColorToHex(*FOld));
    }

private:
    const TColor* FOld;
    const TColor* FNew;
};

} // namespace

// Default goes through ResolveKitColor before Build, so FOld and the preview show the resolved
// colour.
bool CColorDialog::Execute(TColor Default) {
    Build(ResolveKitColor(Default));
    // exec blocks until a button or the window ends the form; only a result of 1 counts as
    // confirmed, and any other value returns false without touching Color.
    const int result = Form->exec();
    // FCurrent is read before the teardown; the pointers are cleared after the delete so nothing
    // later reaches freed widgets, and the next Execute builds every part anew.
    const TColor chosen = FCurrent;
    delete Form;
    Form = nullptr;
    Wheel = nullptr;
    Bright = nullptr;
    Palette = nullptr;
    RedEdit = GreenEdit = BlueEdit = nullptr;
    HexEdit = DecimalEdit = nullptr;
    OkButton = CancelButton = nullptr;
    FPreview = nullptr;
    if (result != 1) return false;
    Color = chosen;
    return true;
}

// On cancel the caller gets Default back as passed, not the resolved form shown in the window.
TColor CColorDialog::GetColor(TColor Default) {
    return Execute(Default) ? Color : Default;
}

void CColorDialog::ModifyColor(TColor& Value) {
    if (Execute(Value)) Value = Color;
}

void CColorDialog::Build(TColor Default) {
    FOld = Default;
    Form = new DialogForm();
    Form->setWindowTitle(Title);
    Form->SetFormColor(ToQColor(ButtonFaceColor()));
    Form->setFont(QFont(QStringLiteral("Segoe UI"), 9));
    const int height = WindowHeight + (Advanced ? AdvancedExtra : 0);

    Wheel = new CColorWheel(Form);
    Wheel->setGeometry(Margin, Margin, 230, 230);
    // Each callback passes its own part as Source, so SetCurrent does not write back into the part
    // the user is dragging.
    Wheel->OnChange = [this](CColorWheel*, TColor c) { SetCurrent(c, Wheel); };

    Bright = new CColorBright(Form);
    Bright->setGeometry(Margin + 238, Margin, 26, 230);
    // The strip reports its base colour at the picked brightness; with the strip as source,
    // SetCurrent changes only the wheel's value and leaves hue and saturation.
    Bright->OnChange = [this](CColorBright*, int) { SetCurrent(Bright->Color(), Bright); };

    // right = 16 + 238 + 26 + 18 = 298, so the palette and the preview are 600 - 298 - 16 = 286
    // pixels wide.
    const int right = Margin + 238 + 26 + 18;
    Palette = new CColorBox(Form);
    Palette->SwatchSize = 20;
    Palette->setGeometry(right, Margin, WindowWidth - right - Margin, 96);
    Palette->OnChange = [this](CColorBox*, TColor c) { SetCurrent(c, Palette); };

    FPreview = new ColorPreview(Form, &FOld, &FCurrent);
    FPreview->setGeometry(right, Margin + 108, WindowWidth - right - Margin, 56);

    // The advanced row starts at 16 + 230 + 14 = 260, below the wheel and strip; the height is
    // then 400, putting the buttons at 400 - 16 - 32 = 352 (252 without the row).
    if (Advanced) AddAdvancedFields(Margin + 230 + 14);

    const int buttonTop = height - Margin - 32;
    CancelButton = new CButton(Form);
    CancelButton->SetText(DialogButtonCaption(mbCancel));
    CancelButton->ButtonIcon = DialogButtonIcon(mbCancel);
    CancelButton->setGeometry(WindowWidth - Margin - 110, buttonTop, 110, 32);
    CancelButton->ModalResult = ButtonResult(mbCancel);
    CancelButton->SetCancel(true);
    OkButton = new CButton(Form);
    OkButton->SetText(DialogButtonCaption(mbOK));
    OkButton->ButtonIcon = DialogButtonIcon(mbOK);
    // Ok sits left of Cancel: Ok at 600 - 16 - 220 - 8 = 356, Cancel at 474.
    OkButton->setGeometry(WindowWidth - Margin - 2 * 110 - 8, buttonTop, 110, 32);
    OkButton->ModalResult = ButtonResult(mbOK);
    OkButton->SetDefault(true);
    // Ok comes first when tabbing.
    QWidget::setTabOrder(OkButton, CancelButton);

    Form->SetClientSize(WindowWidth, height);
    Form->CentreOnScreen();
    // Runs only after every part exists so each gets filled; a null Source means no part is
    // skipped.
    SetCurrent(Default);
    OkButton->setFocus();
}

// x runs left to right; each label and spin box is placed at x and moves it past itself plus a
// gap.
void CColorDialog::AddAdvancedFields(int Top) {
    int x = Margin;
    const auto label = [&](const QString& text, int width) {
        auto* l = new QLabel(text, Form);
        l->setGeometry(x, Top, width, 26);
        l->setAlignment(Qt::AlignVCenter | Qt::AlignRight);
        x += width + 6;
    };
    const auto spin = [&]() {
        auto* s = new QSpinBox(Form);
        s->setRange(0, 255);
        s->setGeometry(x, Top, 64, 26);
        x += 64 + 14;
        // Form is the connection's context, so the connection ends with the form. While SetCurrent
        // fills the three boxes their valueChanged fires; the check skips those echoes. The colour
        // is built from all three boxes, and any of them as source keeps SetCurrent from rewriting
        // all three.
        QObject::connect(s, &QSpinBox::valueChanged, Form, [this, s] {
            if (FUpdating) return;
            SetCurrent(RgbColor(RedEdit->value(), GreenEdit->value(), BlueEdit->value()), s);
        });
        return s;
    };
    label(QStringLiteral("R"), 12);
    RedEdit = spin();
    label(QStringLiteral("G"), 12);
    GreenEdit = spin();
    label(QStringLiteral("B"), 12);
    BlueEdit = spin();

    label(QStringLiteral("#"), 12);
    HexEdit = new QLineEdit(Form);
    HexEdit->setGeometry(x, Top, 90, 26);
    // Seven characters hold an optional '#' plus six digits; the validator accepts partial input
    // while typing.
    HexEdit->setMaxLength(7);
    HexEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("#?[0-9A-Fa-f]{0,6}")), HexEdit));
    x += 90 + 14;
    // textEdited fires only on user edits, not on the setText done by SetCurrent, so filling this
    // field never loops back here.
    QObject::connect(HexEdit, &QLineEdit::textEdited, Form, [this](const QString& text) {
        // Only a complete colour replaces the current one.
        QString digits = text;
        digits.remove(QLatin1Char('#'));
        // For example "#1a2B3c" gives the digits "1a2B3c" and sets the colour, while "#1a2" is
        // left as typed without changing anything.
        if (digits.size() == 6) SetCurrent(HexToColor(digits), HexEdit);
    });

    label(QStringLiteral("Dec"), 28);
    DecimalEdit = new QLineEdit(Form);
    DecimalEdit->setGeometry(x, Top, WindowWidth - Margin - x, 26);
    DecimalEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,8}")), DecimalEdit));
    QObject::connect(DecimalEdit, &QLineEdit::textEdited, Form, [this](const QString& text) {
        bool ok = false;
        const qulonglong v = text.toULongLong(&ok);
        // Empty text fails the conversion and is ignored; a number above 0xFFFFFF, such as
        // 16777216, is ignored too.
        if (ok && v <= 0xFFFFFF) SetCurrent(static_cast<TColor>(v), DecimalEdit);
    });
}

// The setters below can raise the parts' own change signals (the spin boxes' valueChanged does),
// which would call back here; FUpdating turns those calls into no-ops.
void CColorDialog::SetCurrent(TColor Value, const void* Source) {
    if (FUpdating) return;
    FUpdating = true;
    // Masking to 24 bits drops any high byte, so FCurrent is always a plain 0x00BBGGRR value.
    FCurrent = ResolveKitColor(Value) & 0xFFFFFF;
    if (Wheel && Source != Wheel && Source != Bright) Wheel->SetColor(FCurrent);
    // From the strip, the wheel takes only the brightness as its value, e.g. brightness 128 gives
    // 128 / 255 ≈ 0.502.
    if (Wheel && Source == Bright) Wheel->SetValue(Bright->Brightness() / 255.0);
    // The strip's base always follows the wheel's full-brightness colour; its position is reset
    // from the wheel's value unless the strip is the source, e.g. 0.5 * 255 = 127.5 rounds to 128.
    if (Bright && Wheel) {
        Bright->SetBaseColor(Wheel->FullColor());
        if (Source != Bright) Bright->SetBrightness(qRound(Wheel->Value() * 255));
    }
    // A colour that is not in the palette gives index -1.
    if (Palette && Source != Palette) Palette->SetItemIndex(Palette->Colors().indexOf(FCurrent));
    if (RedEdit && Source != RedEdit && Source != GreenEdit && Source != BlueEdit) {
        RedEdit->setValue(RedOf(FCurrent));
        GreenEdit->setValue(GreenOf(FCurrent));
        BlueEdit->setValue(BlueOf(FCurrent));
    }
    if (HexEdit && Source != HexEdit) HexEdit->setText(ColorToHex(FCurrent));
    // The decimal field shows FCurrent's raw number in the 0x00BBGGRR layout, so pure red,
    // 0x0000FF, shows as 255.
    if (DecimalEdit && Source != DecimalEdit) DecimalEdit->setText(QString::number(FCurrent));
    // The preview reads FCurrent through its pointer, so it only needs a repaint.
    if (FPreview) FPreview->update();
    FUpdating = false;
}

} // namespace tabrino
