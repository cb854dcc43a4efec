/*
 * Maps sound indexes 0 and 1 to wave files under the shipped data folder and plays them through
 * QSoundEffect objects, one per index, each created on first use.
 */
#include "view/messages/NotificationSounds.h"

#include "services/startup/AppFolders.h"

#include <QSoundEffect>
#include <QUrl>

namespace tabrino {

NotificationSounds::NotificationSounds() = default;
NotificationSounds::~NotificationSounds() = default;

QString NotificationSounds::FileOf(int index) {
    static const char* const names[] = {"defaultnotify", "harmony"};
    // Any index outside 0 and 1 gives an empty path.
    if (index < 0 || index > 1) return {};
    return ShippedDataDir() + QStringLiteral("sounds/") + QLatin1StringView(names[index]) +
           QStringLiteral(".wav");
}

void NotificationSounds::Play(int index) {
    if (index < 0 || index > 1) return;
    auto& effect = Effects[size_t(index)];
    // Each effect is created, given its file and a volume of 0.6 once, and then reused.
    if (!effect) {
        effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(FileOf(index)));
        effect->setVolume(0.6f);
    }
    effect->play();
}

} // namespace tabrino
