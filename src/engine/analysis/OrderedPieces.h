#pragma once
// Work cut into numbered pieces whose results must come out in order (the lines printed by a
// search, for example): the pieces are built on several threads and handed on strictly in piece
// order as soon as each and every piece before it are built.
#include <functional>
#include <string>

namespace tabrino {

// Builds pieces 0 .. count - 1 with `build(piece, text)` (`text` arrives empty) on up to
// `threads` threads, the calling one included, and passes each piece's text to `write`, one at
// a time and in piece order. At most `ahead` pieces (at least `threads`) are built and not yet
// written, which bounds the memory held. When `build` or `write` throws, no further piece is
// started or written and the first exception is rethrown here once every thread has stopped.
void BuildInOrder(int count, int threads, int ahead,
                  const std::function<void(int piece, std::string& text)>& build,
                  const std::function<void(const std::string& text)>& write);

} // namespace tabrino
