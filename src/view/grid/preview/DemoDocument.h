#pragma once
// A small styled document for the preview: colours, borders of every pen style, fonts,
// alignments, favourites, logic codes and a clock.

namespace tabrino {

void BuildDemoDocument();

} // namespace tabrino
