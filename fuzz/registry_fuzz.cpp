// Feeds arbitrary key paths, value names and data to the registry store: every input is either
// stored so that it reads back exactly or refused with an EOSError; nothing else may happen.
#include "platform/RegistryStore.h"

#include <QDir>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tabrino;
    static const bool placed = [] {
        // tmpfs keeps the many small transactions fast; the store never sees the real hives.
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                       : QDir::tempPath();
        const QString root = base + QStringLiteral("/registry_fuzz");
        SetRegistryLocations({root + QStringLiteral("/user"), root + QStringLiteral("/machine")});
        return true;
    }();
    (void)placed;
    // Input: path, a 0x01 byte, value name, a 0x01 byte, value data.
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<QByteArray> parts = input.split('\x01');
    const QString path = QString::fromUtf8(parts.value(0));
    const QString name = QString::fromUtf8(parts.value(1));
    const QByteArray bytes = parts.value(2);
    const quint32 type = bytes.isEmpty() ? REG_NONE : quint8(bytes[0]);
    try {
        RegistryHive hive(HKEY_CURRENT_USER, KEY_ALL_ACCESS);
        hive.CreateKey(path);
        hive.SetValue(path, name, {type, bytes});
        const auto back = hive.Value(path, name);
        if (!back || back->Type != type || back->Data != bytes) std::abort();
        // The stored name keeps the case it was first written with.
        bool listed = false;
        for (const QString& stored : hive.ValueNames(path))
            listed = listed || stored.toCaseFolded() == name.toCaseFolded();
        if (!listed) std::abort();
        if (!hive.DeleteValue(path, name) || hive.Value(path, name)) std::abort();
        const QString first = path.section(u'\\', 0, 0, QString::SectionSkipEmpty);
        if (!first.isEmpty()) hive.DeleteKey(first);
    } catch (const EOSError&) {
    }
    return 0;
}
