/*
 * Keeps a process-wide list of workspace-moved callbacks, each paired with an id, and calls them
 * in registration order with the old and new folder.
 */
#include "services/settings/WorkspaceEvents.h"

#include <QList>
#include <QPair>

namespace tabrino {
namespace {

struct Listeners {
    QList<QPair<int, WorkspaceMovedListener>> List;
    // Ids start at 1 and only increase, so a removed id is never handed out again.
    int Next = 1;
};

Listeners& All() {
    static Listeners listeners;
    return listeners;
}

} // namespace

int AddWorkspaceMovedListener(WorkspaceMovedListener listener) {
    const int id = All().Next++;
    All().List.append({id, std::move(listener)});
    return id;
}

void RemoveWorkspaceMovedListener(int id) {
    // Removes every entry with this id; an unknown id removes nothing.
    All().List.removeIf([id](const auto& entry) { return entry.first == id; });
}

void WorkspaceMoved(const QString& oldFolder, const QString& newFolder) {
    // A copy: a listener may register or remove listeners while it runs.
    const auto listeners = All().List;
    for (const auto& entry : listeners) entry.second(oldFolder, newFolder);
}

} // namespace tabrino
