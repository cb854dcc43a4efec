/*
 * Builds and runs the project picker, a drop-down made of a list of rows drawn from a ProjectList,
 * a hidden panel for naming a new or edited entry, and a side column of actions. Current() decides
 * on every call which ProjectList backs the widget and replaces Store when the data folder or
 * workspace it resolves to has changed. Every change goes through the ProjectList, which writes
 * the file, and is followed by FillRows. FillRows rebuilds every row from the list's entries, so
 * the indices that the row buttons capture match the last read. Editing holds the index the panel
 * edits, or -1 for a new entry, and DialogOpen keeps the picker open while a dialog it opened has
 * the focus.
 */
#include "services/projects/Tprojectpick.h"

#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"
#include "services/languages/WindowTexts.h"
#include "services/settings/SettingsIO.h"
#include "services/startup/AppFolders.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tabrino {
namespace {

// The window's localisable texts by their position in the "ProjectPicker" branch.
constexpr Lang::TextSlot Texts[] = {
    {0, "Project Picker"},
    {1, "Select a Project"},
    {2, "Or..."},
    {3, "New Database"},
    {4, "Import database file"},
    {5, "Link to a file"},
    {6, "Nevermind"},
    {7, "New database"},
    {8, "Name"},
    {9, "Icon Index"},
    {10, "File name (in workspace)"},
    {11, "database0.tabrino"},
    {12, "&Save"},
    {13, "Cancel"},
};

// `position` indexes Texts directly, so callers must pass 0 to 13; each slot's number equals its
// position.
QString Text(int position) {
    return Lang::WindowText(QStringLiteral("ProjectPicker"), Texts[position]);
}

// The row buttons have no place in the language branch; "Delete" is the table's own.
const char* const OpenCaption = "Open";
const char* const EditCaption = "Edit";

// Holds exactly IconCount names; index 10 is the damaged entry's picture.
constexpr const char* IconFiles[IconCount] = {
    "00-list",   "01-bell",   "02-bookshelf", "03-clockring", "04-drawpaper",     "05-key",
    "06-lock",   "07-picture", "08-star",     "09-bubbledscreen", "10-error"};

} // namespace

QIcon ProjectIcon(int index) {
    // An index outside 0 to 10, for example -1 or 11, becomes the damaged picture. Icon 3 gives
    // the shipped data folder plus "pictures/projects/03-clockring.svg".
    if (index < 0 || index >= IconCount) index = DamagedIcon;
    return QIcon(ShippedDataDir() + QStringLiteral("pictures/projects/") +
                 QString::fromLatin1(IconFiles[index]) + QStringLiteral(".svg"));
}

Tprojectpick::Tprojectpick(QWidget* parent, const QString& dataFolder, const QString& workspace)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), FixedData(dataFolder),
      FixedWorkspace(workspace) {
    setObjectName(QStringLiteral("Tprojectpick"));
    // Build must come first because retranslate writes into its widgets. While Store is still
    // empty, retranslate's FillRows does nothing, and LoadDocsStore then creates the list and
    // fills the rows.
    Build();
    retranslate();
    LoadDocsStore();
}

Tprojectpick::~Tprojectpick() = default;

// Empty fixed values are looked up again on each call, so a changed workspace setting replaces
// Store with a new, not yet loaded list. `wanted` is built only to compare its file path and
// workspace with the current Store.
ProjectList& Tprojectpick::Current() {
    const QString folder = FixedData.isEmpty() ? AppData() : FixedData;
    const QString space = FixedWorkspace.isEmpty() ? UserSettings().Workspace : FixedWorkspace;
    const ProjectList wanted(folder, space);
    if (!Store || Store->FilePath() != wanted.FilePath() || Store->Workspace() != wanted.Workspace())
        Store = std::make_unique<ProjectList>(folder, space);
    return *Store;
}

void Tprojectpick::Build() {
    setFrameStyle();
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    Sel = new QLabel(this);
    Cat1 = new QLabel(this);
    RowList = new QListWidget(this);
    RowList->setObjectName(QStringLiteral("Projects"));
    RowList->setMinimumSize(600, 260);
    RowList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    left->addWidget(Sel);
    left->addWidget(Cat1);
    left->addWidget(RowList, 1);

    PanelBox = new QWidget(this);
    auto* panel = new QVBoxLayout(PanelBox);
    Label1 = new QLabel(PanelBox);
    Label2 = new QLabel(PanelBox);
    EdName = new QLineEdit(PanelBox);
    EdName->setObjectName(QStringLiteral("ED_name"));
    Label3 = new QLabel(PanelBox);
    auto* iconRow = new QHBoxLayout;
    Icons = new QButtonGroup(this);
    Icons->setExclusive(true);
    // Only icons 0 to 9 get a button, so the damaged icon 10 cannot be chosen. Each button's group
    // id equals its icon index, which SelectedIcon and SelectIcon rely on.
    for (int i = 0; i < 10; ++i) {
        auto* button = new QToolButton(PanelBox);
        button->setCheckable(true);
        button->setIcon(ProjectIcon(i));
        button->setIconSize(QSize(24, 24));
        button->setAutoRaise(true);
        Icons->addButton(button, i);
        iconRow->addWidget(button);
    }
    Label4 = new QLabel(PanelBox);
    EdFile = new QLineEdit(PanelBox);
    EdFile->setObjectName(QStringLiteral("ED_fname"));
    SaveBt = new QPushButton(PanelBox);
    CancelBt = new QPushButton(PanelBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CancelBt);
    buttons->addWidget(SaveBt);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, EdName, Label3})
        panel->addWidget(w);
    panel->addLayout(iconRow);
    panel->addWidget(Label4);
    panel->addWidget(EdFile);
    panel->addLayout(buttons);
    left->addWidget(PanelBox);
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    Cat2 = new QLabel(this);
    right->addWidget(Cat2);
    for (QPushButton*& option : OrOpt) {
        option = new QPushButton(this);
        right->addWidget(option);
    }
    right->addStretch();
    layout->addLayout(right);

    connect(RowList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { LoadItemDocument(RowList->row(item)); });
    // The four option buttons match their captions in retranslate (Text 3 + i): new database,
    // import, link, close.
    connect(OrOpt[0], &QPushButton::clicked, this, [this] { NewDatabase(); });
    connect(OrOpt[1], &QPushButton::clicked, this, [this] { AddExistingFile(false); });
    connect(OrOpt[2], &QPushButton::clicked, this, [this] { AddExistingFile(true); });
    connect(OrOpt[3], &QPushButton::clicked, this, [this] { hide(); });
    connect(SaveBt, &QPushButton::clicked, this, [this] { SavePanel(); });
    connect(CancelBt, &QPushButton::clicked, this, [this] { HidePanel(); });
    // The panel stays hidden until EditItem or NewDatabase shows it.
    PanelBox->hide();
}

void Tprojectpick::setFrameStyle() {
    // A drop-down without a frame of the window manager draws its own edge.
    setAttribute(Qt::WA_StyledBackground);
    // The selector matches the object name set in the constructor, so the border is drawn around
    // the picker alone and not around its child widgets.
    setStyleSheet(QStringLiteral("#Tprojectpick { border: 1px solid palette(mid); "
                                 "background: palette(window); }"));
    setContentsMargins(4, 4, 4, 4);
}

void Tprojectpick::retranslate() {
    setWindowTitle(Text(0));
    Sel->setText(Text(0));
    Cat1->setText(Text(1));
    Cat2->setText(Text(2));
    for (int i = 0; i < 4; ++i)
        OrOpt[i]->setText(Text(3 + i));
    // While an entry is being edited, Label1 keeps the edit title (DIALOGS 132) that EditItem set.
    if (Editing < 0) Label1->setText(Text(7));
    Label2->setText(Text(8));
    EdName->setPlaceholderText(Text(8));
    Label3->setText(Text(9));
    Label4->setText(Text(10));
    EdFile->setPlaceholderText(Text(11));
    SaveBt->setText(Text(12));
    CancelBt->setText(Text(13));
    // The rows are rebuilt so that their button captions are fetched again.
    FillRows();
}

void Tprojectpick::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    // Closes when it loses the focus, but not to its own file dialog.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !DialogOpen && isVisible())
        hide();
    QWidget::changeEvent(event);
}

// Each of the three buttons captures `index`, the entry's position when the rows were built; that
// is why every change is followed by FillRows.
QWidget* Tprojectpick::MakeRow(int index, const TProjectEntry& entry) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 2, 4, 2);
    auto* icon = new QLabel(row);
    icon->setPixmap(ProjectIcon(entry.Icon).pixmap(QSize(28, 28), devicePixelRatioF()));
    auto* texts = new QVBoxLayout;
    auto* name = new QLabel(entry.Name, row);
    // Plain text shows a name or path containing markup literally.
    name->setTextFormat(Qt::PlainText);
    auto* path = new QLabel(row);
    path->setTextFormat(Qt::PlainText);
    QFont small = path->font();
    // The path is drawn at 80% of the default font size.
    small.setPointSizeF(small.pointSizeF() * 0.8);
    path->setFont(small);
    // Long paths are shortened in the middle, where they differ least; the hint shows it whole.
    path->setText(QFontMetrics(small).elidedText(entry.Path, Qt::ElideMiddle, 240));
    path->setToolTip(entry.Path);
    texts->addWidget(name);
    texts->addWidget(path);
    layout->addWidget(icon);
    layout->addLayout(texts, 1);
    // The order of this table is the left-to-right order of the row's buttons.
    const struct {
        QString caption;
        std::function<void()> act;
    } buttons[] = {
        {QString::fromLatin1(OpenCaption), [this, index] { LoadItemDocument(index); }},
        {OBJECTDATA(0), [this, index] { DeleteItem(index); }},
        {QString::fromLatin1(EditCaption), [this, index] { EditItem(index); }},
    };
    for (const auto& b : buttons) {
        auto* button = new QPushButton(b.caption, row);
        // The object name is the caption (for example "Open"), so a row's buttons can be found by
        // their caption.
        button->setObjectName(b.caption);
        connect(button, &QPushButton::clicked, this, b.act);
        layout->addWidget(button);
    }
    return row;
}

void Tprojectpick::FillRows() {
    // There is no list yet while the constructor's retranslate runs.
    if (!Store) return;
    RowList->clear();
    const QList<TProjectEntry>& entries = Store->Entries();
    for (int i = 0; i < entries.size(); ++i) {
        auto* item = new QListWidgetItem(RowList);
        QWidget* row = MakeRow(i, entries[i]);
        item->setSizeHint(row->sizeHint());
        // The item itself has no text, so the entry's name is given as its accessible text.
        item->setData(Qt::AccessibleTextRole, entries[i].Name);
        RowList->setItemWidget(item, row);
    }
}

void Tprojectpick::LoadDocsStore() {
    // Current() runs before Store is used, so Store exists here. Load reads the file again on
    // every call; for a damaged file the notice carries the path it was moved to.
    if (Current().Load() == TListState::Damaged)
        Mgr::NewMessageToQueue(NOTICES(ntProjectListDamaged, {Store->DamagedCopy()}), false);
    FillRows();
}

void Tprojectpick::CheckAndLoad() {
    // Reads the file only when the current list has not been loaded, for example after Current()
    // replaced it.
    if (!Current().Loaded()) LoadDocsStore();
}

bool Tprojectpick::Refuse(const QString& name, const QString& path) {
    // Returns true, after an error dialog naming the separator, when either field fails
    // ProjectFieldIsValid.
    if (ProjectFieldIsValid(name) && ProjectFieldIsValid(path)) return false;
    Mgr::cbdialog(DIALOGS(14), NOTICES(ntProjectFieldRefused, {ProjectSeparator.toString()}),
                  ctError, Buttons(mbOK));
    return true;
}

void Tprojectpick::AddNewDocumentsItem(const QString& name, int icon, const QString& path) {
    CheckAndLoad();
    if (Refuse(name, path)) return;
    // The result of Add is not checked; the rows show whatever the list holds afterwards.
    Current().Add({name, icon, path});
    FillRows();
}

void Tprojectpick::LoadItemDocument(int row) {
    const QList<TProjectEntry>& entries = Current().Entries();
    // A damaged entry has no usable path, so it is not opened.
    if (row < 0 || row >= entries.size() || entries[row].Damaged) return;
    // The path is copied, so it stays valid if the list is reloaded while the document opens.
    const QString path = entries[row].Path;
    hide();
    // When the OpenDocument seam is set, it replaces the engine load and the full redraw.
    if (OpenDocument) {
        OpenDocument(path);
    } else {
        Mgr::LoadDocument(path, true, false);
        Mgr::Hooks().FullRedraw(rmComplete);
    }
}

void Tprojectpick::DeleteItem(int row) {
    const QList<TProjectEntry>& entries = Current().Entries();
    if (row < 0 || row >= entries.size()) return;
    // The entry is copied because Remove reloads the list and would change what `entries` refers
    // to.
    const TProjectEntry entry = entries[row];
    // Closes the panel when it is editing the entry being removed.
    if (Editing == row) HidePanel();
    // If the removal was not written, the rows are rebuilt and nothing else happens.
    if (!Store->Remove(row)) {
        FillRows();
        return;
    }
    // Asks whether to delete the document itself only when the entry was sound and its path is an
    // existing file. DialogOpen keeps the question from closing the picker.
    if (!entry.Damaged && QFileInfo(entry.Path).isFile()) {
        DialogOpen = true;
        const int answer = Mgr::cbdialog(DIALOGS(134), DIALOGS(135), ctQuestion, Buttons(mbYes, mbNo));
        DialogOpen = false;
        if (answer == mrYes && !QFile::remove(entry.Path)) {
            QString text = DIALOGS(133);
            // In DIALOGS 133, "#13" becomes a line break and "%1" becomes the path.
            text.replace(QStringLiteral("#13"), QStringLiteral("\n")).replace(QStringLiteral("%1"), entry.Path);
            Mgr::NewMessageToQueue(text, false);
        }
    }
    FillRows();
}

void Tprojectpick::EditItem(int row) {
    const QList<TProjectEntry>& entries = Current().Entries();
    if (row < 0 || row >= entries.size()) return;
    Editing = row;
    const TProjectEntry& entry = entries[row];
    Label1->setText(DIALOGS(132));
    // A damaged entry's name is not a real name, so the field starts empty.
    EdName->setText(entry.Damaged ? QString() : entry.Name);
    // Icon 10 has no button, so a damaged entry starts with icon 0 selected.
    SelectIcon(entry.Icon < 10 ? entry.Icon : 0);
    EdFile->setText(entry.Path);
    // The file cannot be changed while editing; Save sends the name, the icon and the unchanged
    // path.
    EdFile->setEnabled(false);
    PanelBox->show();
    EdName->setFocus();
}

void Tprojectpick::NewDatabase() {
    Editing = -1;
    Label1->setText(DIALOGS(131));
    EdName->clear();
    SelectIcon(0);
    EdFile->setEnabled(true);
    const QString suggested = Current().NewDatabaseName();
    // Suggests, for example, "database0.tabrino". When 0 to 1000 are all taken, the field is left
    // as it was.
    if (!suggested.isEmpty()) EdFile->setText(suggested);
    PanelBox->show();
    EdName->setFocus();
}

// checkedId is -1 when no button is checked; that reads as icon 0.
int Tprojectpick::SelectedIcon() const { return std::max(0, Icons->checkedId()); }

void Tprojectpick::SelectIcon(int index) {
    // An index without a button, such as 10, leaves the selection unchanged.
    if (QAbstractButton* button = Icons->button(index)) button->setChecked(true);
}

bool Tprojectpick::SavePanel() {
    const QString name = EdName->text();
    const QString path = EdFile->text();
    if (Refuse(name, path)) return false;
    bool written = false;
    if (Editing >= 0)
        written = Current().Replace(Editing, {name, SelectedIcon(), path});
    else
        written = Current().Add({name, SelectedIcon(), path});
    // When the write fails, the panel stays open with its text so it can be saved again; the rows
    // are rebuilt either way.
    if (written) HidePanel();
    FillRows();
    return written;
}

void Tprojectpick::HidePanel() {
    // Resetting Editing makes the next retranslate give Label1 the new-entry title again.
    Editing = -1;
    PanelBox->hide();
}

void Tprojectpick::AddExistingFile(bool link) {
    // DialogOpen keeps the file dialog from closing the picker when it takes the focus.
    DialogOpen = true;
    const QString path =
        ChooseFile ? ChooseFile()
                   : QFileDialog::getOpenFileName(
                         this, QStringLiteral("Import a Database file"), Current().Workspace(),
                         QStringLiteral("Database files (*.txt *.tabrino *.database);;All files (*)"));
    DialogOpen = false;
    // An empty path means the choice was cancelled.
    if (path.isEmpty()) return;
    // Import and link differ here only in the name given to the entry (OBJECTDATA 36 or 37); both
    // add the chosen path with icon 0.
    AddNewDocumentsItem(OBJECTDATA(link ? 37 : 36), 0, path);
}

void ShowProjectPicker(Tprojectpick& picker, QWidget* under) {
    // Reads the list again on every showing, so changes made elsewhere appear.
    picker.LoadDocsStore();
    // The panel is hidden before retranslate, so Label1 gets the new-entry title.
    picker.HidePanel();
    picker.retranslate();
    // adjustSize comes after the texts are set, so the size fits the current language.
    picker.adjustSize();
    // The picker is a top-level tool window, so the bottom-left corner of `under` is turned into
    // screen coordinates.
    if (under) picker.move(under->mapToGlobal(QPoint(0, under->height())));
    picker.show();
    picker.raise();
    picker.activateWindow();
}

} // namespace tabrino
