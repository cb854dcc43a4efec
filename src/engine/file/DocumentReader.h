#pragma once
// Reading a document file into the engine, from the file's bytes on: the format check, the header
// lines, the grid lines. Mgr::LoadSaveData reads the file and hands its bytes here; the fuzz
// target calls it directly.
#include "engine/file/DocumentLines.h"

#include <QString>

namespace tabrino {

class DocumentReader {
public:
    // Reads a document from its file's bytes; true when every grid line was read. Questions and
    // messages go through the engine's seams; raises EDocumentLoadError as LoadSaveData does.
    static bool Read(QByteArray bytes, bool forceload);

private:
    enum class Flow { Go, Stop };

    DocumentReader(QByteArray bytes, bool forceload);
    bool Run();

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

    DocumentLines Lines;
    bool ForceLoad;
    int SizeX = 0; // X$: the number after "X$" of the "ArraySize:" line (lines)
    int SizeY = 0; // Y$: the number after "Y$" (columns)
    bool ParseFailed = false;
};

} // namespace tabrino
