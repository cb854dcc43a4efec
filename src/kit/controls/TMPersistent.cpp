/*
 * Asks the owner to repaint; an absent or destroyed owner is skipped.
 */
#include "kit/controls/TMPersistent.h"

namespace tabrino {

void TMPersistent::Changed() const {
    if (FOwner) FOwner->update();
}

} // namespace tabrino
