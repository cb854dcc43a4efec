#pragma once
// The engine and the oracle shared by the document fuzz targets. Whatever the engine holds,
// writing it and reading the file back must give a document that writes the very same file
// again: a cell that moved, a title that shifted or a setting that changed on the way shows as a
// difference.
#include "engine/file/DocumentReader.h"
#include "engine/grid/Mgr.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace tabrino::fuzz {

// While Checking, answers the password question with the document's password and counts every
// other question; otherwise answers questions in turn from the bits of one byte (password "pw" or
// empty).
class FuzzPrompts final : public Prompts {
public:
    bool Checking = false;
    QString Password;
    int Questions = 0;
    std::uint8_t Bits = 0;
    int Turn = 0;

    int Dialog(const QString&, const QString&, CMessageType, TMsgDlgButtons buttons) override {
        if (Checking) {
            ++Questions;
            return mrCancel;
        }
        const bool bit = (Bits >> (Turn++ % 8)) & 1;
        if (buttons & ButtonBit(mbYes)) return bit ? mrYes : mrNo;
        if (buttons & ButtonBit(mbRetry)) return bit ? mrIgnore : (Turn < 4 ? mrRetry : mrCancel);
        return mrOk;
    }
    bool InputQuery(const QString&, const QString&, QString& value, bool, QChar) override {
        if (Checking) {
            value = Password;
            return true;
        }
        value = (Bits & 0x80) ? QStringLiteral("pw") : QString();
        return Turn++ < 6;
    }
    QString Input(const QString&, const QString&, const QString& d, bool, QChar, bool) override {
        Questions += Checking;
        return d;
    }
    QString InputCombo(const QString&, const QString&, const QStringList&) override {
        Questions += Checking;
        return {};
    }
};

inline FuzzPrompts& Prompt() {
    static FuzzPrompts prompts;
    return prompts;
}

// One engine for all runs (making one per run costs more than the run), reset to a small empty
// document of default settings.
inline void ResetEngine(int columns, int lines, std::uint8_t bits) {
    static EngineScope* engine = new EngineScope(&Prompt());
    (void)engine;
    FuzzPrompts& p = Prompt();
    p.Checking = false;
    p.Bits = bits;
    p.Turn = 0;
    p.Questions = 0;
    Document& d = Mgr::Doc();
    d.ArraySize = {columns, lines};
    d.GridSettings = TGridSettings{};
    d.GridSettings.Sheet.Colons = columns;
    d.EncryptionEnabled = false;
    d.DocumentPassword.clear();
    d.EncryptionMaxSha = 100;
    d.LegacyProtection = false;
    d.PictureEnabled = false;
    d.PicturePath.clear();
    d.CellHoverHighlight = d.LineHighlight = true;
    d.HoverOpacity = 150;
    d.DocumentModified = false;
    Mgr::View() = ViewState{};
    Mgr::ClearDataBase();
}

inline QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A text the writer keeps exactly as it is: no line break, no "|" (of a separator), nothing that
// reads as a style code. Titles also hold no ":" or "[" (of a header key) and end in no digit.
inline bool KeptAsIs(const QString& t, bool title) {
    if (t.contains(u'\r') || t.contains(u'\n') || t.contains(u'|')) return false;
    if (t.contains(QStringLiteral("{$STR-ITM:")) && t.contains(u'}')) return false;
    if (title && (t.contains(u':') || t.contains(u'[') || (!t.isEmpty() && t.back().isDigit())))
        return false;
    return true;
}

// Writes the document to `path` and reads it back; aborts when either fails or a question other
// than the password is asked.
inline void WriteAndRead(const QString& path) {
    if (!Mgr::WriteSaveData(path, true)) std::abort();
    FuzzPrompts& p = Prompt();
    p.Checking = true;
    p.Password = Mgr::Doc().DocumentPassword;
    p.Questions = 0;
    // Reading replaces everything the file carries, so the same engine serves.
    if (!Mgr::LoadSaveData(path, true) || p.Questions != 0) std::abort();
}

// Checks the current document; aborts on a difference. Skips documents of more than `maxCells`.
//
// Every text that the writer keeps as it is must come back exactly, in its place. Then, since the
// style code itself may change a style on its way (a font name holding a key is found by that
// key's search), the document read back must write the very same file again.
inline void CheckRoundTrip(qint64 maxCells) {
    static QTemporaryDir dir;
    Document& doc = Mgr::Doc();
    const TPoint size = doc.ArraySize;
    if (doc.Cells.Columns() != size.X || doc.Cells.LineCount() != size.Y ||
        doc.ColumnTitles.size() != size.X || size.X < 1 || size.Y < 1)
        std::abort();
    if (qint64(size.X) * size.Y > maxCells || size.X > 2000) return;
    // A visible window larger than the grid is legal in memory (a file without "Colon
    // Prefrences:" leaves it as it was) but every read cuts it to the grid: start from the cut.
    TSheetSettings& sheet = doc.GridSettings.Sheet;
    if (sheet.Colons > size.X || sheet.Colons < 1) sheet.Colons = size.X;
    if (sheet.Lines > size.Y || sheet.Lines < 1) sheet.Lines = size.Y;

    QList<QString> texts;
    for (int y = 0; y < size.Y; ++y)
        for (int x = 0; x < size.X; ++x)
            texts.append(doc.Cells.Text(y, x));
    const SparseList<QString> titles = doc.ColumnTitles;

    const QString first = dir.filePath(QStringLiteral("first.tabrino"));
    const QString second = dir.filePath(QStringLiteral("second.tabrino"));
    const QString third = dir.filePath(QStringLiteral("third.tabrino"));
    WriteAndRead(first);
    if (Mgr::ArraySize() != size) std::abort();
    for (int y = 0; y < size.Y; ++y)
        for (int x = 0; x < size.X; ++x) {
            const QString& before = texts[y * size.X + x];
            if (KeptAsIs(before, false) && Mgr::Doc().Cells.Text(y, x) != before) std::abort();
        }
    for (int x = 0; x < size.X; ++x)
        if (KeptAsIs(titles[x], true) && Mgr::Doc().ColumnTitles.at(x) != titles[x]) std::abort();
    WriteAndRead(second);
    if (!Mgr::WriteSaveData(third, true)) std::abort();
    if (FileBytes(second) != FileBytes(third)) std::abort();
}

} // namespace tabrino::fuzz
