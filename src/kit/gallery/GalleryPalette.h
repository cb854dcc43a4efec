#pragma once

namespace tabrino::gallery {

// The Fusion style with a light or a dark palette, so both looks can be reviewed on any desktop.
void ApplyPalette(bool Dark);

} // namespace tabrino::gallery
