#pragma once
// The files templates make: a new document copied from a template straight into the workspace,
// never over an existing file, and a user preset folder "template<n>" under "Presets/". Every
// file is written under a temporary name in its final folder, synced, and then given its name
// without replacing anything (link(), or renameat2 with RENAME_NOREPLACE), so that a file made
// meanwhile by anyone is kept and a crash leaves no half-written file under a real name.
#include "services/templates/TemplateCatalog.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace tabrino {

// A template's name made into a file name that stays directly in the workspace: path separators
// ("/", "\") become "-", control characters and direction marks are dropped, blanks and dots at
// either end are trimmed (so "." and ".." and hidden names cannot come out), and the name is cut
// to leave room for a counter and ".tabrino" within a file name's 255 bytes. A name with nothing
// left is `fallback`.
QString TemplateFileName(const QString& name, const QString& fallback);

struct TCreateResult {
    QString Path;  // the new document; empty when nothing was made
    QString Error; // the system's reason when the copy failed
};

// Copies `templatePath` to "<workspace><name>.tabrino", or while that exists to
// "<workspace><name> 1.tabrino", "<name> 2.tabrino", ... (`name` as TemplateFileName makes it,
// with DIALOGS 158 as the fallback). The workspace is created when missing. Nothing is made when
// the template is not a regular file.
TCreateResult CreateFromTemplate(const QString& templatePath, const QString& workspace,
                                 const QString& name);

// The first n from 1 for which "<presetsRoot>template<n>" does not exist.
int FirstFreePresetNumber(const QString& presetsRoot);

// Makes a new preset folder "<workspace>Presets/template<n>" (n the first free number) holding
// config.txt and the document `writeDocument` writes to the path it is given. The folder is built
// under a hidden name first and renamed to its number only when both files are whole; a number
// taken meanwhile moves it to the next one. Returns the folder (ending with "/"), or empty when
// nothing was made (`error` set unless `writeDocument` failed, which reports itself).
QString MakePresetFolder(const QString& workspace, const TTemplateConfig& config,
                         const std::function<bool(const QString& path)>& writeDocument,
                         QString* error = nullptr);

} // namespace tabrino
