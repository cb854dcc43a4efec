#pragma once
// The folders of the editor: the per-user data folder (settings, placement, last document,
// backups), the default workspace for the user's documents, the program folder and the folder
// of shipped data (styles, pictures, sounds) found beside the executable.
#include <QString>

namespace tabrino {

// The user's data folder + "Tabrino/" ($XDG_DATA_HOME, by default ~/.local/share). Not created.
QString AppData();
// The user's documents folder + "Tabrino/".
QString DefaultWorkspace();
// The folder of the running executable, absolute, ending with "/".
QString ProgramDir();
// The shipped "data/" folder, ending with "/": beside the executable in the build tree (a link
// made at configure time), or "<prefix>/share/tabrino/data/" when installed. Empty when no
// candidate holds the folder's marker file.
QString ShippedDataDir();
// Tests point the shipped data elsewhere; an empty path restores the search.
void SetShippedDataDir(const QString& folder);

} // namespace tabrino
