// tabrino: the desktop grid database editor.
#include "engine/grid/Mgr.h"
#include "services/styles/InterfaceStyles.h"
#include "view/KitPrompts.h"
#include "view/main/EditorStartup.h"

#include <QApplication>
#include <QIcon>

#include "services/startup/AppFolders.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tabrino"));
    // No display name: the desktop would append it to every window's caption, and each window's
    // caption is exactly its own.
    QApplication::setApplicationVersion(QStringLiteral(TABRINO_VERSION_TEXT));
    QApplication::setDesktopFileName(QStringLiteral(TABRINO_APP_ID));
    QApplication::setWindowIcon(
        QIcon(tabrino::ShippedDataDir() + QStringLiteral("icons/hicolor/scalable/apps/tabrino.svg")));
    // The desktop's own look until the settings name another style.
    tabrino::InterfaceStyles::Apply(QStringLiteral("Windows"));

    tabrino::KitPrompts prompts;
    tabrino::Mgr::Context().Prompt = &prompts;

    QStringList args = QApplication::arguments();
    args.removeFirst();
    tabrino::EditorStartup startup;
    if (!startup.Start(args)) return 0;
    return QApplication::exec();
}
