/*
 * Looks up a numeric user id in the user database with the reentrant getpwuid_r and returns the
 * entry's name and the lookup's error number.
 */
#include "base/UserAccount.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace tabrino {

UserEntry LookUpUserEntry(unsigned userId) {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    if (size <= 0) size = 16384;
    std::vector<char> buffer(static_cast<std::size_t>(size));
    passwd entry{};
    passwd* found = nullptr;
    int error = 0;
    // On ERANGE the buffer doubles until it reaches 1 << 20 bytes, so 16384 grows to 32768, and so
    // on up to 1048576; a last ERANGE stays in Error.
    while ((error = getpwuid_r(static_cast<uid_t>(userId), &entry, buffer.data(), buffer.size(),
                               &found)) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    UserEntry result;
    result.Error = error;
    if (found && found->pw_name && *found->pw_name)
        result.Name = QString::fromLocal8Bit(found->pw_name);
    return result;
}

} // namespace tabrino
