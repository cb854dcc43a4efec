#pragma once
// The settings window "Settings": five categories at the left, one page each at the right, and
// Save. Per page one function fills the controls from settings and one reads them back. Save
// checks the values (showing the page of a problem), runs the workspace step and closes with
// the values accepted; the caller applies them (ApplyAcceptedSettings). The interface style's
// apply button, the colour swatches, the language list, the sound's play button and the file
// association controls act at once.
#include "services/settings/SettingsRules.h"
#include "services/settings/SettingsServices.h"
#include "services/settings/UserSettings.h"

#include <QDialog>
#include <QList>
#include <QPair>

#include <atomic>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class QVBoxLayout;

namespace tabrino {

class CButton;
class CCheckBox;
class CSlider;
class CategoryPages;
class ColorSwatches;

class TSettings : public QDialog {
public:
    // `live`: the process's settings. The window reads them, and changes them only where a
    // control acts at once (the accent colour).
    TSettings(TUserSettings& live, SettingsWindowServices services, QWidget* parent = nullptr);
    ~TSettings() override;

    // Every page's controls from `settings`, and back.
    void FillControls(const TUserSettings& settings);
    void ReadControls(TUserSettings& settings) const;
    void FillPage(TSettingsPage page, const TUserSettings& settings);
    void ReadPage(TSettingsPage page, TUserSettings& settings) const;

    void ShowPage(TSettingsPage page);
    TSettingsPage CurrentPage() const;
    QScrollArea* PageArea(TSettingsPage page) const;

    // Save: checks, the workspace step, then closes accepted. A problem keeps the window open
    // on the page that holds it.
    void SaveBtClick();
    bool Accepted() const { return FAccepted; }
    // The values Save accepted (the workspace as the workspace step settled it).
    const TUserSettings& AcceptedValues() const { return FValues; }

    // The association status of the chosen root, shown with its icon and the suggested button.
    void RefreshAssociationStatus();
    // The "Storage Used by Databases:" value ("Counting..." until the count is back).
    QString StorageText() const;

    // Every text of the window from its branch, again.
    void retranslate();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct CheckRow;
    static const QList<CheckRow>& CheckRows();

    QString Text(int position) const;
    // Registers a control whose caption (or title) comes from `position`.
    template <class W> W* Texted(W* widget, int position);
    QLabel* AddLabel(QVBoxLayout* layout, int position, bool heading = false);
    CCheckBox* AddCheck(QVBoxLayout* layout, const CheckRow& row);
    void MakePage(TSettingsPage page, int description);
    void BuildUserInterface(QVBoxLayout* page);
    void BuildPerformance(QVBoxLayout* page);
    void BuildStorage(QVBoxLayout* page);
    void BuildExperience(QVBoxLayout* page);
    QWidget* SliderWithTicks(CSlider* slider, QList<QLabel*>& ticks, int count);
    void SetTicks(QList<QLabel*>& ticks, const QStringList& texts);
    void MeasureStorage();
    void ChangeAssociation(bool enable);
    void PickFolder();

    TUserSettings& FLive;
    SettingsWindowServices FServices;
    QString FOldWorkspace;
    TUserSettings FValues;
    bool FAccepted = false;

    QList<QPair<QWidget*, int>> FTexts; // control, position
    CategoryPages* FCategories = nullptr;
    QList<QPair<CCheckBox*, int>> FChecks; // box, row in CheckRows()

    QComboBox* ThemCont = nullptr;
    CButton* ThemSet = nullptr;
    CSlider* ScrollEd = nullptr;
    QLabel* ScrollValue = nullptr;
    CSlider* EditMethod = nullptr;
    QList<QLabel*> EditTicks;
    CSlider* DragOrSelection = nullptr;
    QList<QLabel*> DragTicks;
    QSpinBox* LineHeight = nullptr;
    CSlider* AutoSaveInterval = nullptr;
    QList<QLabel*> AutoSaveTicks;
    QLineEdit* workpath = nullptr;
    CButton* PickButton = nullptr;
    QLabel* StorageValue = nullptr;
    QLabel* AssocIcon = nullptr;
    QLabel* AssocStatus = nullptr;
    CButton* FileAssioc = nullptr;
    CButton* RemoveAssoc = nullptr;
    CCheckBox* LocalUsrAssoc = nullptr;
    QComboBox* NotifSound = nullptr;
    CButton* PlayButton = nullptr;
    QComboBox* themselect = nullptr;
    ColorSwatches* Swatches = nullptr;
    QComboBox* LanguageDropDown = nullptr;

    qint64 FStorage = -1;
    std::shared_ptr<std::atomic<bool>> FStorageCancel;
};

} // namespace tabrino
