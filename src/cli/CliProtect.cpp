// tabrino-cli protect: sets, replaces or removes a document's password in place.
#include "cli/CliCommands.h"
#include "cli/CliDocument.h"

#include <QFileInfo>

namespace tabrino::cli {

int ProtectCommand(const CliOptions& options, QTextStream& err) {
    CliEngine engine(options, err);
    const QString path = AbsolutePath(options.Operands.first());
    if (!QFileInfo(path).isFile()) {
        err << "tabrino-cli: " << path << " is not a document file\n";
        return 1;
    }
    if (!OpenDocument(path, false, err)) return 1;
    // Rewriting a document read only in part (its password ignored, its lines cut short) would
    // replace the file with what was read: protecting is refused instead.
    Document& d = Mgr::Doc();
    if (d.Incomplete.IsSet()) {
        err << "tabrino-cli: " << path << " was not read completely (" << d.Incomplete.What
            << "); its protection was not changed\n";
        return 1;
    }
    const QString& password = *options.NewPassword;
    d.EncryptionEnabled = !password.isEmpty();
    d.DocumentPassword = password;
    d.LegacyProtection = false;
    // WriteSaveData writes a temporary file beside the document and renames it over it.
    return SaveDocument(path, false, err) ? 0 : 1;
}

} // namespace tabrino::cli
