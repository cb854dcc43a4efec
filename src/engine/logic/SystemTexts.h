#pragma once
// The system's texts of the logic codes "=pcinfo" and "=username".
#include <QString>

#include <array>
#include <stdexcept>

namespace tabrino {

// The user database has no name for the user running the program.
class EUserNameError : public std::runtime_error {
public:
    explicit EUserNameError(const QString& message);
};

// "<system name> (Version <major>.<minor>, Build <build>, 64-bit Edition)" ("32-bit Edition"
// for a 32-bit build), with the running kernel's version numbers.
QString PcInfoText();

// The NAME of an os-release file's text ("Linux" when it has none).
QString OsReleaseName(const QString& osRelease);

// The first three numbers of a kernel release ("6.1.0-18-amd64" gives 6, 1, 0); missing ones
// are 0.
std::array<int, 3> KernelVersionNumbers(const QString& release);

} // namespace tabrino
