// Keeps the platform library non-empty until its first unit lands; removed by then.
namespace tabrino::platform_detail {
int PlatformLibraryAnchor = 0;
}
