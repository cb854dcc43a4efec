#include "kit/TMPersistent.h"

namespace tabrino {

void TMPersistent::Changed() const {
    if (FOwner) FOwner->update();
}

} // namespace tabrino
