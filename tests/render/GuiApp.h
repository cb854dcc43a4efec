#pragma once
// Font and painting tests need a QGuiApplication. The test program links gtest_main, so the
// application is made on first use and lives until the process ends (it is never destroyed, so
// no static destructor runs after Qt has gone). Tests run on the offscreen platform unless the
// environment chooses another.
#include <QGuiApplication>

namespace tabrino::test {

inline QGuiApplication& EnsureGuiApp() {
    static QGuiApplication* app = [] {
        if (auto* existing = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return existing;
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "render_tests";
        static char* argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    return *app;
}

} // namespace tabrino::test
