/*
 * Stores command entries in shared pointers, plus a parallel list of raw pointers in the order
 * they were added. Each entry gets its own QAction. Triggering the action runs the optional
 * BeforeRun gate and then the entry's handler. Because entries live as long as the table, the
 * pointers captured by actions and returned by the lookups stay valid. Lookups scan the list
 * linearly, so when two entries share an id, the first one added wins.
 */
#include "view/actions/ActionTable.h"

namespace tabrino {

ActionTable::ActionTable(QObject* parent) : QObject(parent) {}

ActionTable::~ActionTable() = default;

QString ActionTable::PlainCaption(const QString& caption) {
    QString text = caption;
    // Doubled ampersands are parked as \x01 so that removing the mnemonic marks spares them. For
    // example, "Save && &Close " becomes "Save \x01 &Close ", then "Save \x01 Close ", and finally
    // "Save & Close" once restored and trimmed.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text.trimmed();
}

QAction* ActionTable::Add(ActionEntry entry) {
    auto stored = std::make_shared<ActionEntry>(std::move(entry));
    // The English texts default to the first caption and hint, so Retranslate always has something
    // to fall back on.
    if (stored->EnglishCaption.isEmpty()) stored->EnglishCaption = stored->Caption;
    if (stored->EnglishHint.isEmpty()) stored->EnglishHint = stored->Hint;
    // The note is appended after the English hint is saved, so EnglishHint never contains it and
    // Retranslate adds it exactly once.
    stored->Hint = stored->EnglishHint + stored->LaterNote;
    auto* action = new QAction(PlainCaption(stored->Caption), this);
    action->setObjectName(stored->Id);
    action->setToolTip(stored->Hint);
    action->setStatusTip(stored->Hint);
    if (!stored->Keys.isEmpty()) {
        action->setShortcuts(stored->Keys);
        switch (stored->Scope) {
        case KeyScope::Application: action->setShortcutContext(Qt::ApplicationShortcut); break;
        case KeyScope::Window: action->setShortcutContext(Qt::WindowShortcut); break;
        case KeyScope::Grid: action->setShortcutContext(Qt::WidgetWithChildrenShortcut); break;
        }
    }
    action->setEnabled(stored->Available);
    action->setCheckable(stored->Checkable);
    action->setVisible(!stored->Hidden);
    // The lambda holds only the raw pointer. Store's shared pointer keeps it alive, and the action
    // is a child of the table, so the action never outlives its entry.
    const ActionEntry* raw = stored.get();
    connect(action, &QAction::triggered, this, [this, raw] { Dispatch(*raw); });
    stored->Action = action;
    Store.append(stored);
    Ordered.append(raw);
    return action;
}

void ActionTable::Dispatch(const ActionEntry& entry) {
    // A gate that answers false skips the handler, and an empty handler does nothing.
    if (BeforeRun && !BeforeRun(entry.Id)) return;
    if (entry.Handler) entry.Handler();
}

void ActionTable::Retranslate(const std::function<QString(int position)>& text) {
    for (const std::shared_ptr<ActionEntry>& entry : Store) {
        // A negative position means the language is never asked, so the English text is used.
        const QString caption = entry->CaptionPosition >= 0 ? text(entry->CaptionPosition) : QString();
        // For example, the form "  %1 ▼" with the text "Print" gives "  Print ▼". An empty text
        // uses EnglishCaption as it stands, without the form.
        entry->Caption = caption.isEmpty() ? entry->EnglishCaption : entry->CaptionForm.arg(caption);
        const QString hint = entry->HintPosition >= 0 ? text(entry->HintPosition) : QString();
        entry->Hint = (hint.isEmpty() ? entry->EnglishHint : hint) + entry->LaterNote;
        entry->Action->setText(PlainCaption(entry->Caption));
        entry->Action->setToolTip(entry->Hint);
        entry->Action->setStatusTip(entry->Hint);
    }
}

const ActionEntry* ActionTable::Entry(const QString& id) const {
    for (const ActionEntry* entry : Ordered)
        if (entry->Id == id) return entry;
    return nullptr;
}

QAction* ActionTable::Action(const QString& id) const {
    const ActionEntry* entry = Entry(id);
    return entry ? entry->Action : nullptr;
}

QList<const ActionEntry*> ActionTable::InCategory(const QString& category) const {
    QList<const ActionEntry*> result;
    for (const ActionEntry* entry : Ordered)
        if (entry->Category == category) result.append(entry);
    return result;
}

QList<const ActionEntry*> ActionTable::Matching(const QString& query) const {
    QList<const ActionEntry*> result;
    const QString q = query.toLower();
    if (q.isEmpty()) return result;
    for (const ActionEntry* entry : Ordered) {
        // Entries without a picture never match the search.
        if (entry->Picture.isEmpty()) continue;
        if (PlainCaption(entry->Caption).toLower().contains(q) || entry->Hint.toLower().contains(q))
            result.append(entry);
    }
    return result;
}

void ActionTable::SetCategoryEnabled(const QString& category, bool enabled) {
    for (const ActionEntry* entry : Ordered)
        if (entry->Category == category && entry->Available) entry->Action->setEnabled(enabled);
}

bool ActionTable::Run(const QString& id) {
    QAction* action = Action(id);
    // An unknown id or a disabled action returns false. Otherwise trigger goes through Dispatch,
    // so BeforeRun can still stop the handler while this returns true, and a checkable action also
    // flips its check.
    if (!action || !action->isEnabled()) return false;
    action->trigger();
    return true;
}

} // namespace tabrino
