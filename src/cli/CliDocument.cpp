#include "cli/CliDocument.h"

#include "engine/file/DocumentFile.h"

#include <QFileInfo>

namespace tabrino::cli {

QString AbsolutePath(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

bool OpenDocument(const QString& path, bool create, QTextStream& err) {
    bool opened = false;
    try {
        if (create || QFileInfo::exists(path))
            opened = Mgr::LoadDocument(path, create, true);
        else
            Mgr::LoadSaveData(path, true); // reports the missing file
    } catch (const EDocumentLoadError& e) {
        err << "tabrino-cli: " << e.Message() << '\n';
    }
    // A document read only in part opens with what was read, as in the editor, marked so that
    // it is not saved over its file unasked; the reading's messages have gone to standard error.
    if (!opened) err << "tabrino-cli: could not read " << path << '\n';
    err.flush();
    return opened;
}

bool SaveDocument(const QString& path, bool replaceIncomplete, QTextStream& err) {
    // Replacing a partly read file takes --yes; without it the file is left as it is.
    if (!replaceIncomplete && Mgr::WouldReplaceIncomplete(path)) {
        err << "tabrino-cli: " << path << " was not read completely (" << Mgr::Doc().Incomplete.What
            << "); not saved over it: give --yes to replace it, or save to another path\n";
        err.flush();
        return false;
    }
    if (Mgr::WriteSaveData(path, true)) return true;
    // The message above says that the save failed; the system's reason says what to do about it.
    if (const QString reason = Mgr::WriteFailureReason(); !reason.isEmpty()) err << reason << '\n';
    err << "tabrino-cli: could not write " << path << '\n';
    err.flush();
    return false;
}

} // namespace tabrino::cli
