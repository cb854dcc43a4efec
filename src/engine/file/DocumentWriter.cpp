// Writing a document file: the ten header lines, then one line per grid line with a separator
// after every cell. The file is streamed through a fixed buffer into a temporary file that
// replaces the target only when everything was written (QSaveFile), so a failed or interrupted
// save never leaves a half-written document.
#include "engine/grid/ColorText.h"
#include "engine/file/DocumentCipher.h"
#include "engine/file/DocumentFile.h"
#include "engine/seams/MessageTables.h"
#include "engine/grid/Mgr.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <array>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace tabrino {

namespace {

using namespace docfile;

void SyncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes all `n` bytes, retrying a short write: the system tells why it stops (a full disk, a
// size limit) only on the write that writes nothing, and the file keeps that reason.
bool WriteAll(QSaveFile& file, const char* data, qint64 n) {
    for (qint64 done = 0; done < n;) {
        const qint64 written = file.write(data + done, n - done);
        if (written <= 0) return false;
        done += written;
    }
    return true;
}

// The chunk starts small (most documents are small) and doubles with every flush up to 4 MB.
constexpr qsizetype FirstChunkBytes = qsizetype(1) << 16;
constexpr qsizetype ChunkBytes = qsizetype(1) << 22;

// Bytes that send a cell to the careful path: line breaks, the start of a style marker, and
// (in UTF-8 lines only) the bar of a possible cell separator.
constexpr std::array<bool, 256> SpecialBytes = [] {
    std::array<bool, 256> t{};
    t['\r'] = t['\n'] = t['{'] = t['|'] = true;
    return t;
}();

// Output through a chunk: bytes are appended at the end, and a full chunk is handed to a writing
// thread while the next one is filled, so building the text of later lines overlaps writing the
// earlier ones. Small documents never start the thread.
class ChunkedOutput {
public:
    explicit ChunkedOutput(QSaveFile& file) : File(file) { Buffer.resize(FirstChunkBytes); }
    ~ChunkedOutput() { Finish(); }

    // Room for `n` more bytes; write them at the returned pointer, then Commit.
    char* Room(qsizetype n) {
        if (Used + n > Buffer.size()) {
            Flush();
            if (Buffer.size() < ChunkBytes) Buffer.resize(Buffer.size() * 2);
            if (n > Buffer.size()) Buffer.resize(n);
        }
        return Buffer.data() + Used;
    }
    void Commit(qsizetype n) { Used += n; }
    void Append(QByteArrayView bytes) {
        char* p = Room(bytes.size());
        if (!bytes.isEmpty()) std::memcpy(p, bytes.data(), size_t(bytes.size()));
        Commit(bytes.size());
    }
    // Hands the chunk to the writing thread (once the previous one is written) and goes on with
    // the other buffer.
    void Flush() {
        if (Used == 0) return;
        if (Buffer.size() < ChunkBytes && !Writer.joinable()) {
            // Still small: write at once.
            if (!WriteAll(File, Buffer.constData(), Used)) Failed = true;
            Used = 0;
            return;
        }
        std::unique_lock lock(Lock);
        if (!Writer.joinable()) Writer = std::thread([this] { WriteChunks(); });
        Idle.wait(lock, [&] { return !Writing; });
        std::swap(Buffer, Spare);
        if (Buffer.size() < Spare.size()) Buffer.resize(Spare.size());
        SpareUsed = Used;
        Writing = true;
        Used = 0;
        lock.unlock();
        Work.notify_one();
    }
    // Writes what is left and waits until everything is written.
    void Finish() {
        Flush();
        if (!Writer.joinable()) return;
        {
            std::unique_lock lock(Lock);
            Idle.wait(lock, [&] { return !Writing; });
            Stopping = true;
        }
        Work.notify_one();
        Writer.join();
    }
    bool HasFailed() {
        std::lock_guard lock(Lock);
        return Failed;
    }

private:
    QSaveFile& File;
    QByteArray Buffer;
    qsizetype Used = 0;
    // The chunk being written by the thread, guarded by Lock.
    QByteArray Spare;
    qsizetype SpareUsed = 0;
    bool Writing = false;
    bool Stopping = false;
    bool Failed = false;
    std::mutex Lock;
    std::condition_variable Work, Idle;
    std::thread Writer;

    void WriteChunks() {
        std::unique_lock lock(Lock);
        for (;;) {
            Work.wait(lock, [&] { return Writing || Stopping; });
            if (!Writing) return;
            const char* data = Spare.constData();
            const qsizetype n = SpareUsed;
            lock.unlock();
            const bool ok = WriteAll(File, data, n);
            lock.lock();
            Failed = Failed || !ok;
            Writing = false;
            Idle.notify_one();
        }
    }
};

// The style code that GetCell writes in front of a text, per style id, made once per id.
class StyleCodes {
public:
    // The code of the style of cell (x, y), and whether it must go through the careful path.
    const QByteArray& Code(int y, int x, StyleId id, bool& careful) {
        if (id >= Made.size()) {
            Made.resize(size_t(id) + 1, false);
            Codes.resize(size_t(id) + 1);
            Careful.resize(size_t(id) + 1, false);
        }
        if (!Made[id]) {
            const QString full = Mgr::GetCell(y, x, false);
            const QString code = full.left(full.size() - Mgr::Doc().Cells.Text(y, x).size());
            Codes[id] = code.toUtf8();
            Careful[id] = code.contains(u'\r') || code.contains(u'\n') || code.contains(u'|');
            Made[id] = true;
        }
        careful = Careful[id];
        return Codes[id];
    }

private:
    std::vector<bool> Made;
    std::vector<QByteArray> Codes;
    std::vector<bool> Careful;
};

class DocumentWriter {
public:
    explicit DocumentWriter(ChunkedOutput& out) : Out(out) {
        const Document& d = Mgr::Doc();
        Encrypted = d.EncryptionEnabled;
        Key = DocumentKey(d.DocumentPassword);
    }

    void Write() {
        const Document& d = Mgr::Doc();
        Out.Append("\xEF\xBB\xBF");
        const QStringList header = HeaderLines();
        for (qsizetype i = 0; i < header.size(); ++i)
            PutLine(header[i].toUtf8(), i >= 2);
        // The titles line names every column: streamed, it costs no memory per column.
        if (Encrypted) {
            Plain.clear();
            AppendTopBox(Plain);
            PutLine(Plain, true);
        } else {
            AppendTopBox(Out);
            Out.Append("\r\n");
        }
        PutLine(StartLine.toString().toUtf8(), true);
        const int columns = d.ArraySize.X;
        for (int y = 0; y < d.ArraySize.Y; ++y) {
            if ((y & 1023) == 0 && Out.HasFailed()) break;
            if (Encrypted) {
                Plain.clear();
                AppendGridLine(y, columns, Plain);
                PutLine(Plain, true);
            } else {
                AppendGridLine(y, columns, Out);
                Out.Append("\r\n");
            }
        }
        Out.Finish();
    }

private:
    ChunkedOutput& Out;
    bool Encrypted = false;
    qint32 Key = 1;
    QByteArray Plain;
    StyleCodes Codes;

    void PutLine(const QByteArray& line, bool enciphered) {
        if (enciphered && Encrypted) {
            QByteArray hex;
            EncipherBytes(line, Key, hex);
            Out.Append(hex);
        } else {
            Out.Append(line);
        }
        Out.Append("\r\n");
    }

    static QStringList HeaderLines() {
        const Document& d = Mgr::Doc();
        const TGridSettings& g = d.GridSettings;
        const TColorSettings& c = g.Colors;
        QStringList lines;
        lines.append(HeaderLine.toString());
        lines.append(QLatin1StringView("IsEncrypted: ") + BoolText(d.EncryptionEnabled) + u' ' +
                     EncipherText(CheckText.toString(), DocumentKey(d.DocumentPassword)) +
                     QLatin1StringView(" SH:") + QString::number(d.EncryptionMaxSha));
        lines.append(QStringLiteral("ArraySize: X$%1 Y$%2").arg(d.ArraySize.Y).arg(d.ArraySize.X));
        lines.append(
            QStringLiteral("Colon Prefrences: X$%1 Y$%2").arg(g.Sheet.Colons).arg(g.Sheet.Lines));
        lines.append(QStringLiteral("Doc-Engine: 1.0"));
        lines.append(QLatin1StringView("Image-Settings: ENB:") + BoolText(d.PictureEnabled) +
                     QLatin1StringView("PTH:") + CleanHeaderText(d.PicturePath));
        QString colors = QStringLiteral("Color-Settings: ");
        for (TColor color :
             {c.Text, c.InfoText, c.Lines, c.TopBox, c.BackGround, c.LineHigh, c.CellHigh})
            colors += u'[' + ColorToString(color) + u']';
        lines.append(colors);
        lines.append(QLatin1StringView("Grid-Settings: ") +
                     QStringList{BoolText(g.Font.InfoTextBold), CleanHeaderText(g.Font.FontName),
                                 BoolText(g.Sheet.EnableTopInfoBox),
                                 BoolText(g.Sheet.EnableNumberBoxLines),
                                 BoolText(d.CellHoverHighlight), BoolText(d.LineHighlight),
                                 QString::number(d.HoverOpacity)}
                         .join(u','));
        return lines;
    }

    // "TopBox: " and, for every column j, j + "<|=" + its title, then the column count + "<|=".
    template <typename Sink> static void AppendTopBox(Sink& sink) {
        const Document& d = Mgr::Doc();
        const int columns = d.ArraySize.X;
        const auto& titles = d.ColumnTitles.Stored();
        auto title = titles.begin();
        AppendBytes(sink, "TopBox: ");
        char number[16];
        for (int j = 0; j <= columns; ++j) {
            const auto digits = std::to_chars(number, number + sizeof number, j).ptr - number;
            AppendBytes(sink, QByteArrayView(number, digits));
            AppendBytes(sink, "<|=");
            while (title != titles.end() && title->first < j)
                ++title;
            if (j < columns && title != titles.end() && title->first == j)
                AppendBytes(sink, CleanTitle(title->second, j, columns).toUtf8());
        }
    }

    // Appends the cell strings of line y, each followed by the cell separator.
    template <typename Sink> void AppendGridLine(int y, int columns, Sink& sink) {
        const CellGrid& cells = Mgr::Doc().Cells;
        const bool stored = y < cells.LineCount();
        const LineRef empty;
        const LineRef& line = stored ? cells.Line(y) : empty;
        const int storedCells = std::min(line.StoredCells(), std::min(columns, cells.Columns()));
        for (int x = 0; x < storedCells; ++x) {
            const StyleId id = line.Style(x);
            bool careful = false;
            static const QByteArray none;
            const QByteArray& code = id == EmptyStyleId ? none : Codes.Code(y, x, id, careful);
            line.VisitText(x, [&](auto view) {
                if (careful || !AppendPlain(code, view, sink)) AppendCareful(code, view, sink);
            });
            AppendBytes(sink, QByteArrayView(CellSeparatorUtf8, CellSeparatorBytes));
        }
        for (int x = storedCells; x < columns; ++x)
            AppendBytes(sink, QByteArrayView(CellSeparatorUtf8, CellSeparatorBytes));
    }

    static void AppendBytes(ChunkedOutput& out, QByteArrayView bytes) { out.Append(bytes); }
    static void AppendBytes(QByteArray& out, QByteArrayView bytes) { out.append(bytes); }
    static char* Room(ChunkedOutput& out, qsizetype n) { return out.Room(n); }
    static char* Room(QByteArray& out, qsizetype n) {
        const qsizetype at = out.size();
        out.resize(at + n);
        return out.data() + at;
    }
    static void Commit(ChunkedOutput& out, qsizetype n) { out.Commit(n); }

    // Copies code and text as they are; false (nothing written) when the text holds a byte that
    // needs the careful path.
    template <typename View, typename Sink>
    static bool AppendPlain(const QByteArray& code, View view, Sink& sink) {
        const auto* p = reinterpret_cast<const unsigned char*>(view.data());
        const qsizetype n = view.size();
        constexpr bool latin1 = std::is_same_v<View, QLatin1StringView>;
        qsizetype extra = 0;
        for (qsizetype i = 0; i < n; ++i) {
            const unsigned char b = p[i];
            if (SpecialBytes[b] && (b != '|' || !latin1)) return false;
            if (latin1 && b >= 0x80) ++extra;
        }
        AppendBytes(sink, code);
        const qsizetype size = n + extra;
        char* o = Room(sink, size);
        if (extra == 0) {
            if (n) std::memcpy(o, p, size_t(n));
        } else {
            for (qsizetype i = 0; i < n; ++i) {
                const unsigned char b = p[i];
                if (b < 0x80) {
                    *o++ = static_cast<char>(b);
                } else {
                    *o++ = static_cast<char>(0xC0 | (b >> 6));
                    *o++ = static_cast<char>(0x80 | (b & 0x3F));
                }
            }
        }
        if constexpr (std::is_same_v<Sink, ChunkedOutput>) Commit(sink, size);
        return true;
    }

    // The cell string through the writer's rules: an unstyled text that would read back as a
    // style code gets the empty code in front; line breaks and separators are made harmless.
    template <typename View, typename Sink>
    static void AppendCareful(const QByteArray& code, View view, Sink& sink) {
        const QString text = view.toString();
        QString cell = QString::fromUtf8(code) + text;
        static const QString marker = QStringLiteral("{$STR-ITM:");
        if (code.isEmpty() && cell.contains(marker) && cell.contains(u'}'))
            cell.prepend(QStringLiteral("{$STR-ITM:}"));
        AppendBytes(sink, CleanCellString(cell).toUtf8());
    }
};

// The system's reason for the last failed save (Mgr::WriteFailureReason).
QString lastWriteFailure;

} // namespace

QString Mgr::WriteFailureReason() {
    return lastWriteFailure;
}

bool Mgr::WriteSaveData(const QString& location, bool ignoreoverwrite) {
    lastWriteFailure.clear();
    QString target = location;
    const QFileInfo info(location);
    if (info.exists() && !ignoreoverwrite) {
        if (cbdialog(DIALOGS(94), DIALOGS(95), ctQuestion, Buttons(mbYes, mbNo)) == mrYes) {
            // The old file is replaced by the rename at the end, not deleted first, so that a
            // failed write keeps it. What deleting would have found is reported here.
            if (!info.isFile() || !QFileInfo(info.absolutePath()).isWritable()) {
                QString text = DIALOGS(97);
                text.replace(QLatin1StringView("#13"), QLatin1StringView("\n"));
                cbdialog(DIALOGS(96), text.arg(location), ctError, Buttons(mbOK));
            }
        } else {
            target += QLatin1StringView(" (1)");
        }
    }

    const QFileInfo targetInfo(target);
    if (targetInfo.exists() && !(targetInfo.permissions() & QFileDevice::WriteOwner)) {
        const QString text = DIALOGS(165);
        if (cbdialog(text, text + QLatin1StringView(" E03"), ctWarning, Buttons(mbOK, mbIgnore)) !=
            mrIgnore)
            return false;
    }

    QSaveFile file(target);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        ChunkedOutput out(file);
        DocumentWriter(out).Write();
        written = !out.HasFailed() && file.commit();
    }
    // The rename is only durable once the folder is synced too: a power loss right after a
    // save must not bring back the old file.
    if (written) SyncFolder(QFileInfo(target).absolutePath());
    if (!written) {
        lastWriteFailure = file.errorString();
        cbdialog(DIALOGS(98), DIALOGS(99) + QLatin1StringView(" E03"), ctError, Buttons(mbOK));
        return false;
    }
    return true;
}

} // namespace tabrino
