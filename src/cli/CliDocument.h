#pragma once
// What every document command of tabrino-cli shares: the engine with the command line's answers
// installed, and opening and saving a document as the editor does.
#include "cli/CliOptions.h"
#include "cli/CliPrompts.h"
#include "engine/grid/Mgr.h"

#include <QTextStream>

namespace tabrino::cli {

// The engine with the command line's answers installed, for one command.
struct CliEngine {
    CliEngine(const CliOptions& options, QTextStream& err)
        : Prompt(err, options.Yes, options.Password), Message(err), Scope(&Prompt, &Message) {}
    // The process ends with the command: its document is not freed line by line.
    ~CliEngine() { Scope.LeaveDocumentAtExit(); }
    CliPrompts Prompt;
    CliMessages Message;
    EngineScope Scope;
};

QString AbsolutePath(const QString& path);
// Opens a document as the editor does. A missing file is an empty document when `create`, an
// error otherwise. False (with the reason on standard error) when it was not read completely.
bool OpenDocument(const QString& path, bool create, QTextStream& err);
// Writes the document to `path`. Over a file the document was not read completely from only
// with `replaceIncomplete` (--yes); refused with a message otherwise.
bool SaveDocument(const QString& path, bool replaceIncomplete, QTextStream& err);

} // namespace tabrino::cli
