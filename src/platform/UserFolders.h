#pragma once
// The user's folders: the XDG base directories and user directories that stand in for the known
// folders and shell folders of the platform the programs were written for. Every path is
// absolute, has no trailing "/" and reflects the environment at the time of the call (so tests
// can point XDG_CONFIG_HOME and friends at temporary folders).
#include <QList>
#include <QString>

namespace tabrino {

QString HomeFolder();         // $HOME
QString UserConfigFolder();   // $XDG_CONFIG_HOME, ~/.config
QString UserDataFolder();     // $XDG_DATA_HOME, ~/.local/share
QString UserStateFolder();    // $XDG_STATE_HOME, ~/.local/state
QString UserCacheFolder();    // $XDG_CACHE_HOME, ~/.cache
QString DocumentsFolder();    // XDG_DOCUMENTS_DIR
QString PicturesFolder();     // XDG_PICTURES_DIR
QString DesktopFolder();      // XDG_DESKTOP_DIR
QString MusicFolder();        // XDG_MUSIC_DIR
QString VideosFolder();       // XDG_VIDEOS_DIR
QString DownloadsFolder();    // XDG_DOWNLOAD_DIR
QString PublicShareFolder();  // XDG_PUBLICSHARE_DIR
QString TemplatesFolder();    // XDG_TEMPLATES_DIR
QString ApplicationsFolder(); // the user's applications menu: <data>/applications
QString AutostartFolder();    // programs started at log-in: <config>/autostart
QString RecentFolder();       // <data>/RecentDocuments
QString TempFolder();         // $TMPDIR, /tmp

// Folders shared by all users of the machine.
QString MachineDataFolder();         // /var/lib
QString MachineApplicationsFolder(); // /usr/local/share/applications
QString MachineAutostartFolder();    // /etc/xdg/autostart
QString ProgramsFolder();            // /opt

// A named shell folder ("Personal", "Common AppData", ...) and where it is on this system.
struct ShellFolder {
    QString Name;
    QString Path;
};

// The shell folders of the machine, then those of the user, each list longest name first so a
// name is never replaced inside a longer one that starts with it.
QList<ShellFolder> MachineShellFolders();
QList<ShellFolder> UserShellFolders();

} // namespace tabrino
