#pragma once
// Reading a document file into the engine, from the file's bytes on: the format check, the header
// lines, the grid lines. Mgr::LoadSaveData hands its open file here; the fuzz target and tests
// hand bytes.
//
// The file is taken in blocks. The header is read up to its "[DOCUMENT-START]" line; the grid
// lines after it are then streamed in blocks and built on two threads, so the whole file is never
// held next to the grid. A file that needs all its lines at once (one without that line, or one
// being deciphered) is read whole first, as before.
#include "engine/file/DocumentLines.h"
#include "engine/bytes/DocumentSource.h"
#include "engine/grid/Document.h"

#include <QString>

#include <memory>
#include <optional>

class QFile;

namespace tabrino {

class DocumentReader {
public:
    // Reads a document from its file's bytes; true when every grid line was read. Questions and
    // messages go through the engine's seams; raises EDocumentLoadError as LoadSaveData does.
    static bool Read(QByteArray bytes, bool forceload);
    // The same with grid blocks of about `blockBytes` bytes (tests cut files at every place).
    static bool Read(QByteArray bytes, bool forceload, qsizetype blockBytes);
    // The same, telling how far the reading got (see TReadOutcome).
    static TReadOutcome Outcome(QByteArray bytes, bool forceload, qsizetype blockBytes);
    // Reads from an open file. A read error is reported as unreadable database.
    static TReadOutcome ReadFile(QFile& file, bool forceload);

    // Small enough that a block and its marks stay in a core's own cache between the cutter's
    // passes over it (2 MB blocks read the 1,000,000-line document 7 % slower), large enough that
    // taking a block costs nothing beside cutting it.
    static constexpr qsizetype DefaultBlockBytes = qsizetype(512) << 10;

private:
    enum class Flow { Go, Stop };

    DocumentReader(std::unique_ptr<DocumentSource> source, bool forceload, qsizetype blockBytes);
    TReadOutcome Run();
    bool RunSteps();
    // Puts the document as it was before this reading back, unless a grid line was stored.
    void RestoreIfUntouched();
    // Marks the document incomplete with what was not read (a NOTICES clause).
    static void MarkIncomplete(QString what);
    // Applies the document's size to the arrays when a stopped reading left them at another.
    void KeepArraysSized();
    // Reads up to the end of the first line holding "[DOCUMENT-START]" (or the whole file)
    // into Lines; the bytes read past it wait in Pending. False on a read error.
    bool LoadHead();
    // Reads the rest of the file into Lines. False on a read error.
    bool LoadRest();
    void ShowReadError();

    // The header keys (DocumentReader.cpp, DocumentSettingsReader.cpp).
    Flow ReadEncryption(const QString& line);
    Flow ReadArraySize(const QString& line);
    Flow ReadColonPreferences(const QString& line);
    Flow ReadEngineVersion(const QString& line);
    void ReadColors(const QString& line);
    void ReadGridSettings(const QString& line);
    void ReadImageSettings(const QString& line);
    void ReadTopBox(const QString& line);

    // The grid lines from file line `first` on (DocumentGridReader.cpp). Stop when the file ran
    // out of lines; Go otherwise, also after a reported parse error (`ParseFailed` set).
    Flow ReadGrid(qsizetype first);

    // SetArrayLimits; when memory runs out, the fallback size with its messages. False when the
    // reading is to be abandoned.
    bool ApplyLimitsOrFallback();
    void ShowLoadError();

    std::unique_ptr<DocumentSource> Source;
    qsizetype BlockBytes;
    QByteArray Head;            // the bytes of Lines while they are not the whole file
    QByteArray Pending;         // bytes read past the head, the start of the grid lines
    bool Complete = false;      // Lines hold the whole file
    DocumentLines Lines{QByteArray()};
    bool ForceLoad;
    int SizeX = 0; // X$: the number after "X$" of the "ArraySize:" line (lines)
    int SizeY = 0; // Y$: the number after "Y$" (columns)
    bool ParseFailed = false;
    // The document as it was when this reading started, dropped once the grid is being read:
    // a reading that stops before storing a grid line leaves the previous document in place.
    std::optional<Document> Before;
    int BeforeMinLine = 0;
};

} // namespace tabrino
