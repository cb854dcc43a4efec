#pragma once
// The project picker: the project list as a drop-down window under the button that opened it.
// Rows open, delete or edit an entry; the side column adds a new database, imports or links a
// file, or closes. It closes when it loses the focus (not while its own file dialog is open).
#include "services/projects/ProjectList.h"

#include <QIcon>
#include <QWidget>

#include <functional>
#include <memory>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace tabrino {

// The picture of icon `index` (0 to 10); the damaged entry's picture for any other index.
QIcon ProjectIcon(int index);

class Tprojectpick : public QWidget {
public:
    // `dataFolder` and `workspace` empty: the user's data folder and the workspace setting.
    explicit Tprojectpick(QWidget* parent = nullptr, const QString& dataFolder = {},
                          const QString& workspace = {});
    ~Tprojectpick() override;

    void LoadDocsStore();
    void CheckAndLoad();
    void AddNewDocumentsItem(const QString& name, int icon, const QString& path);
    void LoadItemDocument(int row);
    void DeleteItem(int row);
    // The panel filled with the entry; the entry stays in the list until Save replaces it.
    void EditItem(int row);
    void NewDatabase();
    // "Import database file" (false) or "Link to a file" (true).
    void AddExistingFile(bool link);
    // The panel's Save: adds the new entry or replaces the edited one. False when refused.
    bool SavePanel();
    void HidePanel();

    ProjectList& List() { return *Store; }
    QListWidget* Rows() const { return RowList; }
    QWidget* Panel() const { return PanelBox; }
    QLineEdit* NameField() const { return EdName; }
    QLineEdit* FileField() const { return EdFile; }
    int SelectedIcon() const;
    void SelectIcon(int index);

    // Seams: the file dialog, and what opening an entry does (by default the engine loads it).
    std::function<QString()> ChooseFile;
    std::function<void(const QString&)> OpenDocument;

    void retranslate();

protected:
    void changeEvent(QEvent* event) override;

private:
    void Build();
    void setFrameStyle();
    void FillRows();
    QWidget* MakeRow(int index, const TProjectEntry& entry);
    bool Refuse(const QString& name, const QString& path);
    ProjectList& Current();

    QString FixedData, FixedWorkspace;
    std::unique_ptr<ProjectList> Store;
    int Editing = -1; // the entry the panel edits, -1 for a new one
    bool DialogOpen = false;

    QLabel* Sel = nullptr;
    QLabel* Cat1 = nullptr;
    QLabel* Cat2 = nullptr;
    QListWidget* RowList = nullptr;
    QPushButton* OrOpt[4] = {};
    QWidget* PanelBox = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* EdName = nullptr;
    QLineEdit* EdFile = nullptr;
    QButtonGroup* Icons = nullptr;
    QPushButton* SaveBt = nullptr;
    QPushButton* CancelBt = nullptr;
};

// Shows the picker with its top-left corner at the bottom-left corner of `under` (the main
// window's project button or the floating button), the list read again and the panel hidden.
void ShowProjectPicker(Tprojectpick& picker, QWidget* under);

} // namespace tabrino
