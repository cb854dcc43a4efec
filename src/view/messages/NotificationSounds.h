#pragma once
// The two notification sounds ("defaultnotify", "harmony") shipped as wave files in
// "data/sounds", played without waiting. A machine without a sound device plays nothing and
// reports nothing.
#include <QString>

#include <array>
#include <memory>

class QSoundEffect;

namespace tabrino {

class NotificationSounds {
public:
    NotificationSounds();
    ~NotificationSounds();
    // Plays sound `index` (0 or 1); other indexes do nothing. The sound is loaded on first use.
    void Play(int index);
    static QString FileOf(int index);

private:
    std::array<std::unique_ptr<QSoundEffect>, 2> Effects;
};

} // namespace tabrino
