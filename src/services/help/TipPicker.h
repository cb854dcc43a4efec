#pragma once
// Which tip the tips window shows next: a random one of the table, never the one shown last.
#include <functional>

namespace tabrino {

class TipPicker {
public:
    // `random(n)` gives a number in 0..n-1 (the program's random generator by default).
    explicit TipPicker(std::function<int(int)> random = {});

    // The next tip's index among `count` tips, or -1 for an empty table. With one tip that tip
    // comes again (there is no other to take).
    int Next(int count);
    int Last() const { return Shown; }

private:
    std::function<int(int)> Random;
    int Shown = -1;
};

} // namespace tabrino
