#pragma once
// The system's version and the user's name.
#include <QString>

namespace tabrino {

// The running kernel's version as a number: the major version plus the minor version as decimal
// digits after the point (release "6.1.0-18-amd64" gives 6.1, "5.15.0" gives 5.15). A minor
// version of ten or more thus never spills into the major number. 0 when it cannot be read.
double PlatformVersion();

// Parses a kernel release text as PlatformVersion does; 0 when it does not start with digits.
double VersionNumberOf(const QString& Release);

// The name of the user the process runs as (its real user id), at most 1024 characters.
// Raises EOSError when the user has no name in the user database.
QString CurrentUserName();

} // namespace tabrino
