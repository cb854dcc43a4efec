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
    // The process ends with the command, so the document is left for the system to take back
    // with it: freeing a million line blocks one by one (at random once sorted) takes longer
    // than reading them did.
    ~CliEngine();
    CliEngine(const CliEngine&) = delete;
    CliEngine& operator=(const CliEngine&) = delete;
    CliPrompts Prompt;
    CliMessages Message;
    EngineScope Scope;
};

QString AbsolutePath(const QString& path);
// Opens a document as the editor does. A missing file is an empty document when `create`, an
// error otherwise. False (with the reason on standard error) when it was not read completely.
bool OpenDocument(const QString& path, bool create, QTextStream& err);
bool SaveDocument(const QString& path, QTextStream& err);

} // namespace tabrino::cli
