// Keeps the kit library non-empty until its first unit lands; removed by then.
namespace tabrino::kit_detail {
int KitLibraryAnchor = 0;
}
