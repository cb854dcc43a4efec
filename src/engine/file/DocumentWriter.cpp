// Writing a document file: the ten header lines, then one line per grid line with a separator
// after every cell. The file is streamed (DocumentOutput) into a temporary file that replaces the
// target only when everything was written and synced (QSaveFile), so a failed or interrupted save
// never leaves a half-written document.
#include "engine/file/DocumentCipher.h"
#include "engine/file/DocumentFile.h"
#include "engine/file/DocumentOutput.h"
#include "engine/grid/ColorText.h"
#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <array>
#include <charconv>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <fcntl.h>
#include <unistd.h>

namespace tabrino {

namespace {

using namespace docfile;

void SyncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Bytes that send a cell to the careful path: line breaks, the start of a style marker, and
// (in UTF-8 lines only) the bar of a possible cell separator.
constexpr std::array<bool, 256> SpecialBytes = [] {
    std::array<bool, 256> t{};
    t['\r'] = t['\n'] = t['{'] = t['|'] = true;
    return t;
}();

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

// The bytes of one line of an enciphered document, built like the file's (Room, Commit, Append)
// before they are enciphered.
class LineBuffer {
public:
    char* Room(qsizetype n) {
        if (Used + n > Bytes.size()) Bytes.resize(std::max(Used + n, Bytes.size() * 2));
        return Bytes.data() + Used;
    }
    void Commit(qsizetype n) { Used += n; }
    void Append(QByteArrayView bytes) {
        char* p = Room(bytes.size());
        if (!bytes.isEmpty()) std::memcpy(p, bytes.data(), size_t(bytes.size()));
        Used += bytes.size();
    }
    void Clear() { Used = 0; }
    QByteArrayView View() const { return QByteArrayView(Bytes.constData(), Used); }

private:
    QByteArray Bytes;
    qsizetype Used = 0;
};

class DocumentWriter {
public:
    explicit DocumentWriter(DocumentOutput& out) : Out(out) {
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
            Plain.Clear();
            AppendTopBox(Plain);
            PutLine(Plain.View(), true);
        } else {
            AppendTopBox(Out);
            Out.Append("\r\n");
        }
        PutLine(StartLine.toString().toUtf8(), true);
        const int columns = d.ArraySize.X;
        const CellGrid& cells = d.Cells;
        for (int y = 0; y < d.ArraySize.Y; ++y) {
            if ((y & 1023) == 0 && Out.HasFailed()) break;
            // Lines are separate blocks, scattered in memory once sorted: fetched ahead, the
            // block's start 16 lines ahead (a LineRef is the block's address; prefetching never
            // faults, whatever it holds), its texts 8 lines ahead.
            static_assert(sizeof(LineRef) == sizeof(void*));
            if (y + 16 < cells.LineCount()) {
                const void* block = nullptr;
                std::memcpy(&block, &cells.Line(y + 16), sizeof block);
                __builtin_prefetch(block);
            }
            if (y + 8 < cells.LineCount()) {
                const LineRef::RawView ahead = cells.Line(y + 8).Raw();
                __builtin_prefetch(ahead.Bytes);
                __builtin_prefetch(ahead.Bytes + 64);
            }
            if (Encrypted) {
                Plain.Clear();
                AppendGridLine(y, columns, Plain);
                PutLine(Plain.View(), true);
            } else {
                AppendGridLine(y, columns, Out);
                Out.Append("\r\n");
            }
        }
        Out.Finish();
    }

private:
    DocumentOutput& Out;
    bool Encrypted = false;
    qint32 Key = 1;
    LineBuffer Plain;
    StyleCodes Codes;

    void PutLine(QByteArrayView line, bool enciphered) {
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
        sink.Append("TopBox: ");
        char number[16];
        for (int j = 0; j <= columns; ++j) {
            const auto digits = std::to_chars(number, number + sizeof number, j).ptr - number;
            sink.Append(QByteArrayView(number, digits));
            sink.Append("<|=");
            while (title != titles.end() && title->first < j)
                ++title;
            if (j < columns && title != titles.end() && title->first == j)
                sink.Append(CleanTitle(title->second, j, columns).toUtf8());
        }
    }

    // Appends the cell strings of line y, each followed by the cell separator. Cells without a
    // byte that needs a look are copied as they are; only the others go through AppendPlain and
    // AppendCareful.
    template <typename Sink> void AppendGridLine(int y, int columns, Sink& sink) {
        const CellGrid& cells = Mgr::Doc().Cells;
        const bool stored = y < cells.LineCount();
        const LineRef empty;
        const LineRef& line = stored ? cells.Line(y) : empty;
        const LineRef::RawView raw = line.Raw();
        const int storedCells = std::min(raw.Cells, std::min(columns, cells.Columns()));
        const quint32 lineBytes = storedCells > 0 ? raw.Ends[storedCells - 1] : 0;
        quint32 special = NextSpecial(raw.Bytes, 0, lineBytes, raw.Utf8);
        if (special == UINT32_MAX && columns - storedCells <= 64 &&
            AppendPlainLine(line, raw, storedCells, columns, sink))
            return;
        static const QByteArray none;
        for (int x = 0; x < storedCells; ++x) {
            const StyleId id = line.Style(x);
            bool careful = false;
            const QByteArray& code = id == EmptyStyleId ? none : Codes.Code(y, x, id, careful);
            const quint32 begin = raw.Begin(x), end = raw.Ends[x];
            if (special >= end && !careful) {
                const qsizetype n = qsizetype(end - begin), c = code.size();
                char* o = sink.Room(c + n + CellSeparatorBytes);
                if (c) std::memcpy(o, code.constData(), size_t(c));
                std::memcpy(o + c, raw.Bytes + begin, size_t(n));
                std::memcpy(o + c + n, CellSeparatorUtf8, CellSeparatorBytes);
                sink.Commit(c + n + CellSeparatorBytes);
                continue;
            }
            line.VisitText(x, [&](auto view) {
                if (careful || !AppendPlain(code, view, sink)) AppendCareful(code, view, sink);
            });
            sink.Append(QByteArrayView(CellSeparatorUtf8, CellSeparatorBytes));
            if (special < end) special = NextSpecial(raw.Bytes, end, lineBytes, raw.Utf8);
        }
        // The empty cells after the last stored one, in runs of separators.
        constexpr int Run = 4096;
        for (int x = storedCells; x < columns;) {
            const int n = std::min(Run, columns - x);
            char* o = sink.Room(qsizetype(n) * CellSeparatorBytes);
            for (int i = 0; i < n; ++i)
                std::memcpy(o + qsizetype(i) * CellSeparatorBytes, CellSeparatorUtf8,
                            CellSeparatorBytes);
            sink.Commit(qsizetype(n) * CellSeparatorBytes);
            x += n;
        }
    }

    // The whole line at once when no cell has a style: every text copied as it is (the caller
    // found no byte that needs a look), each followed by the separator. False (nothing written)
    // for a line with styles.
    template <typename Sink>
    static bool AppendPlainLine(const LineRef& line, const LineRef::RawView& raw, int storedCells,
                                int columns, Sink& sink) {
        for (int x = 0; x < storedCells; ++x)
            if (line.Style(x) != EmptyStyleId) return false;
        const quint32 lineBytes = storedCells > 0 ? raw.Ends[storedCells - 1] : 0;
        const qsizetype total = qsizetype(lineBytes) + qsizetype(columns) * CellSeparatorBytes;
        // 16 bytes of slack: short texts are copied 16 bytes at a time, the excess being
        // overwritten by what follows.
        char* o = sink.Room(total + 16);
        const char* p = raw.Bytes;
        for (int x = 0; x < storedCells; ++x) {
            const quint32 begin = raw.Begin(x), n = raw.Ends[x] - begin;
            if (n <= 16 && begin + 16 <= lineBytes)
                std::memcpy(o, p + begin, 16);
            else
                std::memcpy(o, p + begin, n);
            o += n;
            std::memcpy(o, CellSeparatorUtf8, CellSeparatorBytes);
            o += CellSeparatorBytes;
        }
        for (int x = storedCells; x < columns; ++x, o += CellSeparatorBytes)
            std::memcpy(o, CellSeparatorUtf8, CellSeparatorBytes);
        sink.Commit(total);
        return true;
    }

    // The position of the first byte from `from` on that a cell may not be copied with as it is
    // (see SpecialBytes; in Latin-1 lines also every byte above 0x7F, which takes two bytes in
    // UTF-8); UINT32_MAX when there is none before `to`.
    static quint32 NextSpecial(const char* p, quint32 from, quint32 to, bool utf8) {
        quint32 i = from;
#if defined(__SSE2__)
        const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
        const __m128i brace = _mm_set1_epi8('{'), bar = _mm_set1_epi8(utf8 ? '|' : '\r');
        // One bit per byte of the 16 at q that needs a look.
        const auto marks = [&](const char* q) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
            const __m128i hit =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)),
                             _mm_or_si128(_mm_cmpeq_epi8(v, brace), _mm_cmpeq_epi8(v, bar)));
            return unsigned(_mm_movemask_epi8(hit) | (utf8 ? 0 : _mm_movemask_epi8(v)));
        };
        for (; i + 16 <= to; i += 16)
            if (const unsigned mask = marks(p + i)) return i + quint32(__builtin_ctz(mask));
        if (i < to && to >= 16) {
            // The last bytes: one load ending at `to`, without the bytes before i.
            const unsigned mask = marks(p + to - 16) & (~0u << (16 - (to - i)));
            return mask ? to - 16 + quint32(__builtin_ctz(mask)) : UINT32_MAX;
        }
#endif
        for (; i < to; ++i) {
            const auto b = static_cast<unsigned char>(p[i]);
            if (utf8 ? SpecialBytes[b] : (b >= 0x80 || (SpecialBytes[b] && b != '|'))) return i;
        }
        return UINT32_MAX;
    }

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
        sink.Append(code);
        const qsizetype size = n + extra;
        char* o = sink.Room(size);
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
        sink.Commit(size);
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
        sink.Append(CleanCellString(cell).toUtf8());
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
    int failure = 0;
    if (written) {
        // Written straight to the file's descriptor, past QSaveFile's buffer, which stays empty;
        // QSaveFile syncs the file and renames it into place on commit.
        DocumentOutput out(file.handle());
        DocumentWriter(out).Write();
        failure = out.FailureCode();
        if (failure) file.cancelWriting();
        written = failure == 0 && file.commit();
    }
    // The rename is only durable once the folder is synced too: a power loss right after a
    // save must not bring back the old file.
    if (written) SyncFolder(QFileInfo(target).absolutePath());
    if (!written) {
        lastWriteFailure = failure ? qt_error_string(failure) : file.errorString();
        cbdialog(DIALOGS(98), DIALOGS(99) + QLatin1StringView(" E03"), ctError, Buttons(mbOK));
        return false;
    }
    return true;
}

} // namespace tabrino
