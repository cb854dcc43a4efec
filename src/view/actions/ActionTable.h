#pragma once
// One table of the editor's commands. Each entry is one command (id, caption, hint, picture,
// shortcut, ribbon tab, handler) with one QAction; the ribbon, its drop-down menus, the
// shortcuts and the search box's "Actions" list are all built from it. A command whose
// feature comes later stays in the table, disabled, with a hint that says so.
#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace tabrino {

struct ActionEntry {
    QString Id;       // "Ac_Save", ...
    QString Caption;  // may hold "&" and trailing blanks as shown
    QString Hint;
    QString Picture;  // a ribbon picture's name; empty for none
    QKeySequence Shortcut;
    QString Category; // the ribbon tab's caption
    std::function<void()> Handler;
    bool Available = true; // false: shown disabled, its hint tells when it comes
    bool Checkable = false;
    QStringList MenuIds;   // a drop-down command: the ids of its menu's items
    bool Hidden = false;   // in the table (and its menu) but never shown
    QAction* Action = nullptr;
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

    // The caption without "&" mnemonics and trailing blanks.
    static QString PlainCaption(const QString& caption);

private:
    QList<std::shared_ptr<ActionEntry>> Store;
    QList<const ActionEntry*> Ordered;
};

} // namespace tabrino
