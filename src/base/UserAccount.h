#pragma once
// The user database's entry for a user id, shared by the engine's "=username" and the kit's
// CurrentUserName, which each decide what a missing entry means.
#include <QString>

namespace tabrino {

struct UserEntry {
    QString Name;  // empty when the database has no (named) entry for the id
    int Error = 0; // the lookup's error number when it failed
};

UserEntry LookUpUserEntry(unsigned userId);

} // namespace tabrino
