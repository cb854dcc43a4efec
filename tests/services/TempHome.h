#pragma once
// A temporary home for one test: the data, configuration and documents folders point into a
// fresh folder, the process's settings start at their defaults, and the engine has fresh
// instances with scripted prompts. Everything is restored when the test ends.
#include "engine/grid/Mgr.h"
#include "engine/ScriptedPrompts.h"
#include "services/settings/SettingsIO.h"
#include "services/startup/AppFolders.h"

#include "kit/TestApp.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <optional>

namespace tabrino::test {

class TempHome {
public:
    TempHome() : Engine(&Prompts) {
        EnsureApp();
        Set("HOME", Dir.path());
        Set("XDG_DATA_HOME", Dir.filePath(QStringLiteral("data")));
        Set("XDG_CONFIG_HOME", Dir.filePath(QStringLiteral("config")));
        QDir().mkpath(Dir.filePath(QStringLiteral("config")));
        QDir().mkpath(Dir.filePath(QStringLiteral("docs")));
        // The documents folder as the desktop names it.
        QFile dirs(Dir.filePath(QStringLiteral("config/user-dirs.dirs")));
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write("XDG_DOCUMENTS_DIR=\"" + Dir.filePath(QStringLiteral("docs")).toUtf8() + "\"\n");
        dirs.close();
        ResetUserSettings();
    }
    ~TempHome() {
        ResetUserSettings();
        for (auto it = Saved.cbegin(); it != Saved.cend(); ++it) {
            if (it.value())
                qputenv(it.key().constData(), *it.value());
            else
                qunsetenv(it.key().constData());
        }
    }

    QString Path(const QString& relative) const { return Dir.filePath(relative); }
    // The data folder, created.
    QString MakeAppData() const {
        QDir().mkpath(AppData());
        return AppData();
    }
    static void WriteFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    }
    static QByteArray ReadFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    ScriptedPrompts Prompts;
    EngineScope Engine;

private:
    void Set(const char* name, const QString& value) {
        if (!Saved.contains(QByteArray(name)))
            Saved.insert(QByteArray(name), qEnvironmentVariableIsSet(name)
                                               ? std::optional(qgetenv(name))
                                               : std::nullopt);
        qputenv(name, value.toLocal8Bit());
    }

    QTemporaryDir Dir;
    QHash<QByteArray, std::optional<QByteArray>> Saved;
};

} // namespace tabrino::test
