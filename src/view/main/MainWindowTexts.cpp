/*
 * Looks up each localised text in the "GUI" branch by item position, passing the English text
 * along. ApplyWindowTexts walks the Rows table and sets each text on the root and on every
 * descendant with that object name; SetText picks what to set from the object's type. Ribbon tabs
 * map their padded English id to a position through the Pages table.
 */
#include "view/main/MainWindowTexts.h"

#include "services/languages/WindowTexts.h"
#include "view/grid/DragPanel.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>

namespace tabrino {
namespace {

const QString Branch = QStringLiteral("GUI");

// Positions can repeat (47 and 58 each serve two objects), and one object name can appear in one
// row per part; names must equal the objectName set on the widget or action, such as "TaskSearch"
// or "HideSearchPane".
constexpr WindowTextRow Rows[] = {
    {20, "DeleteLine1", TextPart::Text, "Delete Line"},
    {42, "Entr", TextPart::Text, "✓"},
    {47, "DeleteItem1", TextPart::Text, "Delete Item"},
    {47, "DeleteText1", TextPart::Text, "Delete Text"},
    {48, "CopyBlock1", TextPart::Text, "Copy Item"},
    {50, "Cut1", TextPart::Text, "Cut"},
    {51, "Copy1", TextPart::Text, "Copy"},
    {52, "Paste1", TextPart::Text, "Paste"},
    {53, "Clone1", TextPart::Text, "Clone"},
    {54, "Move1", TextPart::Text, "Move"},
    {55, "MoveUp1", TextPart::Text, "Move Up"},
    {56, "MoveDown1", TextPart::Text, "Move Down"},
    {57, "MovetoLine1", TextPart::Text, "Move to Line"},
    {58, "EditItem1", TextPart::Text, "Edit Item"},
    {58, "Edit1", TextPart::Text, "Edit"},
    {59, "FavoritesMenu1", TextPart::Text, "=== Favorites Menu ==="},
    {60, "Addtofavorites1", TextPart::Text, "Add to favorites"},
    {61, "ListofFavorites1", TextPart::Text, "=== List of Favorites ==="},
    {69, "MsgLog", TextPart::Hint, "Messages Log"},
    {89, "SwitchwithLine1", TextPart::Text, "Switch place with Line"},
    {93, "DeleteSelection1", TextPart::Text, "Delete Selection"},
    {100, "Ecuation1", TextPart::Text, "Ecuation"},
    {101, "Additive1", TextPart::Text, "Additive"},
    {102, "Multiplicative1", TextPart::Text, "Multiplicative"},
    {103, "DragDeleteTx", TextPart::Text, "Drag here to Delete"},
    {105, "TaskSearch", TextPart::Placeholder, "Search for anything"},
    {107, "HideSearchPane", TextPart::Hint, "Close Search"},
    {108, "SearchItems_1_Lb", TextPart::Text, "Actions"},
    {109, "SearchItems_2_Lb", TextPart::Text, "Text matches"},
    {129, "Selectcolumn1", TextPart::Text, "Select column"},
    {130, "DeleteColumn1", TextPart::Text, "Delete Column"},
};

struct PageRow {
    const char* Tab;
    int Position;
};

// Ids include their padding blanks, so the lookup needs the exact padded text: "File" without
// blanks gives -1.
constexpr PageRow Pages[] = {
    {"  File  ", 1}, {"  Edit  ", 2}, {"  View  ", 3}, {"  Tools  ", 4}, {"  Manage  ", 5},
    {"  Help  ", 6}, {" Debug ", 7}, {"Personalise", 110}, {"Logic", 132},
};

// QAction is tested first because it is not a widget. QLineEdit comes before the generic widget
// branch so that it can take a placeholder. A Hint on any other widget sets the tooltip, and any
// other part falls through to the button, label or drag-panel branch. Objects matching none are
// left unchanged.
void SetText(QObject& object, TextPart part, const QString& text) {
    if (auto* action = qobject_cast<QAction*>(&object)) {
        if (part == TextPart::Hint) action->setToolTip(text);
        else action->setText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(&object)) {
        if (part == TextPart::Placeholder) edit->setPlaceholderText(text);
        else if (part == TextPart::Hint) edit->setToolTip(text);
        else edit->setText(text);
    } else if (auto* widget = qobject_cast<QWidget*>(&object); widget && part == TextPart::Hint) {
        widget->setToolTip(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&object)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(&object)) {
        label->setText(text);
    } else if (auto* target = dynamic_cast<TDragPanel*>(&object)) {
        target->SetCaption(text);
    }
}

} // namespace

QString MainWindowCaption() {
    // The two leading blanks are added outside the language lookup, so they are never translated.
    return QStringLiteral("  ") + Lang::WindowText(Branch, CaptionPosition, QStringLiteral("Tabrino - Main GUI"));
}

int RibbonPagePosition(const QString& tab) {
    for (const PageRow& page : Pages)
        if (tab == QLatin1String(page.Tab)) return page.Position;
    return -1;
}

QString RibbonPageCaption(const QString& tab) {
    const int position = RibbonPagePosition(tab);
    // A tab with no position shows its id unchanged.
    return position < 0 ? tab : Lang::WindowText(Branch, position, tab);
}

void ApplyWindowTexts(QObject& root) {
    // Every row searches the whole tree again, and its text is fetched even when no object
    // matches.
    for (const WindowTextRow& row : Rows) {
        const QString name = QString::fromLatin1(row.ObjectName);
        const QString text = Lang::WindowText(Branch, row.Position, QString::fromUtf8(row.English));
        // Checked separately because findChildren returns only descendants, not the root itself.
        if (root.objectName() == name) SetText(root, row.Part, text);
        for (QObject* object : root.findChildren<QObject*>(name)) SetText(*object, row.Part, text);
    }
}

} // namespace tabrino
