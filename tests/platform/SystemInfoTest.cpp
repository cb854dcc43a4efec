/*
 * Checks that kernel release strings become version numbers, that the running system reports at
 * least 1.0, and that a user name is found.
 */
#include "platform/SystemInfo.h"

#include <gtest/gtest.h>

using namespace tabrino;

namespace {

TEST(SystemInfoTest, ReadsKernelReleasesAsVersionNumbers) {
    const struct {
        const char* release;
        double version;
    } cases[] = {
        {"6.1.0-18-amd64", 6.1},
        {"5.15.0-91-generic", 5.15},
        {"10.0", 10.0},
        {"4", 4.0},
        {"6.10", 6.10},
        {"", 0},
        {"x6.1", 0},
        {"99999999999.1", 0},
    };
    // Major and minor are kept and the rest dropped ("6.1.0-18-amd64" gives 6.1); a non-digit
    // start, an empty string or an overflowing major gives 0.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(VersionNumberOf(QString::fromLatin1(c.release)), c.version) << c.release;
    EXPECT_GE(PlatformVersion(), 1.0);
}

TEST(SystemInfoTest, NamesTheUser) {
    const QString name = CurrentUserName();
    EXPECT_FALSE(name.isEmpty());
    // The name holds no slash, so it cannot be read as a path.
    EXPECT_FALSE(name.contains(u'/'));
}

} // namespace
