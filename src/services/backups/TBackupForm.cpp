/*
 * Runs the backup window: the list of backups, buttons that make, delete and restore them, the
 * automatic backup period and the age rule. Every store operation goes through Run. Run disables
 * the buttons and starts the work on the worker pool, with progress sent back through queued
 * calls. On completion it re-enables the buttons, reports the result and refreshes the list. The
 * Job flag keeps a second job from starting meanwhile. Current replaces the store when the
 * workspace setting has changed. StartUp clears leftovers, applies the age rule and starts the
 * timer, whose ticks make automatic backups.
 */
#include "services/backups/TBackupForm.h"

#include "kit/drawing/TitleFont.h"
#include "kit/dialogs/FormPlacement.h"
#include "base/SizeText.h"
#include "engine/analysis/WorkerPool.h"
#include "engine/file/DocumentImage.h"
#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"
#include "services/backups/BackupNames.h"
#include "services/backups/TreeCopy.h"
#include "services/languages/WindowTexts.h"
#include "services/settings/SettingsIO.h"
#include "services/startup/AppFolders.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QUrl>
#include <QVBoxLayout>

namespace tabrino {
namespace {

// The window's localisable texts by their position in the "Backup" branch.
constexpr Lang::TextSlot Texts[] = {
    {0, "Database Backup"},
    {1, "Database Backup Center"},
    {2, "Backup & Restore your data here"},
    {3, "Backups"},
    {4, "Backup and Restore"},
    {5, "Schedule"},
    {6, "Storage"},
    {7, "Backups made so far:"},
    {8, "Manual Directory Load"},
    {9, "Backup Now"},
    {10, "Restore a backup kept in any folder:"},
    {11, "Delete"},
    {12, "Restore"},
    {13, "Open to folder"},
    {14, "Automatic Backup"},
    {15, "Disabled    5  Minutes     15 Minutes      30 Minutes        1 Hour          2 Hours"},
    {16, "Delete Backups older than"},
    {17, "days."},
    {18, "Storage used by Backups:"},
    {19, "Recalculate"},
    {20, "Done"},
    {21, "Workspace Manual-Backup"},
    {22, "Workspace Auto-Backup"},
};

// A position indexes Texts directly, so it must lie between 0 and 22.
QString Text(int position) { return Lang::WindowText(QStringLiteral("Backup"), Texts[position]); }

// The places are read from the settings on each call, so a changed workspace is seen the next time
// the store is rebuilt.
TBackupPlaces DefaultPlaces() {
    return {AppData() + QStringLiteral("Backups/"), UserSettings().Workspace,
            AppData() + QStringLiteral("docsstore.cfg")};
}

void Error(const QString& text) { Mgr::cbdialog(DIALOGS(14), text, ctError, Buttons(mbOK)); }

} // namespace

// When places are given they stay fixed for the window's life. Otherwise the store follows the
// workspace setting through Current.
TBackupForm::TBackupForm(QWidget* parent, std::optional<TBackupPlaces> places)
    : QWidget(parent, Qt::Window), FixedPlaces(std::move(places)) {
    setObjectName(QStringLiteral("TBackupForm"));
    Backups = std::make_unique<BackupStore>(FixedPlaces.value_or(DefaultPlaces()));
    Build();
    Timer.setObjectName(QStringLiteral("BackupTM"));
    // A timer tick makes an automatic backup, the kind that uses the "Auto-Backup" prefix.
    connect(&Timer, &QTimer::timeout, this, [this] { BackupNow(1); });
    retranslate();
    Refresh();
}

// waitForDone waits for every task of the pool, including this window's job, before the store it
// writes through is destroyed.
TBackupForm::~TBackupForm() {
    // A copy still running writes through this window's store.
    WorkerPool().waitForDone();
}

BackupStore& TBackupForm::Current() {
    if (!FixedPlaces) {
        const TBackupPlaces now = DefaultPlaces();
        // Only the workspace path is compared. The new store takes over the clock, room and hook
        // seams. Progress is not copied, because Run sets it on the store each job uses.
        if (QDir::cleanPath(now.Workspace) != QDir::cleanPath(Backups->Places().Workspace)) {
            auto fresh = std::make_unique<BackupStore>(now);
            fresh->Now = Backups->Now;
            fresh->FreeBytes = Backups->FreeBytes;
            fresh->Hook = Backups->Hook;
            Backups = std::move(fresh);
        }
    }
    return *Backups;
}

void TBackupForm::Build() {
    auto* layout = new QVBoxLayout(this);
    Title = new QLabel(this);
    SetTitleFont(Title, 1.6, false);
    Subtitle = new QLabel(this);
    Subtitle->setTextFormat(Qt::PlainText);
    layout->addWidget(Title);
    layout->addWidget(Subtitle);
    for (QGroupBox*& group : Groups)
        group = new QGroupBox(this);

    // The list and what acts on it.
    auto* listBox = new QVBoxLayout(Groups[0]);
    Label5 = new QLabel(Groups[0]);
    Names = new QListWidget(Groups[0]);
    Names->setObjectName(QStringLiteral("Backups"));
    listBox->addWidget(Label5);
    listBox->addWidget(Names);
    auto* actions = new QVBoxLayout(Groups[1]);
    Now = new QPushButton(Groups[1]);
    Remove = new QPushButton(Groups[1]);
    Restore = new QPushButton(Groups[1]);
    Folder = new QPushButton(Groups[1]);
    Label6 = new QLabel(Groups[1]);
    Label6->setWordWrap(true);
    Manual = new QPushButton(Groups[1]);
    // The order of this list is the order of the buttons in the column.
    for (QWidget* w : std::initializer_list<QWidget*>{Now, Remove, Restore, Folder, Label6, Manual})
        actions->addWidget(w);
    Now->setObjectName(QStringLiteral("BitBtn1"));
    Manual->setObjectName(QStringLiteral("BitBtn2"));
    Remove->setObjectName(QStringLiteral("BitBtn3"));
    Restore->setObjectName(QStringLiteral("BitBtn4"));
    Folder->setObjectName(QStringLiteral("BitBtn5"));
    actions->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(Groups[0], 3);
    top->addWidget(Groups[1], 2);
    layout->addLayout(top, 1);

    // The automatic backup period and the age rule.
    auto* periodBox = new QVBoxLayout(Groups[2]);
    SubCat = new QLabel(Groups[2]);
    Period = new QSlider(Qt::Horizontal, Groups[2]);
    Period->setObjectName(QStringLiteral("AutoSaveInterval"));
    // The slider runs from -1 (off) to 4, matching BackupPeriodMs's settings.
    Period->setRange(-1, 4);
    Period->setPageStep(1);
    Period->setTickPosition(QSlider::TicksBelow);
    PeriodInfo = new QWidget(Groups[2]);
    PeriodInfo->setObjectName(QStringLiteral("InfoSave"));
    // The layout stays empty here. retranslate fills it with one label per step.
    new QHBoxLayout(PeriodInfo);
    PeriodInfo->layout()->setContentsMargins(0, 0, 0, 0);
    auto* age = new QHBoxLayout;
    OldBKDel = new QCheckBox(Groups[2]);
    OldBKDel->setObjectName(QStringLiteral("OldBKDel"));
    DaysDelOL = new QLineEdit(Groups[2]);
    DaysDelOL->setObjectName(QStringLiteral("DaysDelOL"));
    DaysDelOL->setMaximumWidth(60);
    DaysText = new QLabel(Groups[2]);
    age->addWidget(OldBKDel);
    age->addWidget(DaysDelOL);
    age->addWidget(DaysText);
    age->addStretch();
    periodBox->addWidget(SubCat);
    periodBox->addWidget(Period);
    periodBox->addWidget(PeriodInfo);
    periodBox->addLayout(age);
    layout->addWidget(Groups[2]);

    auto* storeBox = new QHBoxLayout(Groups[3]);
    StoreLabel = new QLabel(Groups[3]);
    Storage = new QLabel(Groups[3]);
    Storage->setObjectName(QStringLiteral("storetx"));
    Recalculate = new QPushButton(Groups[3]);
    Recalculate->setObjectName(QStringLiteral("SpeedButton1"));
    storeBox->addWidget(StoreLabel);
    storeBox->addWidget(Storage, 1);
    storeBox->addWidget(Recalculate);
    layout->addWidget(Groups[3]);

    Done = new QPushButton(this);
    Done->setObjectName(QStringLiteral("ClosSave"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Done);
    layout->addLayout(bottom);

    const TUserSettings& settings = UserSettings();
    // The settings are written into the controls before the signals are connected, so seeding them
    // writes nothing back.
    Period->setValue(settings.BackupInterval);
    OldBKDel->setChecked(settings.AutoDeleteBackups);
    DaysDelOL->setText(settings.AutoDeleteBackupDays);

    connect(Now, &QPushButton::clicked, this, [this] { BackupNow(0); });
    connect(Manual, &QPushButton::clicked, this, [this] {
        // ChooseFolder, when set, replaces the folder dialog.
        const QString folder = ChooseFolder ? ChooseFolder()
                                            : QFileDialog::getExistingDirectory(this, Text(8), BackupPath());
        if (!folder.isEmpty()) LoadBackup(folder);
    });
    connect(Remove, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    connect(Restore, &QPushButton::clicked, this, [this] {
        // A backup in the list is restored by its full path in the backup folder.
        if (const QListWidgetItem* item = Names->currentItem())
            LoadBackup(BackupPath() + item->text());
    });
    connect(Folder, &QPushButton::clicked, this, [this] {
        // The folder is created first so that it can be opened before the first backup exists.
        QDir().mkpath(BackupPath());
        if (OpenFolder)
            OpenFolder(BackupPath());
        else
            QDesktopServices::openUrl(QUrl::fromLocalFile(BackupPath()));
    });
    // The period is a setting written at once.
    connect(Period, &QSlider::valueChanged, this, [this](int value) {
        // A value equal to the setting writes nothing and leaves the timer as it is.
        if (UserSettings().BackupInterval == value) return;
        UserSettings().BackupInterval = value;
        SettingsIO(true);
        SyncBackupTimer();
    });
    // Ticking only records the setting. The rule is applied on release, below.
    connect(OldBKDel, &QCheckBox::toggled, this, [](bool on) { UserSettings().AutoDeleteBackups = on; });
    // Releasing the mouse on the box applies the rule (also when the click unticks it).
    connect(OldBKDel, &QCheckBox::released, this, [this] { DetectDeleteOldBackups(); });
    // The raw text is stored. It is checked by BackupDayLimit only when the rule is applied.
    connect(DaysDelOL, &QLineEdit::textChanged, this,
            [](const QString& text) { UserSettings().AutoDeleteBackupDays = text; });
    connect(Recalculate, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(Done, &QPushButton::clicked, this, [this] { hide(); });
    resize(640, 520);
}

void TBackupForm::retranslate() {
    setWindowTitle(Text(0));
    Title->setText(Text(1));
    Subtitle->setText(Text(2));
    for (int i = 0; i < 4; ++i)
        Groups[i]->setTitle(Text(3 + i));
    Label5->setText(Text(7));
    Manual->setText(Text(8));
    Now->setText(Text(9));
    Label6->setText(Text(10));
    Remove->setText(Text(11));
    Restore->setText(Text(12));
    Folder->setText(Text(13));
    SubCat->setText(Text(14));
    // The marks under the track bar: one text, its parts parted by runs of three blanks or more
    // ("5  Minutes" is one part), spread so that each stands under its step.
    QLayout* marks = PeriodInfo->layout();
    // The old marks and their labels are deleted, so a language change does not pile up labels.
    while (QLayoutItem* item = marks->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QStringList parts =
        Text(15).split(QRegularExpression(QStringLiteral("\\s{3,}")), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        auto* mark = new QLabel(parts[i].trimmed(), PeriodInfo);
        // The first mark is aligned left and the last right, so that they sit over the ends of the
        // track.
        mark->setAlignment(i == 0 ? Qt::AlignLeft : i + 1 == parts.size() ? Qt::AlignRight : Qt::AlignHCenter);
        // An equal stretch gives each mark the same width under the slider.
        static_cast<QHBoxLayout*>(marks)->addWidget(mark, 1);
    }
    OldBKDel->setText(Text(16));
    DaysText->setText(Text(17));
    StoreLabel->setText(Text(18));
    Recalculate->setText(Text(19));
    Done->setText(Text(20));
}

void TBackupForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

void TBackupForm::closeEvent(QCloseEvent* event) {
    // Made once for the whole run: closing hides it.
    event->ignore();
    hide();
}

void TBackupForm::showEvent(QShowEvent* event) {
    // The blocker keeps this refresh of the slider from writing the setting or touching the timer.
    const QSignalBlocker quiet(Period);
    Period->setValue(UserSettings().BackupInterval);
    QWidget::showEvent(event);
}

// Reads the store as last built. Current is what rebuilds it.
QString TBackupForm::BackupPath() const { return Backups->Places().BackupFolder; }

QString TBackupForm::StorageText() const { return Storage->text(); }

void TBackupForm::Refresh() {
    const qint64 used = Current().StorageUsed();
    // -1 from StorageUsed, for a missing or unreadable folder, is shown as "NaN".
    Storage->setText(used < 0 ? QStringLiteral("NaN") : SizeToText(2, used));
    Names->clear();
    Names->addItems(Current().List());
}

void TBackupForm::SetButtons(bool enabled) {
    // Folder, Done and the period slider stay usable during a job.
    for (QWidget* w : std::initializer_list<QWidget*>{Now, Manual, Remove, Restore, Recalculate, OldBKDel})
        w->setEnabled(enabled);
}

void TBackupForm::ReportProgress(qint64 done, qint64 total) {
    // For example, 512 bytes of 2048 gives 25%. A total of 0 gives 0, and the result is capped at
    // 100.
    const int percent = total > 0 ? int(std::min<qint64>(100, done * 100 / total)) : 0;
    // A repeated percentage is not sent, which keeps the number of queued calls to the GUI thread
    // small.
    if (percent == ShownPercent) return;
    ShownPercent = percent;
    // Progress arrives on the worker thread, so the display is updated through a queued call on
    // this window's thread.
    QMetaObject::invokeMethod(
        this,
        [percent] {
            Mgr::Hooks().WorkMode(true, Text(9), false, percent, true, 0xBE5210);
        },
        Qt::QueuedConnection);
}

void TBackupForm::Run(std::function<TBackupResult()> work,
                      std::function<void(const TBackupResult&)> done) {
    // Job is set before the work starts and cleared only in the queued completion. Every starter
    // checks Job, so jobs never overlap.
    Job = true;
    ShownPercent = -1;
    SetButtons(false);
    Mgr::Hooks().WorkMode(true, Text(9), true, 0, true, 0xBE5210);
    BackupStore& store = Current();
    // Progress is set on the store the work uses, and the completion clears it again.
    store.Progress = [this](qint64 bytes, qint64 total) { ReportProgress(bytes, total); };
    WorkerPool().start([this, work = std::move(work), done = std::move(done)] {
        // The work runs on the pool thread. Its result is copied into the queued call.
        const TBackupResult result = work();
        QMetaObject::invokeMethod(
            this,
            [this, result, done] {
                Job = false;
                // The completion runs in a fixed order: clear the flag and progress, enable the
                // buttons, set the progress display to 100, handle the result, refresh the list,
                // then call JobFinished.
                Backups->Progress = {};
                SetButtons(true);
                Mgr::Hooks().WorkMode(true, Text(9), false, 100, true, 0xBE5210);
                done(result);
                Refresh();
                if (JobFinished) JobFinished();
            },
            Qt::QueuedConnection);
    });
}

bool TBackupForm::BackupNow(int kind) {
    // A job is already running, so the backup is skipped. A timer tick does not queue one for
    // later.
    if (Job) return false;
    // Kind 0 uses the manual prefix (text 21). Any other kind uses the automatic prefix (text 22).
    const QString prefix = Text(kind == 0 ? 21 : 22);
    BackupStore& store = Current();
    Run([&store, prefix] { return store.MakeBackup(prefix); },
        [this](const TBackupResult& result) { BackupDone(result); });
    return true;
}

void TBackupForm::BackupDone(const TBackupResult& result) {
    switch (result.Status) {
    case TBackupStatus::Done: break;
    case TBackupStatus::FolderFailed: Mgr::NewMessageToQueue(DIALOGS(102), false); break;
    // Two backups in the same minute share a name, which is reported as information rather than as
    // an error.
    case TBackupStatus::Exists:
        Mgr::cbdialog(OBJECTDATA(7), DIALOGS(156), ctInformation, Buttons(mbOK));
        break;
    default: ShowFailure(result); break;
    }
}

void TBackupForm::ShowFailure(const TBackupResult& result) {
    switch (result.Status) {
    case TBackupStatus::NoSpace:
        // The store put the byte counts into Detail and Extra as decimal text. They are parsed
        // back here to be shown as sizes.
        Error(NOTICES(ntBackupNoSpace, {SizeToText(2, result.Detail.toLongLong()),
                                        SizeToText(2, result.Extra.toLongLong())}));
        break;
    case TBackupStatus::CopyFailed:
        Error(NOTICES(ntBackupFailed, {result.Detail, result.Extra}));
        break;
    case TBackupStatus::NotAFolder: {
        QString text = DIALOGS(103);
        // The path replaces %1 in the message.
        Error(text.replace(QStringLiteral("%1"), result.Detail));
        break;
    }
    case TBackupStatus::Refused: Error(NOTICES(ntRestoreRefused, {result.Detail})); break;
    case TBackupStatus::DataInside:
        Error(NOTICES(ntRestoreDataInside, {Current().Places().Workspace}));
        break;
    default: break;
    }
}

bool TBackupForm::LoadBackup(const QString& path) {
    if (Job) return false;
    BackupStore& store = Current();
    // The check runs at once on the GUI thread, so a refused folder is reported without starting a
    // job or touching any state.
    const TBackupStatus check = store.CheckRestore(path);
    if (check != TBackupStatus::Done) {
        TBackupResult refused;
        refused.Status = check;
        refused.Detail = path;
        ShowFailure(refused);
        return false;
    }
    if (BeforeRestore) BeforeRestore();
    // Unsaved changes of a document in the workspace go into the backup that keeps the old
    // workspace; a document not read completely is kept there as its file was.
    const Document& d = Mgr::Doc();
    const QString document = d.CurrentDocument;
    const QString workspace = store.Places().Workspace;
    const bool inside = !document.isEmpty() && PathIsWithin(document, workspace);
    std::function<void(const QString&)> addToKept;
    // Unsaved changes are kept only for a modified document that was read completely. Otherwise
    // the file as it is on disk goes into the kept backup with the rest of the workspace.
    const bool keep = inside && d.DocumentModified && !d.Incomplete.IsSet();
    if (keep) {
        const QString relative = QDir(workspace).relativeFilePath(QFileInfo(document).absoluteFilePath());
        // The document's image is taken now on the GUI thread. It is written later, on the worker,
        // into the kept backup's staging folder at the document's relative path. A failed write
        // throws ETreeError, which ends the restore as CopyFailed before the swap.
        addToKept = [image = TakeDocumentImage(d), relative](const QString& staging) {
            const QString target = staging + u'/' + relative;
            QDir().mkpath(QFileInfo(target).absolutePath());
            const TImageWriteResult written = WriteDocumentImage(image, target);
            if (!written.Written) throw ETreeError(target, EIO);
        };
    }
    // The auto-save is held off from here until the completion clears the flag, whatever the
    // outcome.
    SetWorkspaceBusy(true);
    const QString prefix = Text(22);
    Run([&store, path, prefix, addToKept] { return store.Restore(path, prefix, addToKept); },
        [this, document = inside ? document : QString(), keep](const TBackupResult& result) {
            SetWorkspaceBusy(false);
            RestoreDone(result, document, keep);
        });
    return true;
}

void TBackupForm::RestoreDone(const TBackupResult& result, const QString& document,
                              bool keptChanges) {
    // The workspace was not replaced. A failed copy gets the restore's own notice, and other
    // statuses get the usual one.
    if (!result.Replaced) {
        if (result.Status == TBackupStatus::CopyFailed)
            Error(NOTICES(ntRestoreFailed, {result.Detail, result.Extra}));
        else
            ShowFailure(result);
        return;
    }
    // The workspace is the backup's, but the list step failed.
    if (result.Status != TBackupStatus::Done) {
        // The workspace is the backup's, the project list could not follow.
        Mgr::cbdialog(OBJECTDATA(8), DIALOGS(107), ctError, Buttons(mbOK));
        return;
    }
    if (result.ListKept) Mgr::Message().MsLog(NOTICES(ntRestoreNoList), 1, -1, false);
    if (keptChanges)
        Mgr::Message().MsLog(NOTICES(ntRestoreKeptChanges, {document, result.Name}), 1, -1, false);
    // The document in the workspace was replaced: offer to read it again.
    if (!document.isEmpty() && QFileInfo::exists(document) &&
        Mgr::cbdialog(DIALOGS(105), DIALOGS(106), ctQuestion, Buttons(mbYes, mbNo)) == mrYes) {
        Mgr::Doc().DocumentModified = false;
        // ReloadDocument, when set, replaces loading the file and redrawing the table.
        if (ReloadDocument) {
            ReloadDocument();
        } else {
            Mgr::LoadDocument(document, true, true);
            Mgr::Hooks().FullRedraw(rmTable);
        }
    }
}

void TBackupForm::DeleteSelected() {
    const QListWidgetItem* item = Names->currentItem();
    if (!item || Job) return;
    const QString name = item->text();
    BackupStore& store = Current();
    Run(
        [&store, name] {
            TBackupResult r;
            QString reason;
            // A failed delete is reported as CopyFailed, with the full path of the backup and the
            // system's reason.
            if (!store.Delete(name, &reason)) {
                r.Status = TBackupStatus::CopyFailed;
                r.Detail = store.Places().BackupFolder + name;
                r.Extra = reason;
            }
            return r;
        },
        [](const TBackupResult& result) {
            if (result.Status == TBackupStatus::Done) return;
            QString text = DIALOGS(103);
            Mgr::cbdialog(DIALOGS(14), text.replace(QStringLiteral("%1"), result.Detail), ctError,
                          Buttons(mbOK));
        });
}

void TBackupForm::DetectDeleteOldBackups() {
    // With the rule off or no limit entered, only the list and the storage figure are refreshed.
    if (!OldBKDel->isChecked() || DaysDelOL->text().isEmpty()) {
        Refresh();
        return;
    }
    // Not a whole number of days, or a negative one (which would take today's): nothing.
    const std::optional<int> days = BackupDayLimit(DaysDelOL->text());
    // An invalid limit or a running job leaves the backups as they are, and nothing is refreshed.
    if (!days || Job) return;
    BackupStore& store = Current();
    Run(
        [&store, limit = *days] {
            store.DeleteOlderThan(limit);
            // The names deleted are not used. The refresh after completion shows what is left.
            return TBackupResult{};
        },
        [](const TBackupResult&) {});
}

void TBackupForm::SyncBackupTimer() {
    const int setting = UserSettings().BackupInterval;
    // -1 stops the timer. Any other setting leaves it running.
    if (setting == -1) {
        Timer.stop();
        return;
    }
    const int period = BackupPeriodMs(setting);
    // The interval is set only when it differs, so an unchanged setting does not restart the
    // count. For example, setting 3 gives 3600000 ms.
    if (period > 0 && Timer.interval() != period) Timer.setInterval(period);
    if (!Timer.isActive()) Timer.start();
}

void TBackupForm::StartUp() {
    // Leftovers of an interrupted backup or restore are resolved first, before the age rule and
    // the timer start work on the backup folder.
    Current().RemoveLeftovers();
    DetectDeleteOldBackups();
    SyncBackupTimer();
}

void ShowBackupWindow(TBackupForm& form, QWidget* mainWindow) {
    // The texts are applied before showing, so a language chosen while the window was hidden is
    // shown.
    form.retranslate();
    if (mainWindow) CentreFormOver(&form, mainWindow, false);
    form.show();
    form.raise();
    form.activateWindow();
}

} // namespace tabrino
