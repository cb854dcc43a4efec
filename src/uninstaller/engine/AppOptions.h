#pragma once
// What the install report tells about the installed application.
#include <QString>

namespace tabrino {

struct AppOptions {
    QString AppName;     // launcher file names, the uninstall entry's name, the window caption
    QString InstallPath; // the install folder
    QString AppDataPath; // the application's data folder
    bool CreateStartMenu = false; // a launcher was made in the applications menu
    bool CreateDesktop = false;   // a launcher was made on the desktop
    QString ExeLocation;          // the installed program; read and kept, nothing uses it
};

} // namespace tabrino
