// The reader's course and the header keys that decide the document's size and encryption.
#include "engine/file/DocumentReader.h"

#include "engine/grid/ColorText.h"
#include "engine/file/DocumentCipher.h"
#include "engine/file/DocumentFile.h"
#include "engine/protection/ProtectedBody.h"
#include "engine/seams/MessageTables.h"
#include "engine/grid/Mgr.h"

#include <algorithm>
#include <new>

namespace tabrino {

using namespace docfile;

namespace {

constexpr qsizetype Rest = std::numeric_limits<int>::max();

QString WithoutBlanks(const QString& line) {
    QString s = line;
    s.remove(u' ');
    return s;
}

// The number between "X$" and " Y$" and the number after "Y$" of a size line.
std::pair<std::optional<qint32>, std::optional<qint32>> SizePair(const QString& line) {
    const qsizetype px = Pos(u"X$", line);
    const qsizetype py = Pos(u"Y$", line);
    return {ReadInteger(Copy(line, px + 2, py - px - 3)), ReadInteger(Copy(line, py + 2, 1000))};
}

// The parts of an "IsEncrypted:" line: the flag is its first "true"; the token runs from the fifth
// character after it to the blank before "SH:"; the number follows "SH:".
struct EncryptionLine {
    bool Flag = false;
    QString Token;
    QString Number;
};

EncryptionLine SplitEncryption(const QString& line) {
    const qsizetype at = Pos(u"true", line);
    const qsizetype sh = Pos(u"SH:", line);
    return {at > 0, Copy(line, at + 5, sh - at - 6), Copy(line, sh + 3, 99)};
}

// A line that switches the protection of DocumentProtection.h on (well formed or not).
bool IsNewProtectionLine(const QString& line) {
    const EncryptionLine e = SplitEncryption(line);
    return e.Flag && ParseProtectionToken(e.Token.toUtf8()).Kind != TokenKind::Legacy;
}

} // namespace

DocumentReader::DocumentReader(std::unique_ptr<DocumentSource> source, bool forceload,
                               qsizetype blockBytes)
    : Source(std::move(source)), BlockBytes(std::max<qsizetype>(1, blockBytes)),
      ForceLoad(forceload) {}

bool DocumentReader::Read(QByteArray bytes, bool forceload) {
    return Read(std::move(bytes), forceload, DefaultBlockBytes);
}

bool DocumentReader::Read(QByteArray bytes, bool forceload, qsizetype blockBytes) {
    return Outcome(std::move(bytes), forceload, blockBytes) == TReadOutcome::Complete;
}

TReadOutcome DocumentReader::Outcome(QByteArray bytes, bool forceload, qsizetype blockBytes) {
    DocumentReader reader(DocumentSource::FromBytes(std::move(bytes)), forceload, blockBytes);
    return reader.Run();
}

TReadOutcome DocumentReader::ReadFile(QFile& file, bool forceload) {
    DocumentReader reader(DocumentSource::FromFile(file), forceload, DefaultBlockBytes);
    return reader.Run();
}

void DocumentReader::ShowReadError() {
    if (Protected && Protected->Damaged())
        Mgr::cbdialog(NOTICES(ntProtectedCaption), NOTICES(ntProtectedDamaged), ctError,
                      Buttons(mbClose));
    else
        Mgr::cbdialog(OBJECTDATA(8), DIALOGS(67), ctError, Buttons(mbClose));
}

bool DocumentReader::CutAtProtection(QByteArray& bytes, qsizetype start, bool atEnd) {
    if (Protected || ProtectionCut >= 0) return false;
    const qsizetype at = QByteArrayView(bytes).indexOf(QByteArrayView("IsEncrypted:"));
    if (at < 0 || (start >= 0 && at > start)) return false;
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype begin = at;
    while (begin > 0 && data[begin - 1] != '\n' && data[begin - 1] != '\r')
        --begin;
    qsizetype e = at;
    while (e < size && data[e] != '\r' && data[e] != '\n')
        ++e;
    // The line must be complete: a CR at the very end may still be followed by its LF.
    if (!atEnd && (e == size || (data[e] == '\r' && e + 1 == size))) return false;
    if (!IsNewProtectionLine(QString::fromUtf8(data + begin, e - begin))) return false;
    qsizetype end = e;
    if (end < size) end += data[end] == '\r' && end + 1 < size && data[end + 1] == '\n' ? 2 : 1;
    Pending = bytes.sliced(end);
    bytes.truncate(end);
    Head = bytes;
    Lines = DocumentLines(std::move(bytes));
    ProtectionCut = Lines.Count() - 1;
    return true;
}

bool DocumentReader::LoadHead() {
    static constexpr QByteArrayView start("[DOCUMENT-START]");
    QByteArray bytes;
    qsizetype step = qsizetype(1) << 16;
    qsizetype searched = 0;
    qsizetype found = -1;
    for (;;) {
        if (found < 0) {
            found = QByteArrayView(bytes).indexOf(start, std::max<qsizetype>(0, searched - 15));
            searched = bytes.size();
        }
        if (CutAtProtection(bytes, found, false)) return true;
        if (found >= 0) {
            // The head ends after the line end of that line; a CR at the very end of what was
            // read may still be followed by its LF.
            const char* data = bytes.constData();
            qsizetype e = found + start.size();
            while (e < bytes.size() && data[e] != '\r' && data[e] != '\n')
                ++e;
            if (e < bytes.size() && (data[e] == '\n' || e + 1 < bytes.size())) {
                const qsizetype end = e + 1 + (data[e] == '\r' && data[e + 1] == '\n' ? 1 : 0);
                Pending = bytes.sliced(end);
                bytes.truncate(end);
                Head = bytes;
                Lines = DocumentLines(std::move(bytes));
                return true;
            }
        }
        if (!Source->ReadMore(bytes, step)) break;
        step = std::min(step * 2, std::max(BlockBytes, qsizetype(1) << 16));
    }
    if (Source->Failed()) {
        ShowReadError();
        return false;
    }
    if (CutAtProtection(bytes, found, true)) return true;
    Complete = true;
    Lines = DocumentLines(std::move(bytes));
    return true;
}

bool DocumentReader::LoadRest() {
    if (Complete) return true;
    QByteArray all;
    all.reserve(Head.size() + Pending.size() + qsizetype(Source->Remaining()));
    all += Head;
    all += Pending;
    Head.clear();
    Pending.clear();
    while (Source->ReadMore(all, std::max<qsizetype>(BlockBytes, qsizetype(Source->Remaining()))))
        ;
    if (Source->Failed()) {
        ShowReadError();
        return false;
    }
    Complete = true;
    Lines = DocumentLines(std::move(all));
    return true;
}

TReadOutcome DocumentReader::Run() {
    // Header lines change the document in place (sizes, settings, the emptied grid of "TopBox:"),
    // so the document is kept as it was until the first grid line is stored. The copy shares
    // every line with the live grid and costs a pointer per 1024 lines.
    Before = Mgr::Doc();
    BeforeMinLine = Mgr::View().CurrentMinLine;
    bool read = false;
    try {
        read = RunSteps();
    } catch (const EDocumentLoadError&) {
        RestoreIfUntouched();
        KeepArraysSized();
        throw;
    }
    const bool untouched = Before.has_value();
    RestoreIfUntouched();
    // Whichever way the reading ends, the grid has the size the document now states: a size
    // taken from the file and then left must not leave the arrays at another size, which every
    // later access would overrun.
    KeepArraysSized();
    if (untouched) return TReadOutcome::Unchanged;
    return read && !Mgr::Doc().Incomplete.IsSet() ? TReadOutcome::Complete : TReadOutcome::Partial;
}

void DocumentReader::RestoreIfUntouched() {
    if (!Before) return;
    Mgr::Doc() = std::move(*Before);
    Before.reset();
    Mgr::View().CurrentMinLine = BeforeMinLine;
    Mgr::Hooks().FullRedraw(rmComplete);
}

void DocumentReader::CommitToGrid() {
    if (!Before) return;
    Before.reset();
    Mgr::Doc().Incomplete = std::move(PendingMark);
}

void DocumentReader::MarkIncomplete(QString what) {
    TIncompleteRead& mark = Before ? PendingMark : Mgr::Doc().Incomplete;
    // The first reason is the one that cost the most; a later one adds nothing the user can use.
    if (mark.What.isEmpty()) mark.What = std::move(what);
}

void DocumentReader::KeepArraysSized() {
    const Document& d = Mgr::Doc();
    if (d.Cells.Columns() != d.ArraySize.X || d.Cells.LineCount() != d.ArraySize.Y ||
        d.ColumnTitles.size() != d.ArraySize.X || d.FavoriteLines.size() != d.ArraySize.Y)
        ApplyLimitsOrFallback();
}

bool DocumentReader::RunSteps() {
    if (!LoadHead()) return false;
    if (Lines.Count() > 0 && Lines.Line(0) != QByteArrayView("<=TABRINO DOCUMENT=>") &&
        !ForceLoad &&
        Mgr::cbdialog(OBJECTDATA(13), DIALOGS(68), ctWarning, Buttons(mbYes, mbNo)) != mrYes)
        return false;

    qsizetype dataStart = 1;
    for (qsizetype i = 0; i < Lines.Count(); ++i) {
        Current = i;
        bool any = false;
        for (const char* key : Keys)
            any = any || Lines.Contains(i, key);
        if (any) {
            const QString line = Lines.Text(i);
            if (line.contains(QLatin1StringView("IsEncrypted:")) &&
                ReadEncryption(line) == Flow::Stop)
                return false;
            // Deciphering may have changed this very line; the other keys see it as it was read.
            if (line.contains(QLatin1StringView("ArraySize:")) && ReadArraySize(line) == Flow::Stop)
                return false;
            if (line.contains(QLatin1StringView("Colon Prefrences:")) &&
                ReadColonPreferences(line) == Flow::Stop)
                return false;
            if (line.contains(QLatin1StringView("Doc-Engine:")) &&
                ReadEngineVersion(line) == Flow::Stop)
                return false;
            if (line.contains(QLatin1StringView("Color-Settings:"))) ReadColors(line);
            if (line.contains(QLatin1StringView("Grid-Settings:"))) ReadGridSettings(line);
            if (line.contains(QLatin1StringView("Image-Settings:"))) ReadImageSettings(line);
            if (line.contains(QLatin1StringView("TopBox:"))) ReadTopBox(line);
        }
        if (LinesReplaced) {
            // The deciphered lines follow the protection line: read on from their first; without
            // a start line the grid starts there too.
            LinesReplaced = false;
            dataStart = 0;
            i = -1;
            continue;
        }
        if (Lines.Contains(i, "[DOCUMENT-START]")) {
            dataStart = i + 1;
            break;
        }
    }

    // Another content: a write of an image taken before must not count as saving it.
    ++Mgr::Doc().Revision;
    if (ReadGrid(dataStart) == Flow::Stop) return false;
    Mgr::Doc().DocumentModified = false;
    return !ParseFailed;
}

DocumentReader::Flow DocumentReader::ReadEncryption(const QString& line) {
    Document& d = Mgr::Doc();
    const EncryptionLine e = SplitEncryption(line);
    QString answer;
    bool legacy = false;
    if (e.Flag) {
        const ParsedToken parsed = ParseProtectionToken(e.Token.toUtf8());
        // The head ends after the first protection line of the new kind; one elsewhere (a second
        // protection line) cannot be the start of the protected lines.
        if (parsed.Kind == TokenKind::Unknown ||
            (parsed.Kind == TokenKind::Strong && Current != ProtectionCut)) {
            Mgr::cbdialog(NOTICES(ntProtectedCaption),
                          NOTICES(ntProtectedUnknown,
                                  {parsed.Why.isEmpty() ? QStringLiteral("a damaged protection line")
                                                        : parsed.Why}),
                          ctError, Buttons(mbClose));
            return Flow::Stop;
        }
        if (parsed.Kind == TokenKind::Strong) {
            if (ReadProtected(parsed.Token, answer) == Flow::Stop) return Flow::Stop;
        } else {
            legacy = true;
            QChar hidden = u'*';
            bool right = false;
            for (;;) {
                if (!Mgr::cbinputquery(DIALOGS(71), DIALOGS(72), answer, false, hidden))
                    return Flow::Stop;
                if (DecipherText(e.Token, DocumentKey(answer)) == QStringView(CheckText)) {
                    right = true;
                    break;
                }
                const int choice = Mgr::cbdialog(DIALOGS(69), DIALOGS(70), ctWarning,
                                                 Buttons(mbCancel, mbRetry, mbIgnore));
                if (choice == mrIgnore) {
                    MarkIncomplete(NOTICES(ntLostPassword));
                    break;
                }
                if (choice != mrRetry) return Flow::Stop;
                hidden = QChar();
            }
            if (right) {
                // Every line from the third on is deciphered: the whole file is needed.
                if (!LoadRest()) return Flow::Stop;
                Lines.DecipherFrom(2, DocumentKey(answer));
            }
        }
    }
    if (const auto sha = ReadInteger(e.Number)) {
        d.DocumentPassword = answer;
        d.EncryptionMaxSha = *sha;
        d.EncryptionEnabled = e.Flag;
        d.LegacyProtection = legacy;
    } else {
        d.DocumentPassword.clear();
        d.EncryptionMaxSha = 1000;
        d.EncryptionEnabled = false;
        d.LegacyProtection = false;
    }
    return Flow::Go;
}

DocumentReader::Flow DocumentReader::ReadProtected(const ProtectionToken& token, QString& answer) {
    // The chunk lines need no key: they are decoded on a core of their own while the password is
    // asked for and its key derived (a single-threaded wait), up to a budget of memory.
    auto chunks = std::make_unique<ProtectedChunkReader>(std::move(Source), std::move(Pending));
    chunks->StartAhead(DecodeAheadBytes);
    QChar hidden = u'*';
    for (;;) {
        if (!Mgr::cbinputquery(DIALOGS(71), DIALOGS(72), answer, false, hidden))
            return Flow::Stop;
        const auto keys = DeriveProtectionKeysAway(answer, token);
        if (!keys) {
            Mgr::cbdialog(NOTICES(ntProtectedCaption), NOTICES(ntProtectionNoMemory), ctError,
                          Buttons(mbClose));
            return Flow::Stop;
        }
        if (CheckMatches(*keys, token)) {
            // The first chunk authenticates the lines up to the protection line as well.
            QByteArray associated;
            for (qsizetype k = 0; k <= Current; ++k) {
                associated += Lines.Line(k);
                associated += "\r\n";
            }
            auto body = std::make_unique<ProtectedBodySource>(std::move(chunks), *keys, token,
                                                              std::move(associated));
            Protected = body.get();
            Source = std::move(body);
            Pending.clear();
            Head.clear();
            Complete = false;
            ProtectionCut = -1;
            if (!LoadHead()) return Flow::Stop;
            LinesReplaced = true;
            return Flow::Go;
        }
        // Without its key nothing of a protected document can be read: Ignore stops like Cancel
        // and leaves the document in use as it was.
        if (Mgr::cbdialog(DIALOGS(69), DIALOGS(70), ctWarning,
                          Buttons(mbCancel, mbRetry, mbIgnore)) != mrRetry)
            return Flow::Stop;
        hidden = QChar();
    }
}

void DocumentReader::ShowLoadError() {
    Mgr::Hooks().StopProgressAnimation();
    Mgr::Hooks().WorkMode(true, OBJECTDATA(14), false, 100, false, 0x0000FF);
}

DocumentReader::Flow DocumentReader::ReadArraySize(const QString& line) {
    const auto [x, y] = SizePair(line);
    if (!x || !y) {
        if (ForceLoad) throw EDocumentLoadError(DIALOGS(77));
        ShowLoadError();
        Mgr::cbdialog(DIALOGS(77), DIALOGS(73) + QLatin1StringView("\n\n") + DIALOGS(74), ctError,
                      Buttons(mbClose));
        return Flow::Stop;
    }
    SizeX = *x;
    SizeY = *y;
    TPoint& size = Mgr::ArraySize();
    if (!ForceLoad && (SizeX != size.Y || SizeY != size.X)) {
        if (Mgr::cbdialog(DIALOGS(75), DIALOGS(76), ctQuestion, Buttons(mbYes, mbNo)) == mrYes &&
            SizeX >= 1 && SizeY >= 1) {
            size.X = SizeY;
            Mgr::GridSettings().Sheet.Colons = SizeY;
            size.Y = SizeX;
        } else if (SizeY > size.X || SizeX > size.Y) {
            // Read into the current, smaller size: the columns or lines beyond it stay behind.
            MarkIncomplete(NOTICES(ntLostSize, {QString::number(SizeY), QString::number(SizeX),
                                                QString::number(size.X), QString::number(size.Y)}));
        }
    }
    return Flow::Go;
}

bool DocumentReader::ApplyLimitsOrFallback() {
    try {
        Mgr::SetArrayLimits();
        return true;
    } catch (const std::bad_alloc&) {
        TSheetSettings& sheet = Mgr::GridSettings().Sheet;
        Mgr::ArraySize() = {20, 144};
        sheet.Colons = 20;
        sheet.Lines = 20;
        Mgr::SetArrayLimits();
        ShowLoadError();
        Mgr::cbdialog(DIALOGS(78), DIALOGS(73) + QLatin1StringView("\n\n") + DIALOGS(74), ctError,
                      Buttons(mbClose));
        return ForceLoad;
    }
}

DocumentReader::Flow DocumentReader::ReadColonPreferences(const QString& line) {
    // A size below 1 is refused before anything changes: the visible window must not be left
    // at the file's unusable values when the error unwinds the reading.
    if (SizeX < 1 || SizeY < 1)
        throw EDocumentLoadError(QStringLiteral("Integer Stack Overflow. Invalid Array Size"));
    TSheetSettings& sheet = Mgr::GridSettings().Sheet;
    const auto [colons, lines] = SizePair(line);
    if (colons && lines) {
        sheet.Colons = *colons;
        sheet.Lines = *lines;
        try {
            Mgr::SetArrayLimits();
        } catch (const std::bad_alloc&) {
            // The same sizes are applied again below, where running out of memory is handled.
        }
    } else {
        sheet.Colons = SizeY;
        sheet.Lines = std::min(SizeY, 20);
    }
    TPoint& size = Mgr::ArraySize();
    if (ForceLoad) {
        size.X = SizeY;
        size.Y = SizeX;
    }
    if (!ApplyLimitsOrFallback()) return Flow::Stop;
    if (sheet.Colons > size.X || sheet.Colons < 1) sheet.Colons = size.X;
    if (sheet.Lines > size.Y || sheet.Lines < 1) sheet.Lines = size.Y;
    int& minLine = Mgr::View().CurrentMinLine;
    if (minLine >= size.Y - sheet.Lines) minLine = 0;
    return ApplyLimitsOrFallback() ? Flow::Go : Flow::Stop;
}

DocumentReader::Flow DocumentReader::ReadEngineVersion(const QString& line) {
    const QString s = WithoutBlanks(line);
    const QString version = Copy(s, Pos(u":", s) + 1, Rest);
    if (version != QLatin1StringView("1.0") &&
        Mgr::cbdialog(DIALOGS(79), DIALOGS(80), ctWarning, Buttons(mbYes, mbNo)) == mrNo)
        return Flow::Stop;
    return Flow::Go;
}

} // namespace tabrino
