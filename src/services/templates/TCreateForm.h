#pragma once
// The new-document window "Create New": the templates of TemplateCatalog one at a time in a large
// preview (cover, name, description) with back and next arrows, or all of them in a list (List;
// a double-click shows one). Create copies the shown template into the workspace under a free
// name, opens the copy, adds it to the project list and closes.
#include "services/templates/TemplateCatalog.h"

#include <QDialog>
#include <QHash>
#include <QImage>

#include <functional>

class QLabel;
class QListWidget;
class QStackedWidget;
class QToolButton;

namespace tabrino {

class CButton;

class TCreateForm : public QDialog {
public:
    // `shippedRoot` and `workspace` empty: the shipped templates and the workspace setting;
    // `dataFolder` empty: the user's data folder (its project list).
    explicit TCreateForm(QWidget* parent = nullptr, const QString& shippedRoot = {},
                         const QString& workspace = {}, const QString& dataFolder = {});

    // Builds the list again and shows entry 0.
    void LoadPresets();
    // Shows entry `index` in the preview (hiding the list); ignored outside the list.
    void LoadPreset(int index);
    int Current() const { return Index; }
    const TemplateCatalog& Catalog() const { return Templates; }
    // Shows or hides the list of all entries.
    void ToggleList();
    // Create: true when a document was made and opened (the window then closes).
    bool Create();

    // What opening the new document does: by default the engine loads it, asking first to save
    // the document in use. False when it was not opened (the copy is then removed again).
    std::function<bool(const QString& path)> OpenDocument;
    // The document Create made last.
    const QString& Created() const { return LastCreated; }

    // The controls, for tests and screenshots.
    QToolButton* BackButton() const { return Back; }
    QToolButton* NextButton() const { return Next; }
    CButton* ListButton() const { return Button_List; }
    CButton* CancelButton() const { return Button_Cancel; }
    CButton* CreateButton() const { return Button_Create; }
    QLabel* NameLabel() const { return NameText; }
    QLabel* DescriptionLabel() const { return DescText; }
    QLabel* PreviewLabel() const { return Preview; }
    QListWidget* List() const { return Rows; }
    bool ListShown() const;
    // The cover of entry `index` as the preview shows it; null when the entry has none.
    QImage Cover(int index) const { return Covers.value(index); }

    // The preview's size in device-independent pixels.
    static QSize PreviewSize() { return {480, 300}; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void retranslate();
    void SetArrows();
    void ShowPicture();
    void FillRows();
    // Draws the preview and the list's covers again (new colours or a new pixel ratio).
    void Redraw();
    QPixmap Picture(int index, QSize logical) const;

    TemplateCatalog Templates;
    QString Space;
    QString Data;
    int Index = 0;
    QHash<int, QImage> Covers; // by entry, scaled down to twice the preview's size at most
    qreal Ratio = 0;           // the pixel ratio the shown pictures were drawn for
    QString LastCreated;

    QLabel* Title = nullptr;
    QStackedWidget* Pages = nullptr;
    QLabel* Preview = nullptr;
    QLabel* NameText = nullptr;
    QLabel* DescText = nullptr;
    QToolButton* Back = nullptr;
    QToolButton* Next = nullptr;
    QListWidget* Rows = nullptr;
    CButton* Button_List = nullptr;
    CButton* Button_Cancel = nullptr;
    CButton* Button_Create = nullptr;
};

// Runs the new-document window modally, centred over `parent` (the main window).
void InitCreateNew(QWidget* parent);

} // namespace tabrino
