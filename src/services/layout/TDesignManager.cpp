/*
 * Builds the layout manager dialog's four pages, fills their controls from a TLayoutValues record
 * and reads them back. The constructor creates the category pages and foot buttons, builds each
 * page in enum order, applies the texts, then fills the controls and shows Aspect. Every control
 * created through Texted is registered in Texts, so retranslate can reapply its text when the
 * language changes. The check boxes come from the CheckRows table, whose member pointers let
 * FillControls and ReadControls copy each boolean without code per box. FShown is the base
 * ReadControls starts from, and FValues changes only when Save passes the layout check.
 */
#include "services/layout/TDesignManager.h"

#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"
#include "kit/color/CColorDialog.h"
#include "kit/controls/CButton.h"
#include "kit/controls/CCheckBox.h"
#include "kit/controls/CSlider.h"
#include "kit/controls/CategoryPages.h"
#include "kit/drawing/KitValues.h"
#include "services/layout/ColorSwatch.h"
#include "services/layout/FontListDelegate.h"
#include "services/layout/LayoutCheck.h"
#include "services/layout/LayoutTexts.h"
#include "services/layout/LayoutThemes.h"
#include "services/settings/SettingsIO.h"
#include "services/styles/InterfaceStyles.h"

#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace tabrino {

// A check box of the window: its name, its text's position, the value it carries, and the page
// and heading group it stands under.
struct TDesignManager::CheckRow {
    const char* Name;
    // Text slot of the box's caption; EnglishOf finds its built-in English from it.
    int Position;
    // Member of TLayoutValues that FillControls sets the box from and ReadControls writes the box
    // back into.
    bool TLayoutValues::*Field;
    // Page and Group together choose which AddChecks call creates the box; on Aspect, groups 0, 1
    // and 2 sit under the page's three headings.
    TLayoutPage Page;
    int Group;
};

namespace {

// The built-in English of a position; the slots table lives for the whole run.
const char* EnglishOf(int position) {
    // Linear search over the slots; a position with no slot yields an empty C string, so the
    // control gets no built-in English.
    for (const Lang::TextSlot& slot : LayoutTextSlots())
        if (slot.Position == position) return slot.English;
    return "";
}

// Aliases for the static helpers of CategoryPages, so calls read MakeButton(parent) instead of the
// qualified name.
constexpr auto MakeButton = &CategoryPages::MakeButton;
constexpr auto PlainLabel = &CategoryPages::PlainLabel;

// A field of the grid size: free text, read as a number by the check at Save.
QLineEdit* SizeField(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    // At most twelve characters; the minimum width below fits twelve digits in the field's own
    // font, so a full value shows without scrolling.
    field->setMaxLength(12);
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("000000000000")));
    return field;
}

} // namespace

// Built once on first use and never changed; FChecks keeps indexes into this list, so those
// indexes stay valid for the whole run.
const QList<TDesignManager::CheckRow>& TDesignManager::CheckRows() {
    static const QList<CheckRow> rows = {
        {"BolxInfoTXT", ltBolxInfoTXT, &TLayoutValues::InfoTextBold, lpAspect, 0},
        {"BPane", ltBPane, &TLayoutValues::BottomPane, lpAspect, 1},
        {"TopBoxAllow", ltTopBoxAllow, &TLayoutValues::EnableTopInfoBox, lpAspect, 1},
        {"EnableInfoBoxLines", ltEnableInfoBoxLines, &TLayoutValues::EnableNumberBoxLines, lpAspect, 1},
        {"HovOnCellHighl", ltHovOnCellHighl, &TLayoutValues::CellHoverHighlight, lpAspect, 2},
        {"EnableListHightlight", ltEnableListHightlight, &TLayoutValues::LineHighlight, lpAspect, 2},
    };
    return rows;
}

template <class W>
W* TDesignManager::Texted(W* widget, int position, TextTable::Property property, const QString& prefix) {
    // Registers the widget in Texts with its position, its English fallback, which property
    // receives the text (the caption by default) and a prefix put before it; returning the widget
    // lets creation and registration share one expression.
    Texts.Add(widget, position, EnglishOf(position), property, prefix);
    return widget;
}

// The record is copied twice: FShown is the base ReadControls starts from, FValues is what
// AcceptedValues returns if Save never succeeds.
TDesignManager::TDesignManager(const TLayoutValues& values, TDesignManagerServices services, QWidget* parent)
    : QDialog(parent), FServices(std::move(services)), FShown(values), FValues(values) {
    setObjectName(QStringLiteral("LayoutManager"));
    // The customize hint with only title and close hints leaves a title bar with just a close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Texted(this, ltCaption, TextTable::WindowTitle);
    setMinimumSize(780, 500);

    // MakePage adds the pages in enum order below, so index i of CategoryPages is TLayoutPage(i)
    // for pages, buttons and areas.
    FCategories = new CategoryPages(LayoutPageCount, this);
    Texted(FCategories->Title(), ltTitle);
    Texted(FCategories->Heading(), ltCategTx);
    // Menu captions take consecutive positions from ltMenu1, one per page.
    for (int i = 0; i < LayoutPageCount; ++i) Texted(FCategories->Button(i), ltMenu1 + i);
    CButton* discard = Texted(MakeButton(FCategories->Side()), ltDiscardChanges);
    discard->setObjectName(QStringLiteral("DiscardChanges"));
    // Discard closes rejected and leaves FValues and FAccepted as they are.
    connect(discard, &QAbstractButton::clicked, this, [this] { reject(); });
    CButton* save = Texted(MakeButton(FCategories->Side()), ltSaveChanges);
    save->setObjectName(QStringLiteral("SaveChanges"));
    connect(save, &QAbstractButton::clicked, this, [this] { SaveChangesClick(); });
    FCategories->AddFoot(discard);
    FCategories->AddFoot(save);
    // Every page must exist before FillControls runs, because it uses each control pointer these
    // builders set.
    for (int i = 0; i < LayoutPageCount; ++i) MakePage(TLayoutPage(i));

    retranslate();
    FillControls(values);
    ShowPage(lpAspect);
}

TDesignManager::~TDesignManager() = default;

// Creates a plain or heading label in the layout and registers its text at position.
QLabel* TDesignManager::AddLabel(QVBoxLayout* layout, int position, bool heading) {
    return Texted(CategoryPages::AddText(layout, heading), position);
}

void TDesignManager::AddChecks(QVBoxLayout* page, TLayoutPage of, int group) {
    const QList<CheckRow>& rows = CheckRows();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Only rows matching both page and group become boxes, in table order.
        if (rows[i].Page != of || rows[i].Group != group) continue;
        auto* box = Texted(new CCheckBox(page->parentWidget()), rows[i].Position);
        box->setObjectName(QString::fromLatin1(rows[i].Name));
        page->addWidget(box);
        // The row index, not the row, is stored; FillControls and ReadControls look the member
        // pointer up again through CheckRows().
        FChecks.append({box, int(i)});
    }
}

void TDesignManager::MakePage(TLayoutPage page) {
    QVBoxLayout* layout = FCategories->AddPage();
    switch (page) {
    case lpAspect: BuildAspect(layout); break;
    case lpProperties: BuildProperties(layout); break;
    case lpPersonalization: BuildPersonalization(layout); break;
    case lpBackups: BuildBackups(layout); break;
    }
    // The final stretch takes spare height, so a page's controls stay at its top.
    layout->addStretch(1);
}

void TDesignManager::BuildAspect(QVBoxLayout* page) {
    QWidget* parent = page->parentWidget();
    AddLabel(page, ltSubCat4, true);
    auto* fontRow = new QHBoxLayout;
    auto* fontopz = Texted(PlainLabel(parent), ltFontopz);
    fontopz->setObjectName(QStringLiteral("fontopz"));
    FontsLister = new QComboBox(parent);
    FontsLister->setObjectName(QStringLiteral("FontsLister"));
    // Uniform item sizes let the view skip measuring each row of the long list of families.
    auto* list = new QListView(FontsLister);
    list->setUniformItemSizes(true);
    FontsLister->setView(list);
    // Parented to the combo box, the delegate is deleted with it.
    FontDelegate = new FontListDelegate(FontsLister);
    FontsLister->setItemDelegate(FontDelegate);
    // A list of limited height with a scroll bar, not a menu as tall as the screen.
    FontsLister->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    FontsLister->setMaxVisibleItems(14);
    // Filled once with the families installed at construction; SelectFont may insert one more at
    // the top.
    FontsLister->addItems(QFontDatabase::families());
    // The box is sized to fit 22 characters instead of the longest family name.
    FontsLister->setMinimumContentsLength(22);
    FontsLister->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    fontRow->addWidget(fontopz);
    fontRow->addWidget(FontsLister, 1);
    fontRow->addStretch(1);
    page->addLayout(fontRow);
    // Group 0 holds the rows that follow the font row under the first heading.
    AddChecks(page, lpAspect, 0);

    AddLabel(page, ltSubCat5, true);
    AddChecks(page, lpAspect, 1);

    AddLabel(page, ltSubCat3, true);
    AddChecks(page, lpAspect, 2);
    AddLabel(page, ltHovopacity)->setObjectName(QStringLiteral("hovopacity"));
    auto* opacityRow = new QHBoxLayout;
    HoverOpacity = new CSlider(parent);
    HoverOpacity->setObjectName(QStringLiteral("HoverOpacity"));
    // FillControls sets the position later; the number label follows it through OnChange.
    HoverOpacity->SetRange(HoverOpacityMin, HoverOpacityMax);
    OpacityValue = PlainLabel(parent);
    OpacityValue->setObjectName(QStringLiteral("OpacityValue"));
    // Wide enough for four digits, so the row does not shift as the number changes.
    OpacityValue->setMinimumWidth(OpacityValue->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    // Keeps the label in step while the slider moves; FillControls sets the label itself as well
    // after setting the position.
    HoverOpacity->OnChange = [this](CSlider*, int position) { OpacityValue->setNum(position); };
    opacityRow->addWidget(HoverOpacity, 1);
    opacityRow->addWidget(OpacityValue);
    page->addLayout(opacityRow);
}

void TDesignManager::BuildProperties(QVBoxLayout* page) {
    QWidget* parent = page->parentWidget();
    QLabel* warning = AddLabel(page, ltWanr);
    warning->setObjectName(QStringLiteral("Wanr"));
    // Copying the label's own font keeps its family and size and changes only the weight.
    QFont bold = warning->font();
    bold.setBold(true);
    warning->setFont(bold);

    AddLabel(page, ltSubCat1, true);
    auto* grid = new QGridLayout;
    // Makes one label and spin box row of the grid; the spin box's range and value are left to
    // FillControls.
    const auto addSpin = [&](int row, int position, const char* labelName, const char* name) {
        auto* label = Texted(PlainLabel(parent), position);
        label->setObjectName(QString::fromLatin1(labelName));
        auto* spin = new QSpinBox(parent);
        spin->setObjectName(QString::fromLatin1(name));
        grid->addWidget(label, row, 0);
        grid->addWidget(spin, row, 1);
        return spin;
    };
    E_Edit_1 = addSpin(0, ltColsInfoText, "ColsInfoText", "E_Edit_1");
    E_Edit_2 = addSpin(1, ltLinesInfoText, "LinesInfoText", "E_Edit_2");
    // An empty third column takes the spare width, so labels and spin boxes keep their natural
    // size.
    grid->setColumnStretch(2, 1);
    page->addLayout(grid);

    AddLabel(page, ltTextLimiete, true)->setObjectName(QStringLiteral("TextLimiete"));
    auto* sizeRow = new QHBoxLayout;
    Xdata = SizeField(parent, "Xdata");
    Ydata = SizeField(parent, "Ydata");
    // Both axes get the same label and field, with a 12-pixel gap only before the Y pair.
    for (QLineEdit* field : {Xdata, Ydata}) {
        QLabel* axis = PlainLabel(parent);
        axis->setText(field == Xdata ? QStringLiteral("X:") : QStringLiteral("Y:"));
        axis->setLayoutDirection(Qt::LeftToRight); // "X:" also in a right-to-left language
        if (field == Ydata) sizeRow->addSpacing(12);
        sizeRow->addWidget(axis);
        sizeRow->addWidget(field);
    }
    sizeRow->addStretch(1);
    page->addLayout(sizeRow);
}

void TDesignManager::BuildPersonalization(QVBoxLayout* page) {
    QWidget* parent = page->parentWidget();
    AddLabel(page, ltSubCat2, true);
    auto* grid = new QGridLayout;
    // One label and swatch per colour, with label positions consecutive from ltDefineColorInfo1;
    // the order of FSwatches is the colour index that FillControls, ReadControls and ChooseTheme
    // use.
    for (int i = 0; i < SwatchCount; ++i) {
        auto* label = Texted(PlainLabel(parent), ltDefineColorInfo1 + i);
        label->setObjectName(QStringLiteral("DefineColorInfo_%1").arg(i + 1));
        auto* swatch = Texted(new ColorSwatch(parent), ltCol);
        swatch->setObjectName(QStringLiteral("Col_%1").arg(i + 1));
        // i is captured by value, so each swatch opens PickColor for its own colour.
        connect(swatch, &QAbstractButton::clicked, this, [this, i] { PickColor(i); });
        grid->addWidget(label, i, 0);
        grid->addWidget(swatch, i, 1);
        FSwatches.append(swatch);
    }
    grid->setColumnStretch(2, 1);
    page->addLayout(grid);
    // The prefix is handed to Texts, so it stays in front of whichever language's caption is
    // applied.
    CButton* themes = Texted(MakeButton(parent), ltPreSetter, TextTable::Caption, QStringLiteral("💫 "));
    themes->setObjectName(QStringLiteral("PreSetter"));
    themes->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Parented to the button, the menu is deleted with it.
    FThemeMenu = new QMenu(themes);
    FThemeMenu->setObjectName(QStringLiteral("ThemeMenu"));
    for (qsizetype i = 0; i < LayoutThemes().size(); ++i) {
        QAction* action = FThemeMenu->addAction(QString());
        const int position = LayoutThemes()[i].NamePosition;
        // An action is not a widget, so its text is registered with a setter that writes into the
        // action.
        Texts.Add(position, EnglishOf(position), [action](const QString& text) { action->setText(text); });
        // The theme's index is captured; ChooseTheme checks it against the list again.
        connect(action, &QAction::triggered, this, [this, i] { ChooseTheme(int(i)); });
    }
    connect(themes, &QAbstractButton::clicked, this, [this, themes] {
        // Opens the menu just below the button's bottom-left corner, in screen coordinates.
        FThemeMenu->popup(themes->mapToGlobal(QPoint(0, themes->height())));
    });
    auto* themeRow = new QHBoxLayout;
    themeRow->addWidget(themes);
    themeRow->addStretch(1);
    page->addSpacing(4);
    page->addLayout(themeRow);

    AddLabel(page, ltSubCat6, true);
    PictureBg = Texted(new CCheckBox(parent), ltPictureBg);
    PictureBg->setObjectName(QStringLiteral("PictureBg"));
    // Toggling the box enables or disables the path field and the browse button together.
    PictureBg->OnChange = [this](CCheckBox*, TCheckBoxState) { SyncPictureControls(); };
    page->addWidget(PictureBg);
    auto* pathRow = new QHBoxLayout;
    // The text at ltPBgPath becomes the field's placeholder, not its content.
    PBgPath = Texted(new QLineEdit(parent), ltPBgPath, TextTable::Placeholder);
    PBgPath->setObjectName(QStringLiteral("PBgPath"));
    // The registered text is the button's tool tip; its caption stays the ellipsis set below.
    BrowsePicture = Texted(MakeButton(parent), ltChoosePicture, TextTable::ToolTip);
    BrowsePicture->setObjectName(QStringLiteral("BrowsePicture"));
    BrowsePicture->SetText(QStringLiteral("…"));
    BrowsePicture->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(BrowsePicture, &QAbstractButton::clicked, this, [this] { PickPicture(); });
    pathRow->addWidget(PBgPath, 1);
    pathRow->addWidget(BrowsePicture);
    page->addLayout(pathRow);
}

void TDesignManager::BuildBackups(QVBoxLayout* page) {
    AddLabel(page, ltCallBackClt, true)->setObjectName(QStringLiteral("SubCat_7"));
    AddLabel(page, ltBackupsInfo);
    // The same position ltCallBackClt serves as the heading's text and as this button's caption.
    CButton* open = Texted(MakeButton(page->parentWidget()), ltCallBackClt);
    open->setObjectName(QStringLiteral("CallBackClt"));
    open->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(open, &QAbstractButton::clicked, this, [this] {
        // Without an OpenBackups service the click does nothing.
        if (FServices.OpenBackups) FServices.OpenBackups(this);
    });
    auto* row = new QHBoxLayout;
    row->addWidget(open);
    row->addStretch(1);
    page->addSpacing(4);
    page->addLayout(row);
}

void TDesignManager::retranslate() {
    // Writes every registered text again in the current language.
    Texts.Apply();
    // A caption's width changes with the language: fixed-size buttons follow it.
    for (CButton* button : findChildren<CButton*>()) button->updateGeometry();
}

void TDesignManager::changeEvent(QEvent* event) {
    // The texts are reapplied before the base handler runs.
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

void TDesignManager::SelectFont(const QString& family) {
    // MatchFixedString ignores case, so a family stored in another case still finds its entry.
    int index = FontsLister->findText(family, Qt::MatchFixedString);
    if (index < 0 && !family.isEmpty()) {
        // A font this system lacks stays the document's choice until another is picked.
        FontsLister->insertItem(0, family);
        index = 0;
    }
    // An empty family with no match leaves index at -1, so the first entry is selected.
    FontsLister->setCurrentIndex(std::max(index, 0));
}

void TDesignManager::FillControls(const TLayoutValues& v) {
    // FShown is replaced first, so a later ReadControls starts from this record.
    FShown = v;
    SelectFont(v.FontName);
    for (const auto& [box, index] : FChecks) box->SetChecked(v.*CheckRows()[index].Field);
    // The page size keeps a value the document holds outside the usual range, so that Save
    // without a change does not change it.
    E_Edit_1->setRange(std::min(ColonsMin, v.Colons), std::max(ColonsMax, v.Colons));
    E_Edit_2->setRange(std::min(LinesMin, v.Lines), std::max(LinesMax, v.Lines));
    // Values are set after the ranges, so the ranges set just above decide whether they are
    // clamped; for example, v.Colons above ColonsMax has already raised the maximum to v.Colons
    // and is kept.
    E_Edit_1->setValue(v.Colons);
    E_Edit_2->setValue(v.Lines);
    Xdata->setText(v.Columns);
    Ydata->setText(v.Rows);
    for (int i = 0; i < SwatchCount; ++i) FSwatches[i]->SetColor(v.Colors[i]);
    HoverOpacity->SetPosition(v.HoverOpacity);
    // Read back from the slider, so the label shows the position the slider actually took.
    OpacityValue->setNum(HoverOpacity->Position());
    PictureBg->SetChecked(v.PictureEnabled);
    PBgPath->setText(v.PicturePath);
    // The picture controls' enabled state follows the check box just restored.
    SyncPictureControls();
}

TLayoutValues TDesignManager::ReadControls() const {
    // Starting from FShown keeps every field no control edits as it came in; the rest is
    // overwritten from the controls.
    TLayoutValues v = FShown;
    v.FontName = FontsLister->currentText();
    for (const auto& [box, index] : FChecks) v.*CheckRows()[index].Field = box->Checked();
    v.Colons = E_Edit_1->value();
    v.Lines = E_Edit_2->value();
    // The grid size goes back as raw text; CheckLayout reads it as a number at Save.
    v.Columns = Xdata->text();
    v.Rows = Ydata->text();
    for (int i = 0; i < SwatchCount; ++i) v.Colors[i] = FSwatches[i]->Color();
    v.HoverOpacity = HoverOpacity->Position();
    v.PictureEnabled = PictureBg->Checked();
    v.PicturePath = PBgPath->text();
    return v;
}

void TDesignManager::SyncPictureControls() {
    PBgPath->setEnabled(PictureBg->Checked());
    BrowsePicture->setEnabled(PictureBg->Checked());
}

void TDesignManager::ShowPage(TLayoutPage page) { FCategories->Show(int(page)); }

CButton* TDesignManager::MenuButton(TLayoutPage page) const { return FCategories->Button(int(page)); }

TLayoutPage TDesignManager::CurrentPage() const { return TLayoutPage(FCategories->Current()); }

QScrollArea* TDesignManager::PageArea(TLayoutPage page) const { return FCategories->Area(int(page)); }

void TDesignManager::PickColor(int index) {
    CColorDialog dialog;
    // The colour's own label text is the dialog's title.
    dialog.Title = Texts.Text(ltDefineColorInfo1 + index);
    dialog.Advanced = true;
    // The swatch changes only when Execute returns true.
    if (dialog.Execute(FSwatches[index]->Color())) FSwatches[index]->SetColor(dialog.Color);
}

void TDesignManager::PickPicture() {
    QString path;
    // A PickPicture service replaces the file dialog; in both cases an empty answer, such as a
    // cancelled dialog, leaves the field as it is.
    if (FServices.PickPicture) {
        path = FServices.PickPicture(PBgPath->text());
    } else {
        // The filter's caption comes from the language, with the extensions appended as fixed
        // text.
        const QString filter = Texts.Text(ltPictureFiles) +
                               QStringLiteral(" (*.jpg *.jpeg *.png *.bmp *.gif *.webp)");
        path = QFileDialog::getOpenFileName(this, Texts.Text(ltChoosePicture), PBgPath->text(), filter);
    }
    if (!path.isEmpty()) PBgPath->setText(path);
}

void TDesignManager::ChooseTheme(int index) {
    // Indexes outside the theme list are ignored.
    if (index < 0 || index >= LayoutThemes().size()) return;
    const TLayoutTheme& theme = LayoutThemes()[index];
    // The current colours go in so ApplyThemeColors can change them in place; the swatches are
    // then set from the result.
    std::array<TColor, SwatchCount> colors{};
    for (int i = 0; i < SwatchCount; ++i) colors[i] = FSwatches[i]->Color();
    ApplyThemeColors(theme, colors);
    for (int i = 0; i < SwatchCount; ++i) FSwatches[i]->SetColor(colors[i]);
    // After a No to all answer, later theme choices change only the colours and skip the question.
    if (StyleOfferDeclined()) return;
    const int answer = Mgr::cbdialog(DIALOGS(148), DIALOGS(149), ctQuestion, Buttons(mbYes, mbNo, mbNoToAll));
    if (answer == mrNoToAll) {
        StyleOfferDeclined() = true;
    } else if (answer == mrYes) {
        const QString style = QString::fromLatin1(theme.Style);
        // A SwitchStyle service takes over; otherwise the style is applied directly and stored in
        // the user settings only when Apply reports success.
        if (FServices.SwitchStyle) {
            FServices.SwitchStyle(style);
        } else if (InterfaceStyles::Apply(style)) {
            UserSettings().Theme = style;
        }
    }
}

void TDesignManager::SaveChangesClick() {
    const TLayoutValues values = ReadControls();
    // Without a FileExists service, a path counts as present only when it names an existing
    // regular file.
    const auto exists = FServices.FileExists
                            ? FServices.FileExists
                            : std::function<bool(const QString&)>([](const QString& path) { return QFileInfo(path).isFile(); });
    const TLayoutCheck check = CheckLayout(values, exists);
    // Every problem that keeps the window open is on the Properties page.
    if (!check.Valid) ShowPage(lpProperties);
    // The page switch above depends on check.Valid, the return on ErrorFree(check); only a check
    // that passes ErrorFree updates FValues and closes the window accepted.
    if (!ErrorFree(check)) return;
    FValues = values;
    // FAccepted is set before accept(), so it is already true for anything that reacts to the
    // window closing.
    FAccepted = true;
    accept();
}

} // namespace tabrino
