#pragma once
// One table of the editor's commands. Each entry is one command (id, caption, hint, picture,
// keys, ribbon tab, its places in the language file, handler) with one QAction; the ribbon, its
// drop-down menus, the shortcuts, the search box's "Actions" list and the language loader are
// all built from it. A command whose feature comes later stays in the table, disabled, with a
// hint that says so.
#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace tabrino {

// Where a command's keys act.
enum class KeyScope {
    Application, // in every window of the program
    Window,      // while the main window is the active window
    Grid,        // while the grid (or a widget inside it) has the keyboard focus
};

struct ActionEntry {
    QString Id;       // "Ac_Save", ...
    QString Caption;  // as shown now; may hold "&" and trailing blanks
    QString Hint;     // as shown now
    QString Picture;  // a ribbon picture's name; empty for none
    QList<QKeySequence> Keys; // the first is the one menus show; the others act the same
    KeyScope Scope = KeyScope::Application;
    QString Category; // the ribbon tab (its English caption); empty for none
    std::function<void()> Handler;
    bool Available = true; // false: shown disabled, its hint tells when it comes
    bool Checkable = false;
    QStringList MenuIds;   // a drop-down command: the ids of its menu's items
    bool Hidden = false;   // in the table (and its menu) but never shown

    // The language file: the item positions of caption and hint in the main window's branch
    // (-1: none), the form a translated caption is shown in ("%1" the text), and the English
    // texts shown without a language. `LaterNote` is appended to every hint of a later command.
    int CaptionPosition = -1;
    int HintPosition = -1;
    QString CaptionForm = QStringLiteral("%1");
    QString EnglishCaption;
    QString EnglishHint;
    QString LaterNote;

    QAction* Action = nullptr;

    QKeySequence Shortcut() const { return Keys.value(0); }
};

class ActionTable : public QObject {
public:
    explicit ActionTable(QObject* parent = nullptr);
    ~ActionTable() override;

    // Adds the entry and makes its QAction (parented to the table). Returns the action.
    QAction* Add(ActionEntry entry);
    QAction* Action(const QString& id) const;
    const ActionEntry* Entry(const QString& id) const;
    const QList<const ActionEntry*>& Entries() const { return Ordered; }
    QList<const ActionEntry*> InCategory(const QString& category) const;

    // The search box's rule: every action with a picture whose caption (without "&") or hint,
    // lower-cased, contains the lower-cased query. An empty query matches nothing.
    QList<const ActionEntry*> Matching(const QString& query) const;

    // Enables or disables every action of a category (the entries that are available).
    void SetCategoryEnabled(const QString& category, bool enabled);
    // Runs the action's handler when it is enabled. False when it did not run.
    bool Run(const QString& id);

    // Sets every caption and hint again from `text` (position -> the language's text, empty
    // when it has none): a text in the entry's form, or the English one.
    void Retranslate(const std::function<QString(int position)>& text);

    // Asked before a handler runs, with the entry's id; false keeps the handler from running.
    // Unset, every handler runs. (Tests watch which command a key reached.)
    std::function<bool(const QString& id)> BeforeRun;

    // The caption without "&" mnemonics and trailing blanks.
    static QString PlainCaption(const QString& caption);

private:
    void Dispatch(const ActionEntry& entry);

    QList<std::shared_ptr<ActionEntry>> Store;
    QList<const ActionEntry*> Ordered;
};

} // namespace tabrino
