// A writer process for the registry tests: creates KEY in the current user's hive, then writes
// COUNT values named "<TAG>-<n>" into it, each in its own transaction, once a line arrives on
// standard input (so that several writers start together). Exit status 0 when every write
// landed; otherwise each failure is printed and the status is 1.
//
// Usage: registry_writer USER_FOLDER MACHINE_FOLDER KEY TAG COUNT
#include "platform/RegistryStore.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    using namespace tabrino;
    if (argc != 6) {
        std::fprintf(stderr, "usage: registry_writer USER MACHINE KEY TAG COUNT\n");
        return 2;
    }
    const ScopedRegistryLocations where(
        {QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])});
    const QString key = QString::fromLocal8Bit(argv[3]);
    const QString tag = QString::fromLocal8Bit(argv[4]);
    const int count = std::atoi(argv[5]);
    int failures = 0;
    try {
        RegistryHive hive(HKEY_CURRENT_USER, KEY_ALL_ACCESS);
        hive.CreateKey(key);
        std::string go;
        std::getline(std::cin, go);
        for (int i = 0; i < count; ++i) {
            try {
                hive.SetValue(key, tag + QLatin1Char('-') + QString::number(i),
                              DwordRegValue(static_cast<quint32>(i)));
            } catch (const EOSError& error) {
                std::fprintf(stderr, "%s-%d: %s\n", argv[4], i, error.what());
                ++failures;
            }
        }
    } catch (const EOSError& error) {
        std::fprintf(stderr, "open: %s\n", error.what());
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
