#pragma once
// A PDF file written under a temporary name beside its target and put in its place only when
// whole: the painter writes to TemporaryPath(), Commit() syncs it and renames it over the
// target. A target that is never committed (a cancelled or failed printout) leaves nothing
// behind, and an older file of that name stays as it was.
#include <QString>

namespace tabrino {

class TPdfTarget {
public:
    explicit TPdfTarget(QString target);
    ~TPdfTarget();
    TPdfTarget(const TPdfTarget&) = delete;
    TPdfTarget& operator=(const TPdfTarget&) = delete;

    const QString& Target() const { return TargetPath; }
    // Empty when no temporary file could be made in the target's folder (ErrorString() says why).
    const QString& TemporaryPath() const { return Temporary; }
    // Syncs the temporary file and renames it to the target. False (and the temporary file
    // removed) when it is missing, empty or cannot be synced or renamed.
    bool Commit();
    const QString& ErrorString() const { return Error; }

private:
    QString TargetPath;
    QString Temporary;
    QString Error;
    bool Committed = false;
};

} // namespace tabrino
