#include "services/help/TipPicker.h"

#include <QRandomGenerator>
#include <QtGlobal>

namespace tabrino {

TipPicker::TipPicker(std::function<int(int)> random) : Random(std::move(random)) {
    if (!Random) Random = [](int n) { return static_cast<int>(QRandomGenerator::global()->bounded(n)); };
}

int TipPicker::Next(int count) {
    if (count <= 0) return -1;
    if (count == 1) return Shown = 0;
    // One draw among the others: the same distribution as drawing again until it differs, and
    // it ends whatever the generator gives.
    const bool hasLast = Shown >= 0 && Shown < count;
    int pick = Random(hasLast ? count - 1 : count);
    pick = qBound(0, pick, count - 1);
    if (hasLast && pick >= Shown) pick = (pick + 1) % count;
    return Shown = pick;
}

} // namespace tabrino
