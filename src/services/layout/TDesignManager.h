#pragma once
// The layout manager "Layout & Design Manager": four categories at the left (Aspect,
// Properties, Personalization, Backups), one page each at the right, Discard and Save. The
// window edits a TLayoutValues record: FillControls shows one, ReadControls reads it back. Save
// checks the values (LayoutCheck.h) and closes accepted only when they are valid; the opener
// applies them (LayoutApply.h). The theme menu, the colour swatches, the style offer and
// "Open Backups" act while the window is open; the document changes only after Save.
#include "base/Color.h"
#include "services/languages/TextTable.h"
#include "services/layout/LayoutValues.h"

#include <QDialog>
#include <QList>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QSpinBox;
class QVBoxLayout;

namespace tabrino {

class CButton;
class CCheckBox;
class CSlider;
class CategoryPages;
class ColorSwatch;
class FontListDelegate;

enum TLayoutPage : int { lpAspect = 0, lpProperties, lpPersonalization, lpBackups };
inline constexpr int LayoutPageCount = 4;

// What the window asks of its opener. Unset members fall back to the desktop's dialogs and the
// process's interface styles.
struct TDesignManagerServices {
    // Shows the backup window at the layout manager's position, modally (`over` is the layout
    // manager). Unset: the button does nothing.
    std::function<void(QWidget* over)> OpenBackups;
    // Asks for a picture file starting at `current`; an empty answer keeps the field.
    std::function<QString(const QString& current)> PickPicture;
    // Switches the interface style (the theme's offer answered Yes).
    std::function<void(const QString& style)> SwitchStyle;
    // Whether the background picture's file exists.
    std::function<bool(const QString& path)> FileExists;
};

class TDesignManager : public QDialog {
public:
    TDesignManager(const TLayoutValues& values, TDesignManagerServices services = {},
                   QWidget* parent = nullptr);
    ~TDesignManager() override;

    void FillControls(const TLayoutValues& values);
    TLayoutValues ReadControls() const;

    void ShowPage(TLayoutPage page);
    TLayoutPage CurrentPage() const;
    QScrollArea* PageArea(TLayoutPage page) const;
    CButton* MenuButton(TLayoutPage page) const;
    QMenu* ThemeMenu() const { return FThemeMenu; }
    ColorSwatch* Swatch(int index) const { return FSwatches.at(index); }

    // The theme of LayoutThemes() at `index`: its six colours, then the style offer.
    void ChooseTheme(int index);
    // Save: the check, then closes accepted when the values are valid.
    void SaveChangesClick();
    bool Accepted() const { return FAccepted; }
    const TLayoutValues& AcceptedValues() const { return FValues; }

    void retranslate();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct CheckRow;
    static const QList<CheckRow>& CheckRows();

    // Registers a control's text at `position` of the branch.
    template <class W> W* Texted(W* widget, int position, TextTable::Property property = TextTable::Caption,
                                 const QString& prefix = {});
    QLabel* AddLabel(QVBoxLayout* layout, int position, bool heading = false);
    void MakePage(TLayoutPage page);
    void BuildAspect(QVBoxLayout* page);
    void BuildProperties(QVBoxLayout* page);
    void BuildPersonalization(QVBoxLayout* page);
    void BuildBackups(QVBoxLayout* page);
    void AddChecks(QVBoxLayout* page, TLayoutPage of, int group);
    void PickColor(int index);
    void PickPicture();
    void SyncPictureControls();
    void SelectFont(const QString& family);

    TDesignManagerServices FServices;
    TLayoutValues FShown; // the values the window opened with (what the controls do not carry)
    TLayoutValues FValues;
    bool FAccepted = false;

    TextTable Texts{QStringLiteral("LayoutManager")};
    CategoryPages* FCategories = nullptr;
    QList<QPair<CCheckBox*, int>> FChecks; // box, row in CheckRows()
    QList<ColorSwatch*> FSwatches;
    QMenu* FThemeMenu = nullptr;

    QComboBox* FontsLister = nullptr;
    FontListDelegate* FontDelegate = nullptr;
    QSpinBox* E_Edit_1 = nullptr;
    QSpinBox* E_Edit_2 = nullptr;
    QLineEdit* Xdata = nullptr;
    QLineEdit* Ydata = nullptr;
    CSlider* HoverOpacity = nullptr;
    QLabel* OpacityValue = nullptr;
    CCheckBox* PictureBg = nullptr;
    QLineEdit* PBgPath = nullptr;
    CButton* BrowsePicture = nullptr;
};

} // namespace tabrino
