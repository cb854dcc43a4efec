#include "cli/CliDocument.h"

#include "engine/file/DocumentFile.h"

#include <QFileInfo>

#include <memory>
#include <vector>

namespace tabrino::cli {

CliEngine::~CliEngine() {
    // Kept reachable (never destroyed), so that leak checkers do not count it.
    static auto& kept = *new std::vector<std::unique_ptr<Document>>;
    kept.push_back(std::make_unique<Document>(std::move(Mgr::Doc())));
}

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
    // A document with fewer grid lines than its header says opens with the lines it has, as in
    // the editor; the queued message has gone to standard error.
    if (!opened && Mgr::Doc().ReadStoppedShort && Mgr::Doc().CurrentDocument == path) opened = true;
    if (!opened) err << "tabrino-cli: could not read " << path << '\n';
    err.flush();
    return opened;
}

bool SaveDocument(const QString& path, QTextStream& err) {
    if (Mgr::WriteSaveData(path, true)) return true;
    // The message above says that the save failed; the system's reason says what to do about it.
    if (const QString reason = Mgr::WriteFailureReason(); !reason.isEmpty()) err << reason << '\n';
    err << "tabrino-cli: could not write " << path << '\n';
    err.flush();
    return false;
}

} // namespace tabrino::cli
