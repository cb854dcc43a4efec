// Moves a workspace by copying and kills itself at one point of the move, as a crash or a
// power cut would stop it: workspace_mover FROM TO POINT N stops at the N-th time the move
// reaches POINT ("staging", "file", "copied", "verified", "swapped", "removing"). With POINT
// "none" it finishes. Exit status: 0 moved, 1 anything else.
#include "services/settings/WorkspaceMove.h"

#include <QString>

#include <csignal>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    const char* point = argv[3];
    int remaining = std::atoi(argv[4]);
    tabrino::WorkspaceMoveOptions options;
    options.TryRename = false;
    options.Hook = [point, &remaining](const char* reached) {
        if (std::strcmp(point, reached) == 0 && --remaining == 0) std::raise(SIGKILL);
    };
    const auto result = tabrino::WorkspaceMove::Move(QString::fromLocal8Bit(argv[1]),
                                                     QString::fromLocal8Bit(argv[2]), options);
    return result == tabrino::TWorkspaceMove::Moved ? 0 : 1;
}
