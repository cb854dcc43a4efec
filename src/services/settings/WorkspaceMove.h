#pragma once
// Moving the workspace folder, with everything in it, to another place so that nothing is lost
// when the move stops halfway (an error, a full disk, the process killed).
//
// A destination inside the source and a source inside the destination are refused; the same
// folder (by canonical path) moves nothing; a destination that holds anything is refused. The
// folder is renamed onto the destination where the system can (same file system). Otherwise
// the tree is copied into a hidden staging folder beside the destination, each file and folder
// synced, the copy compared with the source (the same entries, types, sizes and link targets),
// the staging folder renamed onto the destination, and only then is the source removed. A copy
// that fails removes its staging folder; one left behind by a killed process is removed by the
// next move to the same destination. Until the staging folder is renamed the source is whole
// and the destination untouched; after it the destination is whole.
#include <QString>

#include <functional>

namespace tabrino {

enum class TWorkspaceMove {
    Moved,                    // the destination holds the workspace, the source is gone
    SameFolder,               // nothing to do
    NothingToMove,            // the source folder does not exist
    DestinationInsideSource,  // refused
    SourceInsideDestination,  // refused
    DestinationNotEmpty,      // refused
    Failed,                   // nothing was changed (see the error text)
};

struct WorkspaceMoveOptions {
    // Rename when the system can; false always copies (tests, and the copy's own checks).
    bool TryRename = true;
    // Called at named points: "staging" (folder made), "file" (after each copied and synced
    // file), "copied", "verified", "swapped" (staging renamed onto the destination),
    // "removing" (after each entry of the source removed). Tests stop the process there.
    std::function<void(const char* point)> Hook;
};

class WorkspaceMove {
public:
    // Moves folder `from` to `to` (either may end with "/"). `error` gets the system's text of
    // a failure. A move whose source could not be removed completely after the copy reports
    // Moved; the leftover is named in `error`.
    static TWorkspaceMove Move(const QString& from, const QString& to,
                               const WorkspaceMoveOptions& options = {}, QString* error = nullptr);
    // The hidden folder beside `to` that a copy is built in.
    static QString StagingFolderOf(const QString& to);
    // The canonical form of a path whose last parts may not exist yet: the longest existing
    // beginning resolved (links, "..") and the rest appended cleaned, without a final "/".
    static QString CanonicalPath(const QString& path);
    // `inner` is `outer` or lies below it (both canonical).
    static bool IsInside(const QString& inner, const QString& outer);
};

} // namespace tabrino
