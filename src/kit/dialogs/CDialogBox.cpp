#include "kit/dialogs/CDialogBox.h"

#include "kit/dialogs/DialogButtons.h"
#include "kit/drawing/KitColors.h"
#include "base/ColorRoutines.h"

#include <QFontMetrics>

namespace tabrino {

namespace {

constexpr int LongTextLength = 80;
constexpr int WrapCharacters = 62;

} // namespace

CDialogBox::CDialogBox()
    : FTextFont(QStringLiteral("Segoe UI"), 10), FButtonDesign(std::make_unique<CButton>()) {
    FButtonDesign->resize(FButtonDesign->width(), 40);
    FButtonDesign->Preset.Color = 0xFFA028;
}

CDialogBox::~CDialogBox() {
    FreeForm();
}

void CDialogBox::SetFooterColor(TColor Value) {
    FFooterColor = Value;
    CustomFooterColor = true;
}

void CDialogBox::SetButtonColor(TColor AColor) {
    CButton& t = *FButtonDesign;
    t.UseAccentColor = acNone;
    t.Colors.Leave = AColor;
    t.Colors.Enter = ChangeColorLight(AColor, 60);
    t.Colors.Down = ChangeColorLight(AColor, -100);
    t.Colors.BLine = ChangeColorLight(AColor, -100);
}

TColor CDialogBox::FooterFill() const {
    return CustomFooterColor ? ResolveKitColor(FFooterColor) : ChangeColorLight(FFormColor, -20);
}

int CDialogBox::FrameHeight() const {
    // The window manager draws the frame outside the client area, so the layout keeps that room
    // itself: one text line and a button offset, which separate the text from the buttons.
    return DialogUnits.y() + qRound(DialogUnits.y() / 3.0);
}

void CDialogBox::ExecuteInherited() {
    FreeForm();
    FButtonOf.fill(nullptr);
    // 1. The form colour.
    if (FFormColor == DefaultFormColor)
        FFormColor = ButtonFaceColor();
    else
        FFormColor = ResolveKitColor(FFormColor);
    // 2. The window.
    Form = new DialogForm();
    Form->setWindowTitle(FTitle);
    Form->SetFormColor(ToQColor(FFormColor));
    Form->setFont(FTextFont);
    // 3. Dialog units from the 52 letters.
    const QFontMetrics fm(FTextFont);
    const int extent = fm.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    DialogUnits = QPoint(extent / 52, fm.height());
    const int X = DialogUnits.x();
    const int Y = DialogUnits.y();
    // 4. A text colour too close to the form colour is moved away from it.
    if (FAutoTextAdjust) {
        const int text = ColorBrightness(ResolveKitColor(FTextColor), 255);
        const int form = ColorBrightness(FFormColor, 255);
        if (qAbs(text - form) <= 75)
            FTextColor = ChangeColorLight(ResolveKitColor(FTextColor), form <= 155 ? 150 : -150);
    }
    // 5. No custom title bar here: the window manager draws the title.
    FTitlebarHeight = 0;
    int clientW = 0;
    int clientH = FTitlebarHeight;
    // 6. The label.
    if (PromptCreation) {
        Prompt = new DialogLabel(Form);
        Prompt->setFont(FTextFont);
        Prompt->SetText(FText);
        Prompt->SetTextColor(ToQColor(FTextColor));
        const int left = 3 * X;
        const int top = Y + FTitlebarHeight;
        const int c = FText.size() > LongTextLength ? WrapCharacters : int(FText.size());
        int maxWidth = c * X;
        if (ExtraSpacingUnits > 0 && c > (260 - ExtraSpacingUnits) / 4)
            maxWidth -= ExtraSpacingUnits * X;
        Prompt->move(left, top);
        Prompt->FitTo(maxWidth);
        clientH = clientH + FrameHeight() + top + Prompt->height();
        clientW = ExtraSpacingUnits * X + 2 * left + Prompt->width();
    }
    // 7. The footer band.
    if (HasButtons) {
        FButtonHeight = FButtonDesign->height() * 80 / 100;
        clientH += FButtonHeight;
        FButtonOffset = qRound(Y / 3.0);
    }
    Form->SetClientSize(clientW, clientH);
    if (HasButtons) {
        Footer = new QWidget(Form);
        Footer->setAutoFillBackground(true);
        QPalette p = Footer->palette();
        p.setColor(QPalette::Window, ToQColor(FooterFill()));
        Footer->setPalette(p);
        const int footerH = FButtonHeight + 2 * FButtonOffset;
        Footer->setGeometry(0, clientH - footerH, clientW, footerH);
        Footer->setVisible(FEnableFooter);
        Form->SetAnchors(Footer, DialogForm::akLeft | DialogForm::akBottom);
    }
}

void CDialogBox::CreateButtonRow(TMsgDlgButtons Set) {
    const int clientW = Form->ClientWidth();
    int W = clientW - FButtonOffset;
    const int top = Form->ClientHeight() - FButtonHeight - FButtonOffset;
    const QFontMetrics metrics(FButtonDesign->font());
    const int captionWidth = metrics.horizontalAdvance(QStringLiteral("Click me"));
    int width = captionWidth < 40 ? 90 : captionWidth + 50;
    // A translated caption longer than the design's gets a button it fits on: caption, icon,
    // the button's inner margins and some air.
    for (int bit = 0; bit < DialogButtonCount; ++bit)
        if (Set & ButtonBit(static_cast<TMsgDlgBtn>(bit)))
            width = qMax(width, metrics.horizontalAdvance(DialogButtonCaption(static_cast<TMsgDlgBtn>(bit))) +
                                    metrics.height() + 2 * FButtonDesign->TextWallSpacing + 24);
    const TColor footer = FooterFill();
    for (int bit = 0; bit < DialogButtonCount; ++bit) {
        const auto member = static_cast<TMsgDlgBtn>(bit);
        if (!(Set & ButtonBit(member))) continue;
        auto* b = new CButton(Form);
        Form->SetAnchors(b, DialogForm::akRight | DialogForm::akBottom);
        b->Preset.IgnoreGlobalSync = !FToggleGlobalSync;
        b->setGeometry(W - width - FButtonOffset, top, width, FButtonHeight);
        b->ModalResult = ButtonResult(member);
        b->SetText(DialogButtonCaption(member));
        b->ButtonIcon = DialogButtonIcon(member);
        b->CopyLookFrom(*FButtonDesign);
        if (FEnableFooter) {
            b->ParentColor = false;
            b->Color = footer;
            b->Preset.PenColorAuto = false;
            b->Pen.Color = footer;
        }
        FButtonOf[bit] = b;
        W -= width + FButtonOffset;
    }
    if (W < 0) {
        const int grown = clientW - W + FButtonOffset;
        Form->SetClientSize(grown, Form->ClientHeight());
        if (Footer) Footer->resize(grown, Footer->height());
    }
    // Right to left, the row starts at the left edge: the first button leftmost.
    if (Form->layoutDirection() == Qt::RightToLeft) {
        const int formW = Form->ClientWidth();
        for (CButton* b : FButtonOf) {
            if (!b) continue;
            b->move(formW - b->x() - b->width(), b->y());
            Form->SetAnchors(b, DialogForm::akLeft | DialogForm::akBottom);
        }
    }
}

int CDialogBox::ModalExecution(bool FreeForm) {
    Form->CentreOnScreen();
    const int result = Form->exec();
    if (FreeForm) this->FreeForm();
    // A window closed without a button reports Cancel; 0 never reaches a caller.
    return result == mrNone ? mrCancel : result;
}

void CDialogBox::FreeForm() {
    delete Form;
    Form = nullptr;
    Prompt = nullptr;
    Footer = nullptr;
    FButtonOf.fill(nullptr);
}

} // namespace tabrino
