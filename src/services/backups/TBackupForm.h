#pragma once
// The backup window "Database Backup": the list of backups, Backup Now, Manual Directory Load,
// Delete, Restore, Open to folder, the automatic backup period (written at once), the age rule
// and the storage the backups use. Made at start, hidden on close. Copies run on the engine's
// worker pool; the window keeps painting and its buttons are off meanwhile.
#include "services/backups/BackupStore.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QGroupBox;

namespace tabrino {

class TBackupForm : public QWidget {
public:
    // `places` (tests) or, by default, the data folder's backups over the settings' workspace.
    explicit TBackupForm(QWidget* parent = nullptr, std::optional<TBackupPlaces> places = {});
    ~TBackupForm() override;

    // Makes one backup: 0 manual, 1 automatic. Refused (false) while another copy runs.
    bool BackupNow(int kind);
    // Restores the backup folder `path` over the workspace.
    bool LoadBackup(const QString& path);
    QString BackupPath() const;
    // Deletes the selected backup.
    void DeleteSelected();
    // The age rule with the window's box and day field.
    void DetectDeleteOldBackups();
    // The storage text and the list again.
    void Refresh();
    // The backup timer follows the backup period setting (-1 stops it).
    void SyncBackupTimer();
    // At start: what an interrupted backup or restore left, then the age rule.
    void StartUp();

    bool Running() const { return Job; }
    BackupStore& Store() { return *Backups; }
    QTimer& BackupTM() { return Timer; }
    QListWidget* List() const { return Names; }
    QString StorageText() const;

    // Seams: the folder picker, the system file manager, and the reload of the open document
    // after a restore (by default the engine's load of the same path).
    std::function<QString()> ChooseFolder;
    std::function<void(const QString&)> OpenFolder;
    std::function<void()> ReloadDocument;
    // Called before a restore starts, on this window's thread: whatever writes documents into
    // the workspace finishes first (the main window waits for its auto-save).
    std::function<void()> BeforeRestore;
    // Called on this window's thread when a copy ends (tests wait for it).
    std::function<void()> JobFinished;

    void retranslate();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Build();
    void SetButtons(bool enabled);
    // Runs `work` on the worker pool; `done` gets its result here.
    void Run(std::function<TBackupResult()> work, std::function<void(const TBackupResult&)> done);
    void BackupDone(const TBackupResult& result);
    void RestoreDone(const TBackupResult& result, const QString& document, bool keptChanges);
    void ShowFailure(const TBackupResult& result);
    void ReportProgress(qint64 done, qint64 total);

    // The store over the places in use now (the workspace setting may have changed).
    BackupStore& Current();

    std::optional<TBackupPlaces> FixedPlaces;
    std::unique_ptr<BackupStore> Backups;
    QTimer Timer;
    bool Job = false;
    int ShownPercent = -1;

    QLabel* Title = nullptr;
    QLabel* Subtitle = nullptr;
    QGroupBox* Groups[4] = {};
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QListWidget* Names = nullptr;
    QPushButton* Now = nullptr;
    QPushButton* Manual = nullptr;
    QPushButton* Remove = nullptr;
    QPushButton* Restore = nullptr;
    QPushButton* Folder = nullptr;
    QLabel* SubCat = nullptr;
    QSlider* Period = nullptr;
    QWidget* PeriodInfo = nullptr; // the marks under the track bar
    QCheckBox* OldBKDel = nullptr;
    QLineEdit* DaysDelOL = nullptr;
    QLabel* DaysText = nullptr;
    QLabel* StoreLabel = nullptr;
    QLabel* Storage = nullptr;
    QPushButton* Recalculate = nullptr;
    QPushButton* Done = nullptr;
};

// `Mgr.InitBackup`: shows the backup window centred on the main window, localised, not modal.
void ShowBackupWindow(TBackupForm& form, QWidget* mainWindow);

} // namespace tabrino
