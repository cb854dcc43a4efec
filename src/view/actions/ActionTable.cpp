#include "view/actions/ActionTable.h"

namespace tabrino {

ActionTable::ActionTable(QObject* parent) : QObject(parent) {}

ActionTable::~ActionTable() = default;

QString ActionTable::PlainCaption(const QString& caption) {
    QString text = caption;
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text.trimmed();
}

QAction* ActionTable::Add(ActionEntry entry) {
    auto stored = std::make_shared<ActionEntry>(std::move(entry));
    auto* action = new QAction(PlainCaption(stored->Caption), this);
    action->setObjectName(stored->Id);
    action->setToolTip(stored->Hint);
    action->setStatusTip(stored->Hint);
    if (!stored->Shortcut.isEmpty()) {
        action->setShortcut(stored->Shortcut);
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
    action->setEnabled(stored->Available);
    action->setCheckable(stored->Checkable);
    action->setVisible(!stored->Hidden);
    ActionEntry* raw = stored.get();
    connect(action, &QAction::triggered, this, [raw] {
        if (raw->Handler) raw->Handler();
    });
    stored->Action = action;
    Store.append(stored);
    Ordered.append(raw);
    return action;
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
    if (!action || !action->isEnabled()) return false;
    action->trigger();
    return true;
}

} // namespace tabrino
