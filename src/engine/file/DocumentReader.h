#pragma once
// Reading a document file into the engine, from the file's bytes on: the format check, the header
// lines, the grid lines. Mgr::LoadSaveData hands its open file here; the fuzz target and tests
// hand bytes.
//
// The file is taken in blocks. The header is read up to its "[DOCUMENT-START]" line; the grid
// lines after it are then streamed in blocks and built on two threads, so the whole file is never
// held next to the grid. A file that needs all its lines at once (one without that line, or one
// being deciphered with the older cipher) is read whole first, as before. A protected file is
// streamed too: the head ends after its protection line, and once the password is right the rest
// is read through a ProtectedBodySource, which deciphers it chunk by chunk.
#include "engine/file/DocumentLines.h"
#include "engine/bytes/DocumentSource.h"
#include "engine/grid/Document.h"

#include <QString>

#include <memory>
#include <optional>

class QFile;

namespace tabrino {

class ProtectedBodySource;
struct ProtectionToken;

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
    // The most chunk bytes of a protected document decoded ahead while its key is derived.
    static constexpr qint64 DecodeAheadBytes = qint64(256) << 20;

private:
    enum class Flow { Go, Stop };

    DocumentReader(std::unique_ptr<DocumentSource> source, bool forceload, qsizetype blockBytes);
    TReadOutcome Run();
    bool RunSteps();
    // Puts the document as it was before this reading back, unless a grid line was stored.
    void RestoreIfUntouched();
    // Marks the document incomplete with what was not read (a NOTICES clause). While the
    // previous document is kept the mark waits, so that the document in use keeps its own.
    void MarkIncomplete(QString what);
    // From here on grid lines are stored: the previous document is dropped, the mark applied.
    void CommitToGrid();
    // Applies the document's size to the arrays when a stopped reading left them at another.
    void KeepArraysSized();
    // Reads up to the end of the first line holding "[DOCUMENT-START]" (or the whole file)
    // into Lines; the bytes read past it wait in Pending. A protection line of the new kind
    // before it ends the head instead (ProtectionCut). False on a read error.
    bool LoadHead();
    // Ends the head after a complete protection line of the new kind in `bytes` that comes
    // before `start` (the position of "[DOCUMENT-START]", -1 when not found yet).
    // `atEnd`: nothing more is to come, so a last line without a line end is complete.
    bool CutAtProtection(QByteArray& bytes, qsizetype start, bool atEnd);
    // Reads the rest of the file into Lines. False on a read error.
    bool LoadRest();
    void ShowReadError();

    // The header keys (DocumentReader.cpp, DocumentSettingsReader.cpp).
    Flow ReadEncryption(const QString& line);
    // The protection of DocumentProtection.h: the password asked until it is right, then the
    // rest of the file read through the deciphering source.
    Flow ReadProtected(const ProtectionToken& token, QString& answer);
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
    qsizetype Current = 0;        // the header line being read
    qsizetype ProtectionCut = -1; // the head ends after this protection line
    bool LinesReplaced = false;   // the header lines now are the deciphered ones
    ProtectedBodySource* Protected = nullptr; // Source, when it deciphers
    TIncompleteRead PendingMark;  // MarkIncomplete while Before is kept
    bool ParseFailed = false;
    // The document as it was when this reading started, dropped once the grid is being read:
    // a reading that stops before storing a grid line leaves the previous document in place.
    std::optional<Document> Before;
    int BeforeMinLine = 0;
};

} // namespace tabrino
