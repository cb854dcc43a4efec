/*
 * Builds the settings window's five category pages, then fills them from the process settings and
 * reads them back on Save. Every caption is registered with its text position in FTexts, so
 * retranslate can rewrite all texts when the language changes. Check boxes are driven by the
 * static CheckRows table, and FChecks links each created box to its row. Save works on a copy of
 * the live settings and leaves them unchanged. The style apply button, the accent swatches, the
 * language list and the association buttons act at once, and the storage size is counted in the
 * background while the window is open.
 */
#include "services/settings/TSettings.h"

#include "base/SizeText.h"
#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"
#include "kit/controls/CButton.h"
#include "kit/controls/CCheckBox.h"
#include "kit/controls/CSlider.h"
#include "kit/controls/CategoryPages.h"
#include "services/settings/ColorSwatches.h"
#include "services/settings/FileAssociations.h"
#include "services/settings/SettingsSave.h"
#include "services/settings/SettingsTexts.h"
#include "services/settings/StorageUsage.h"
#include "services/styles/InterfaceStyles.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace tabrino {

// A check box of the window: its name, its text's position, the setting it carries (inverted
// where the caption says the opposite of the setting) and its page.
struct TSettings::CheckRow {
    // Object name of the box and key for the by-name lookup in BuildUserInterface.
    const char* Name;
    int Position;
    // Pointer to the bool member the box stands for, read and written through `s.*Field` in
    // FillPage and ReadPage.
    bool TUserSettings::*Field;
    // When set, the box shows the opposite of the stored value: checked means the field is false.
    bool Inverted;
    // Page whose FillPage and ReadPage handle the box, and for most pages the page it is built on.
    TSettingsPage Page;
};

namespace {

// Seven button style names in combo order; the chosen index is stored as ThemeIDSelection, which
// FillPage clamps to 0..6 to match.
const QStringList ButtonStyles = {QStringLiteral("Fluent"),      QStringLiteral("FluentRound"),
                                  QStringLiteral("FluentGray"),  QStringLiteral("Metro"),
                                  QStringLiteral("MetroSimple"), QStringLiteral("NewClassic"),
                                  QStringLiteral("Windows32")};

constexpr auto PlainLabel = &CategoryPages::PlainLabel;
constexpr auto MakeButton = &CategoryPages::MakeButton;

} // namespace

// Built once on first use; the order of the rows sets the order of the boxes on the performance,
// storage and experience pages, and FChecks stores indexes into this list.
const QList<TSettings::CheckRow>& TSettings::CheckRows() {
    static const QList<CheckRow> rows = {
        {"EnableNumberBar", stEnableNumberBar, &TUserSettings::NumberPane, false, spUserInterface},
        {"NoLineNrBar", stNoLineNrBar, &TUserSettings::NumberBoxLines, false, spUserInterface},
        {"GrdLine_Horiz", stGrdLineHoriz, &TUserSettings::EnableHorizLines, false, spUserInterface},
        {"GrdLine_Vertic", stGrdLineVertic, &TUserSettings::EnableVertLines, false, spUserInterface},
        {"AutoLineSizing", stAutoLineSizing, &TUserSettings::AutomaticLineSizing, false, spUserInterface},
        {"tfilemenu", stTfilemenu, &TUserSettings::AllowTopMenuButton, false, spUserInterface},
        {"openlastdocc", stOpenlastdocc, &TUserSettings::AutoOpenLastDocument, false, spUserInterface},
        {"HighPerfUndo", stHighPerfUndo, &TUserSettings::DisableUndoAndRedo, false, spPerformance},
        {"DisableItemHighl", stDisableItemHighl, &TUserSettings::ItemHighlighting, true, spPerformance},
        {"AllowIState", stAllowIState, &TUserSettings::ItemStateProgressbar, false, spPerformance},
        {"EnInstaScroll", stEnInstaScroll, &TUserSettings::InstantScroll, false, spPerformance},
        {"LocalUsrAssoc", stLocalUsrAssoc, &TUserSettings::LocalAssociationsOnly, false, spStorage},
        {"grayprint", stGrayprint, &TUserSettings::GrayScalePrint, false, spExperience},
        {"StartShowTips", stStartShowTips, &TUserSettings::TipsOnStartup, false, spExperience},
        {"SaveOnTextNav", stSaveOnTextNav, &TUserSettings::SaveValueOnNavigation, false, spExperience},
    };
    return rows;
}

// Only records the widget and its position; the text itself is set later, in retranslate. The
// widget is returned so creation and registration fit in one expression.
template <class W> W* TSettings::Texted(W* widget, int position) {
    FTexts.append({widget, position});
    return widget;
}

// FValues starts as a copy of the live settings, so AcceptedValues is defined even if Save is
// never pressed. FOldWorkspace keeps the workspace as it was when the window opened.
TSettings::TSettings(TUserSettings& live, SettingsWindowServices services, QWidget* parent)
    : QDialog(parent), FLive(live), FServices(std::move(services)), FOldWorkspace(live.Workspace),
      FValues(live) {
    setObjectName(QStringLiteral("Settings"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(794, 471);

    // One category button and one page for each TSettingsPage.
    FCategories = new CategoryPages(SettingsPageCount, this);
    Texted(FCategories->Title(), stTitle);
    Texted(FCategories->Heading(), stCategTx);
    // Menu captions use consecutive text positions starting at stMenu1, one per page.
    for (int i = 0; i < SettingsPageCount; ++i) Texted(FCategories->Button(i), stMenu1 + i);
    auto* finish = Texted(new QGroupBox(FCategories->Side()), stFinishHolder);
    finish->setObjectName(QStringLiteral("FinishHolder"));
    auto* finishLayout = new QVBoxLayout(finish);
    CButton* save = Texted(MakeButton(finish), stSaveBt);
    save->setObjectName(QStringLiteral("SaveBt"));
    connect(save, &QAbstractButton::clicked, this, [this] { SaveBtClick(); });
    finishLayout->addWidget(save);
    FCategories->AddFoot(finish);
    // Indexed by page value, so it must follow the enum order: user interface, performance,
    // storage, experience, security.
    const int descriptions[SettingsPageCount] = {stUISped, stRamPerf, stStorageSav, stExperDes, stSecurityTb};
    // Pages are created in enum order, so page value i is index i in FCategories, which ShowPage
    // and PageArea rely on.
    for (int i = 0; i < SettingsPageCount; ++i) MakePage(TSettingsPage(i), descriptions[i]);

    // retranslate runs before FillControls because it is the step that fills the notification
    // sound combo, and FillPage clamps the stored sound against that item count.
    retranslate();
    FillControls(live);
    ShowPage(spUserInterface);
    RefreshAssociationStatus();
    // Started last, after StorageValue exists on the storage page.
    MeasureStorage();
}

TSettings::~TSettings() {
    // Asks the background count to stop; the header says `done` is not called once the window is
    // destroyed.
    if (FStorageCancel) FStorageCancel->store(true);
}

QString TSettings::Text(int position) const {
    // A text function supplied by the services takes precedence; without one the built-in
    // SettingsText table is used.
    return FServices.Text ? FServices.Text(position) : SettingsText(position);
}

QLabel* TSettings::AddLabel(QVBoxLayout* layout, int position, bool heading) {
    return Texted(CategoryPages::AddText(layout, heading), position);
}

CCheckBox* TSettings::AddCheck(QVBoxLayout* layout, const CheckRow& row) {
    auto* box = Texted(new CCheckBox(layout->parentWidget()), row.Position);
    box->setObjectName(QString::fromLatin1(row.Name));
    layout->addWidget(box);
    // Stores the row as an index, computed by pointer difference from the start of CheckRows().
    // `row` must therefore be an element of that list and not a copy.
    FChecks.append({box, int(&row - CheckRows().data())});
    return box;
}

void TSettings::MakePage(TSettingsPage page, int description) {
    // Each AddPage call appends the next page, so calling order determines the page index.
    QVBoxLayout* layout = FCategories->AddPage();
    AddLabel(layout, description);
    switch (page) {
    case spUserInterface: BuildUserInterface(layout); break;
    case spPerformance: BuildPerformance(layout); break;
    case spStorage: BuildStorage(layout); break;
    case spExperience: BuildExperience(layout); break;
    // The security page holds only its heading and has no controls.
    case spSecurity: AddLabel(layout, stSubCat11, true); break;
    }
    // Pushes the controls to the top of the page.
    layout->addStretch(1);
}

// Moves the slider into a new box and places `count` labels under it, appended to `ticks`. Their
// texts are set later by SetTicks.
QWidget* TSettings::SliderWithTicks(CSlider* slider, QList<QLabel*>& ticks, int count) {
    auto* box = new QWidget(slider->parentWidget());
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    slider->setParent(box);
    v->addWidget(slider);
    auto* row = new QHBoxLayout;
    for (int i = 0; i < count; ++i) {
        QLabel* tick = PlainLabel(box);
        // The first label aligns to the leading edge, the last to the trailing edge and any others
        // are centred. With two labels they sit under the two ends of the slider.
        tick->setAlignment(i == 0 ? Qt::AlignLeading : i == count - 1 ? Qt::AlignTrailing : Qt::AlignHCenter);
        // A stretch before every label except the first spreads them evenly. With six labels there
        // are five stretches between them.
        if (i > 0) row->addStretch(1);
        row->addWidget(tick);
        ticks.append(tick);
    }
    v->addLayout(row);
    return box;
}

void TSettings::SetTicks(QList<QLabel*>& ticks, const QStringList& texts) {
    // Surplus labels are blanked and surplus texts are ignored. Two texts on six ticks fill ticks
    // 0 and 1 and clear the other four.
    for (int i = 0; i < ticks.size(); ++i) ticks[i]->setText(i < texts.size() ? texts[i] : QString());
}

void TSettings::BuildUserInterface(QVBoxLayout* page) {
    QWidget* parent = page->parentWidget();
    // Finds a row by its Name; an unknown name gives the first row.
    const auto row = [](const char* name) -> const CheckRow& {
        for (const CheckRow& r : CheckRows())
            if (qstrcmp(r.Name, name) == 0) return r;
        return CheckRows().front();
    };
    AddLabel(page, stSubCat1, true);
    AddLabel(page, stInfoTheme);
    auto* styleRow = new QHBoxLayout;
    ThemCont = new QComboBox(parent);
    ThemCont->setObjectName(QStringLiteral("ThemCont"));
    ThemCont->addItems(InterfaceStyles::Names());
    ThemSet = Texted(MakeButton(parent), stThemSet);
    ThemSet->setObjectName(QStringLiteral("ThemSet"));
    connect(ThemSet, &QAbstractButton::clicked, this, [this] {
        // Stores the theme in the live settings right away, but only if the style could be
        // applied.
        if (InterfaceStyles::Apply(ThemCont->currentText())) FLive.Theme = ThemCont->currentText();
    });
    styleRow->addWidget(ThemCont, 1);
    styleRow->addWidget(ThemSet);
    styleRow->addStretch(1);
    page->addLayout(styleRow);

    AddLabel(page, stScrSpeed);
    auto* scrollRow = new QHBoxLayout;
    ScrollEd = new CSlider(parent);
    ScrollEd->setObjectName(QStringLiteral("ScrollEd"));
    // Same range as the ScrollMultiplier setting.
    ScrollEd->SetRange(1, 80);
    ScrollValue = PlainLabel(parent);
    // Reserves room for three digits so the row does not shift as the value moves across 1..80.
    ScrollValue->setMinimumWidth(ScrollValue->fontMetrics().horizontalAdvance(QStringLiteral("000")));
    // Keeps the number beside the slider in step with the slider while it is dragged.
    ScrollEd->OnChange = [this](CSlider*, int position) { ScrollValue->setNum(position); };
    scrollRow->addWidget(ScrollEd, 1);
    scrollRow->addWidget(ScrollValue);
    page->addLayout(scrollRow);

    AddLabel(page, stInfoEditType);
    EditMethod = new CSlider(parent);
    EditMethod->setObjectName(QStringLiteral("EditMethod"));
    // Two positions, matching EditorMethod 0 (in place) and 1 (dialog).
    EditMethod->SetRange(0, 1);
    page->addWidget(SliderWithTicks(EditMethod, EditTicks, 2));

    AddLabel(page, stSelectionDragInf);
    DragOrSelection = new CSlider(parent);
    DragOrSelection->setObjectName(QStringLiteral("DragOrSelection"));
    // Position 1 stands for DragOverSelection true and 0 for false.
    DragOrSelection->SetRange(0, 1);
    page->addWidget(SliderWithTicks(DragOrSelection, DragTicks, 2));
    AddLabel(page, stSelDragHint)->setObjectName(QStringLiteral("SelDragHint"));

    AddLabel(page, stSubCat4, true);
    for (const char* name : {"EnableNumberBar", "NoLineNrBar", "GrdLine_Horiz", "GrdLine_Vertic", "AutoLineSizing"})
        AddCheck(page, row(name));
    auto* heightRow = new QHBoxLayout;
    // Indents the height row under the check boxes above it.
    heightRow->setContentsMargins(26, 0, 0, 0);
    auto* infohl = Texted(PlainLabel(parent), stInfohl);
    infohl->setObjectName(QStringLiteral("infohl"));
    LineHeight = new QSpinBox(parent);
    LineHeight->setObjectName(QStringLiteral("LineHeight"));
    // Same range as AutoLineSizeHeight.
    LineHeight->setRange(5, 200);
    heightRow->addWidget(infohl);
    heightRow->addWidget(LineHeight);
    heightRow->addStretch(1);
    page->addLayout(heightRow);

    AddLabel(page, stSubCat8, true);
    AddCheck(page, row("tfilemenu"));
    AddCheck(page, row("openlastdocc"));
}

void TSettings::BuildPerformance(QVBoxLayout* page) {
    AddLabel(page, stSubCat6, true);
    for (const CheckRow& r : CheckRows())
        if (r.Page == spPerformance) AddCheck(page, r);
}

void TSettings::BuildStorage(QVBoxLayout* page) {
    QWidget* parent = page->parentWidget();
    AddLabel(page, stSubCat2, true);
    AutoSaveInterval = new CSlider(parent);
    AutoSaveInterval->setObjectName(QStringLiteral("AutoSaveInterval"));
    // Six positions; AutoSavePositionOf and AutoSaveIntervalOf convert between a position and the
    // interval in milliseconds.
    AutoSaveInterval->SetRange(1, 6);
    page->addWidget(SliderWithTicks(AutoSaveInterval, AutoSaveTicks, 6));
    AddLabel(page, stInfoSave);

    AddLabel(page, stSubCat3, true);
    AddLabel(page, stWorkLocInfo);
    auto* pathRow = new QHBoxLayout;
    workpath = new QLineEdit(parent);
    workpath->setObjectName(QStringLiteral("workpath"));
    PickButton = MakeButton(parent);
    PickButton->setObjectName(QStringLiteral("PickFolder"));
    // Fixed text; it is not registered in FTexts.
    PickButton->SetText(QStringLiteral("…"));
    PickButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(PickButton, &QAbstractButton::clicked, this, [this] { PickFolder(); });
    pathRow->addWidget(workpath, 1);
    pathRow->addWidget(PickButton);
    page->addLayout(pathRow);
    auto* storageRow = new QHBoxLayout;
    auto* storagext = Texted(PlainLabel(parent), stStoragext);
    storagext->setObjectName(QStringLiteral("storagext"));
    StorageValue = PlainLabel(parent);
    StorageValue->setObjectName(QStringLiteral("StorageValue"));
    storageRow->addWidget(storagext);
    storageRow->addWidget(StorageValue, 1);
    page->addLayout(storageRow);

    AddLabel(page, stSubCat10, true);
    auto* statusRow = new QHBoxLayout;
    AssocIcon = new QLabel(parent);
    AssocIcon->setFixedSize(20, 20);
    AssocStatus = PlainLabel(parent);
    AssocStatus->setObjectName(QStringLiteral("AssocStatus"));
    AssocStatus->setWordWrap(true);
    statusRow->addWidget(AssocIcon);
    statusRow->addWidget(AssocStatus, 1);
    page->addLayout(statusRow);
    auto* buttons = new QHBoxLayout;
    FileAssioc = Texted(MakeButton(parent), stFileAssioc);
    FileAssioc->setObjectName(QStringLiteral("FileAssioc"));
    RemoveAssoc = Texted(MakeButton(parent), stRemoveAssoc);
    RemoveAssoc->setObjectName(QStringLiteral("RemoveAssoc"));
    connect(FileAssioc, &QAbstractButton::clicked, this, [this] { ChangeAssociation(true); });
    connect(RemoveAssoc, &QAbstractButton::clicked, this, [this] { ChangeAssociation(false); });
    buttons->addWidget(FileAssioc);
    buttons->addWidget(RemoveAssoc);
    buttons->addStretch(1);
    page->addLayout(buttons);
    // The storage page has one table row, so LocalUsrAssoc ends up as its box.
    for (const CheckRow& r : CheckRows())
        if (r.Page == spStorage) LocalUsrAssoc = AddCheck(page, r);
    // The status shown depends on whether the user-only root is chosen, so it is refreshed
    // whenever the box changes.
    LocalUsrAssoc->OnChange = [this](CCheckBox*, TCheckBoxState) { RefreshAssociationStatus(); };
}

void TSettings::BuildExperience(QVBoxLayout* page) {
    QWidget* parent = page->parentWidget();
    AddLabel(page, stSubcat9, true);
    AddLabel(page, stBtStDesc);
    themselect = new QComboBox(parent);
    themselect->setObjectName(QStringLiteral("themselect"));
    themselect->addItems(ButtonStyles);
    auto* styleRow = new QHBoxLayout;
    styleRow->addWidget(themselect);
    styleRow->addStretch(1);
    page->addLayout(styleRow);
    AddLabel(page, stAccentColor);
    Swatches = new ColorSwatches(parent);
    Swatches->setObjectName(QStringLiteral("Swatches"));
    // The accent colour goes into the live settings as soon as a swatch is chosen, without waiting
    // for Save.
    Swatches->OnChoose = [this](int id) { FLive.ColorID = id; };
    page->addWidget(Swatches);

    AddLabel(page, stSubcat7, true);
    AddLabel(page, stNotifsdInf);
    auto* soundRow = new QHBoxLayout;
    NotifSound = new QComboBox(parent);
    NotifSound->setObjectName(QStringLiteral("NotifSound"));
    PlayButton = MakeButton(parent);
    PlayButton->setObjectName(QStringLiteral("PlaySound"));
    PlayButton->SetText(QStringLiteral("▶"));
    PlayButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(PlayButton, &QAbstractButton::clicked, this, [this] {
        // Plays the selected sound index only when the services supply a player.
        if (FServices.PlaySound) FServices.PlaySound(NotifSound->currentIndex());
    });
    soundRow->addWidget(NotifSound);
    soundRow->addWidget(PlayButton);
    soundRow->addStretch(1);
    page->addLayout(soundRow);
    for (const CheckRow& r : CheckRows())
        if (r.Page == spExperience) AddCheck(page, r);

    AddLabel(page, stSubcat12, true);
    LanguageDropDown = new QComboBox(parent);
    LanguageDropDown->setObjectName(QStringLiteral("LanguageDropDown"));
    LanguageDropDown->addItems(FServices.Languages.Names);
    // If the current language is not in the list, indexOf gives -1 and nothing is selected.
    LanguageDropDown->setCurrentIndex(int(FServices.Languages.Names.indexOf(FServices.Languages.Current)));
    // Connected after the list is filled and the current entry selected, so filling the list does
    // not call Chosen.
    connect(LanguageDropDown, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        if (FServices.Languages.Chosen) FServices.Languages.Chosen(name);
    });
    auto* languageRow = new QHBoxLayout;
    languageRow->addWidget(LanguageDropDown);
    languageRow->addStretch(1);
    page->addLayout(languageRow);
}

void TSettings::retranslate() {
    setWindowTitle(Text(stCaption));
    // QLabel is tested before QGroupBox. Registered widgets that are none of the four types keep
    // their text.
    for (const auto& [widget, position] : FTexts) {
        const QString text = Text(position);
        if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(text);
        else if (auto* box = qobject_cast<QGroupBox*>(widget)) box->setTitle(text);
        else if (auto* button = dynamic_cast<CButton*>(widget)) button->SetText(text);
        else if (auto* check = dynamic_cast<CCheckBox*>(widget)) check->SetText(text);
    }
    SetTicks(EditTicks, {Text(stEditMInfotxt1), Text(stEditMInfotxt2)});
    SetTicks(DragTicks, {Text(stSelDragDef1), Text(stSelDragDef2)});
    // The tick texts come as one string, split on runs of two or more whitespace characters.
    const QStringList steps = Text(stAutoSavLb).split(QRegularExpression(QStringLiteral("\\s{2,}")), Qt::SkipEmptyParts);
    // With exactly six parts, each tick gets one part. With any other count, the whole string goes
    // to the first tick and the remaining ticks are cleared.
    SetTicks(AutoSaveTicks, steps.size() == AutoSaveTicks.size() ? steps : QStringList{Text(stAutoSavLb)});
    // Keeps the selection across the refill. On the first run the combo is empty, the index is -1,
    // and max turns it into 0.
    const int sound = NotifSound->currentIndex();
    NotifSound->clear();
    NotifSound->addItems(Text(stNotifSoundItems).split(u','));
    NotifSound->setCurrentIndex(std::max(sound, 0));
    PlayButton->setToolTip(Text(stPlayHint));
    PickButton->setToolTip(Text(stPickFolderHint));
    // StorageValue is checked before use and is null until BuildStorage has run.
    if (StorageValue) StorageValue->setText(StorageText());
    RefreshAssociationStatus();
}

void TSettings::changeEvent(QEvent* event) {
    // The window handles the change first; QDialog then gets the event as usual.
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

void TSettings::FillControls(const TUserSettings& s) {
    for (int i = 0; i < SettingsPageCount; ++i) FillPage(TSettingsPage(i), s);
}

void TSettings::ReadControls(TUserSettings& s) const {
    for (int i = 0; i < SettingsPageCount; ++i) ReadPage(TSettingsPage(i), s);
}

void TSettings::FillPage(TSettingsPage page, const TUserSettings& s) {
    for (const auto& [box, index] : FChecks) {
        const CheckRow& r = CheckRows()[index];
        // The box is checked when the field differs from Inverted. For example, ItemHighlighting
        // true with Inverted set leaves the box unchecked.
        if (r.Page == page) box->SetChecked((s.*r.Field) != r.Inverted);
    }
    switch (page) {
    case spUserInterface: {
        // The combo follows the active interface style, not s.Theme. A style not in the list
        // selects the first entry.
        const int style = int(InterfaceStyles::Names().indexOf(InterfaceStyles::Active()));
        ThemCont->setCurrentIndex(std::max(style, 0));
        ScrollEd->SetPosition(s.ScrollMultiplier);
        // Reads the position back from the slider rather than from the setting, so the label shows
        // what the slider holds.
        ScrollValue->setNum(ScrollEd->Position());
        EditMethod->SetPosition(s.EditorMethod);
        DragOrSelection->SetPosition(s.DragOverSelection ? 1 : 0);
        LineHeight->setValue(s.AutoLineSizeHeight);
        break;
    }
    case spStorage:
        AutoSaveInterval->SetPosition(AutoSavePositionOf(s.AutoSaveInterval));
        workpath->setText(s.Workspace);
        break;
    case spExperience:
        // Keeps a stored index within the items that retranslate placed in the combo.
        NotifSound->setCurrentIndex(std::clamp(s.NotificationSound, 0, int(NotifSound->count()) - 1));
        themselect->setCurrentIndex(std::clamp(s.ThemeIDSelection, 0, 6));
        Swatches->SetSelected(s.ColorID, false);
        break;
    case spPerformance:
    case spSecurity:
        break;
    }
}

void TSettings::ReadPage(TSettingsPage page, TUserSettings& s) const {
    for (const auto& [box, index] : FChecks) {
        const CheckRow& r = CheckRows()[index];
        // The inverse of FillPage: the field is the box state XOR Inverted.
        if (r.Page == page) s.*r.Field = box->Checked() != r.Inverted;
    }
    switch (page) {
    case spUserInterface:
        // Stores the style selected in the combo, whether or not it was applied with ThemSet.
        s.Theme = ThemCont->currentText();
        s.ScrollMultiplier = ScrollEd->Position();
        s.EditorMethod = EditMethod->Position();
        s.DragOverSelection = DragOrSelection->Position() == 1;
        s.AutoLineSizeHeight = LineHeight->value();
        break;
    case spStorage:
        s.AutoSaveInterval = AutoSaveIntervalOf(AutoSaveInterval->Position());
        s.Workspace = workpath->text();
        break;
    case spExperience:
        s.NotificationSound = NotifSound->currentIndex();
        s.ThemeIDSelection = themselect->currentIndex();
        s.ColorID = Swatches->Selected();
        break;
    case spPerformance:
    case spSecurity:
        break;
    }
}

void TSettings::ShowPage(TSettingsPage page) { FCategories->Show(int(page)); }

TSettingsPage TSettings::CurrentPage() const { return TSettingsPage(FCategories->Current()); }

QScrollArea* TSettings::PageArea(TSettingsPage page) const { return FCategories->Area(int(page)); }

void TSettings::SaveBtClick() {
    // Starts from the live values, so fields that have no control here (such as BottomPane or
    // BackupInterval) pass through unchanged.
    TUserSettings values = FLive;
    ReadControls(values);
    // On a problem, its page is shown with a warning and the window stays open; nothing is stored.
    if (const auto problem = ValidateSettings(values, &InterfaceStyles::Exists)) {
        ShowPage(problem->Page);
        Mgr::cbdialog(Text(stCaption), problem->Text, ctWarning, Buttons(mbOK));
        return;
    }
    QString workspace;
    // Compares the workspace at opening with the edited one. If the step declines, the storage
    // page is shown and the window stays open.
    if (!ConfirmWorkspace(FOldWorkspace, values.Workspace, workspace, FServices.MoveOptions)) {
        ShowPage(spStorage);
        return;
    }
    // The workspace settled by the step replaces the typed one.
    values.Workspace = workspace;
    FValues = values;
    FAccepted = true;
    // FLive is not written here; the caller reads AcceptedValues.
    accept();
}

void TSettings::RefreshAssociationStatus() {
    // Does nothing until BuildStorage has created the label.
    if (!AssocStatus) return;
    // Asks for the status of the root chosen by the user-only box.
    const bool on = FileAssociations::Status(LocalUsrAssoc->Checked());
    // One of two DIALOGS texts, chosen by the status.
    AssocStatus->setText(DIALOGS(on ? 118 : 119));
    const QIcon icon = style()->standardIcon(on ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxCritical);
    AssocIcon->setPixmap(icon.pixmap(AssocIcon->size()));
    // The button that would change the status is the one underlined.
    for (CButton* button : {FileAssioc, RemoveAssoc}) {
        QFont f = button->font();
        f.setUnderline(button == (on ? RemoveAssoc : FileAssioc));
        button->setFont(f);
    }
}

void TSettings::ChangeAssociation(bool enable) {
    const bool user = LocalUsrAssoc->Checked();
    // Enabling also passes the executable from the services; both directions use the root chosen
    // by the box.
    const TAssociationChange result =
        enable ? FileAssociations::Enable(user, FServices.Executable) : FileAssociations::Disable(user);
    // When the change needs higher rights, a warning is shown. The status is refreshed in every
    // case.
    if (result == TAssociationChange::EscalationRequired)
        Mgr::cbdialog(DIALOGS(120), DIALOGS(121), ctWarning, Buttons(mbOK));
    RefreshAssociationStatus();
}

void TSettings::MeasureStorage() {
    // -1 means the count is still running, so the label shows the measuring text.
    FStorage = -1;
    StorageValue->setText(StorageText());
    // Counts the workspace as it was when the window opened, not the edited path. The callback
    // runs on the user-interface thread, and the returned flag lets the destructor stop the count.
    FStorageCancel = StorageUsage::Measure(this, FOldWorkspace, [this](qint64 size) {
        FStorage = size;
        StorageValue->setText(StorageText());
    });
}

QString TSettings::StorageText() const {
    // A negative size means the count has not finished yet.
    return FStorage < 0 ? Text(stMeasuring) : SizeToText(2, FStorage);
}

void TSettings::PickFolder() {
    QString folder;
    // A folder picker from the services takes precedence over the standard dialog; both start at
    // the current path.
    if (FServices.PickFolder) folder = FServices.PickFolder(workpath->text());
    else folder = QFileDialog::getExistingDirectory(this, Text(stPickFolderHint), workpath->text());
    // An empty result, as from a cancelled dialog, leaves the path unchanged. Otherwise the folder
    // is stored with a final slash, as Workspace expects.
    if (!folder.isEmpty()) workpath->setText(WithFinalSlash(folder));
}

} // namespace tabrino
