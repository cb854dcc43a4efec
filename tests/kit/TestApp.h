#pragma once
// Widget, font and painting tests need a QApplication. The test programs link gtest_main, so the
// application is made on first use and lives until the process ends (it is never destroyed, so
// no static destructor runs after Qt has gone). Tests run on the offscreen platform unless the
// environment chooses another.
#include <QApplication>

namespace tabrino::test {

inline QApplication& EnsureApp() {
    static QApplication* app = [] {
        if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
            return existing;
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "kit_tests";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *app;
}

} // namespace tabrino::test
