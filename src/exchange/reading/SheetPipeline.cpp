// The worksheet's XML events as cell calls (SheetEvents), and the pipeline that runs the scanner
// on a second thread while the cells are built on the caller's (ScanSheet).
#include "exchange/reading/SheetParts.h"
#include "exchange/reading/XmlScanner.h"
#include "exchange/reading/ZipReader.h"

#include "exchange/Handoff.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

namespace tabrino {

namespace {

// The first attribute of each local name that a row or a cell reads, in one pass that ends
// once all are found (a row reads only "r", which usually comes first).
struct CellAttributes {
    const char* R = nullptr;
    const char* S = nullptr;
    const char* T = nullptr;
    CellAttributes(const char** a, bool rowOnly) {
        const char* unused = nullptr;
        for (; a && a[0] && !(R && (rowOnly || (S && T))); a += 2) {
            // Local names of one letter: "r" or "x:r", never "rr" or "x:rr".
            const char* n = a[0];
            char letter = 0;
            if (n[1] == 0) {
                letter = n[0];
            } else {
                // The name's last two characters, found without strlen (names are short).
                const char* last = n + 1;
                while (last[1] != 0)
                    ++last;
                if (last[-1] == ':') letter = last[0];
            }
            const char*& slot = letter == 'r' ? R : letter == 's' ? S : letter == 't' ? T : unused;
            if (!slot) slot = a[1];
        }
    }
};

} // namespace

void SheetEvents::Start(std::string_view name, const char** a) {
    if (!InSheetData) {
        InSheetData = name == "sheetData";
        return;
    }
    if (name == "row") {
        Sink.RowStart(CellAttributes(a, true).R);
    } else if (name == "c") {
        const CellAttributes cell(a, false);
        Sink.CellStart(cell.R, cell.S, cell.T);
        InCell = true;
        HasValue = Capture = Inline = false;
        Phonetic = 0;
        Value.clear();
    } else if (InCell) {
        if (name == "v") {
            Capture = true;
            HasValue = true;
        } else if (name == "is") {
            Inline = true;
            HasValue = true;
        } else if (name == "rPh") {
            ++Phonetic;
        } else if (name == "t" && Inline && Phonetic == 0) {
            Capture = true;
        }
    }
}

void SheetEvents::End(std::string_view name) {
    if (!InSheetData) return;
    if (name == "sheetData") {
        Sink.RowEnd();
        InSheetData = false;
    } else if (name == "row") {
        Sink.RowEnd();
    } else if (name == "c") {
        if (!InCell) return;
        InCell = Capture = Inline = false;
        Sink.CellEnd(HasValue, Value);
    } else if (name == "v" || name == "t") {
        Capture = false;
    } else if (name == "is") {
        Inline = false;
    } else if (name == "rPh") {
        --Phonetic;
    }
}

void SheetEvents::Text(const char* text, int length) {
    if (!Capture) return;
    // The budget is taken 64 KB at a time rather than for each piece.
    Untaken += length;
    if (Untaken >= (1 << 16)) {
        Budget.Take(Untaken);
        Untaken = 0;
    }
    // A value past this would not fit a cell (nor the offsets of the scanner's batches).
    if (Value.size() + size_t(length) > (1u << 30))
        throw EExchangeError(QStringLiteral(
            "a cell's value is longer than 1 GB; the workbook is refused as damaged or hostile"));
    Value.append(text, size_t(length));
}

namespace {

// Bytes appended at the end, with room made ahead so that short ones are copied without a call.
class TextBuffer {
public:
    std::size_t Size() const { return Used; }
    const char* Data() const { return Bytes.get(); }
    void Clear() { Used = 0; }
    // Room for `more` bytes at the end; the caller writes them and calls Grown.
    char* Room(std::size_t more) {
        if (more > Capacity - Used) {
            const std::size_t capacity = std::max(Capacity * 2, Used + more + 4096);
            auto bytes = std::make_unique<char[]>(capacity);
            if (Used) std::memcpy(bytes.get(), Bytes.get(), Used);
            Bytes = std::move(bytes);
            Capacity = capacity;
        }
        return Bytes.get() + Used;
    }
    void Grown(std::size_t n) { Used += n; }
    void Append(const char* data, std::size_t n) {
        if (n) std::memcpy(Room(n), data, n);
        Used += n;
    }

private:
    std::unique_ptr<char[]> Bytes;
    std::size_t Used = 0, Capacity = 0;
};

// A run of cell calls, their texts NUL-terminated in one buffer.
struct Batch {
    // A cell's start and end usually make one call (CellValue, CellShared); a start and an end
    // with other calls between them make two.
    enum class Kind : std::uint8_t {
        Row,
        Cell,
        CellEnd,
        SharedIndex,
        CellValue,
        CellShared,
        RowEnd
    };
    struct Call {
        Kind What;
        bool HasValue;
        std::int32_t R, S, T; // the attributes' offsets into Text, -1 for none
        std::int32_t V;       // the value's offset into Text
        std::uint32_t Size;   // the value's size; the string's index for SharedIndex, CellShared
    };
    static bool IsShared(Kind k) { return k == Kind::SharedIndex || k == Kind::CellShared; }
    TextBuffer Text;
    std::vector<Call> Calls;

    // Keeps an attribute's value with its NUL (short ones in one pass, without strlen).
    std::int32_t Keep(const char* s) {
        if (!s) return -1;
        const auto at = std::int32_t(Text.Size());
        constexpr std::size_t Short = 32;
        char* out = Text.Room(Short);
        for (std::size_t i = 0; i < Short; ++i) {
            out[i] = s[i];
            if (s[i] == 0) {
                Text.Grown(i + 1);
                return at;
            }
        }
        Text.Append(s, std::strlen(s) + 1);
        return at;
    }
    const char* At(std::int32_t at) const { return at < 0 ? nullptr : Text.Data() + at; }
    bool Full() const { return Calls.size() >= 8192 || Text.Size() >= (1u << 20); }
    void Clear() {
        Text.Clear();
        Calls.clear();
    }
    // The shared strings a batch refers to lie anywhere in their table: each is asked for some
    // calls ahead (its entry, later its text), so that the processor fetches them side by side
    // instead of waiting for each in turn.
    static constexpr std::size_t Ahead = 48;
    void Prefetch(const SharedStrings& strings, std::size_t i) const {
        if (i < Calls.size() && IsShared(Calls[i].What)) strings.Prefetch(Calls[i].Size);
    }
    void PrefetchText(const SharedStrings& strings, std::size_t i) const {
        if (i < Calls.size() && IsShared(Calls[i].What)) strings.PrefetchText(Calls[i].Size);
    }
    void Replay(CellSink& sink, const SharedStrings& strings) const {
        for (std::size_t i = 0; i < 2 * Ahead; ++i)
            Prefetch(strings, i);
        for (std::size_t i = 0; i < Calls.size(); ++i) {
            Prefetch(strings, i + 2 * Ahead);
            PrefetchText(strings, i + Ahead);
            const Call& c = Calls[i];
            switch (c.What) {
            case Kind::Row:
                sink.RowStart(At(c.R));
                break;
            case Kind::Cell:
                sink.CellStart(At(c.R), At(c.S), At(c.T));
                break;
            case Kind::CellEnd:
                sink.CellEnd(c.HasValue, std::string_view(Text.Data() + c.V, c.Size));
                break;
            case Kind::SharedIndex:
                sink.SharedCellEnd(strings.At(c.Size), strings.Top(c.Size));
                break;
            case Kind::CellValue:
                sink.CellStart(At(c.R), At(c.S), At(c.T));
                sink.CellEnd(c.HasValue, std::string_view(Text.Data() + c.V, c.Size));
                break;
            case Kind::CellShared:
                sink.CellStart(At(c.R), At(c.S), At(c.T));
                sink.SharedCellEnd(strings.At(c.Size), strings.Top(c.Size));
                break;
            case Kind::RowEnd:
                sink.RowEnd();
                break;
            }
        }
    }
};

// A few batches of slack, for the threads' uneven pace.
using BatchHandoff = Handoff<Batch, 8>;

// The scanning thread's side: cell calls into batches, handed over as they fill.
class BatchWriter final : public CellSink {
public:
    BatchWriter(BatchHandoff& handoff, const SharedStrings& strings)
        : H(handoff), Strings(strings) {}
    void RowStart(const char* r) override {
        EmitStart();
        Batch& b = Current();
        b.Calls.push_back({Batch::Kind::Row, false, b.Keep(r), -1, -1, 0, 0});
        Check();
    }
    void CellStart(const char* r, const char* s, const char* t) override {
        EmitStart();
        // Kept until the cell's end, to go with it in one call; the batch is not handed over
        // meanwhile, since only a call added can fill it.
        Batch& b = Current();
        Start = {Batch::Kind::Cell, false, b.Keep(r), b.Keep(s), b.Keep(t), 0, 0};
        Pending = true;
        Shared = t && t[0] == 's' && t[1] == 0;
    }
    void CellEnd(bool hasValue, std::string_view value) override {
        // A shared string's index is read here and the string looked up by the building thread
        // (a batch at a time, see Batch::Prefetch); a bad index goes on as it is, for the
        // building thread to report.
        const std::int64_t index = Shared && hasValue ? Strings.IndexOf(value) : -1;
        Batch& b = Current();
        Batch::Call c = Pending ? Start : Batch::Call{Batch::Kind::Cell, false, -1, -1, -1, 0, 0};
        if (index >= 0 && index <= std::int64_t(UINT32_MAX)) {
            c.What = Pending ? Batch::Kind::CellShared : Batch::Kind::SharedIndex;
            c.HasValue = true;
            c.Size = std::uint32_t(index);
        } else {
            c.What = Pending ? Batch::Kind::CellValue : Batch::Kind::CellEnd;
            c.HasValue = hasValue;
            c.V = std::int32_t(b.Text.Size());
            c.Size = std::uint32_t(value.size());
            b.Text.Append(value.data(), value.size());
        }
        Pending = false;
        b.Calls.push_back(c);
        Check();
    }
    void SharedCellEnd(std::string_view, unsigned char) override {} // SheetEvents never calls it
    void RowEnd() override {
        EmitStart();
        Current().Calls.push_back({Batch::Kind::RowEnd, false, -1, -1, -1, 0, 0});
        Check();
    }
    void Flush() {
        EmitStart();
        if (Filling) H.Publish(std::exchange(Filling, nullptr));
    }

private:
    BatchHandoff& H;
    const SharedStrings& Strings;
    Batch* Filling = nullptr;
    bool Shared = false; // the current cell's "t" is "s"
    bool Pending = false; // Start waits for the cell's end
    Batch::Call Start{};

    // A cell's start that is followed by another call than its end goes alone.
    void EmitStart() {
        if (!Pending) return;
        Pending = false;
        Current().Calls.push_back(Start);
        Check();
    }

    Batch& Current() {
        if (!Filling) {
            Filling = H.Acquire();
            Filling->Clear();
        }
        return *Filling;
    }
    void Check() {
        if (Filling->Full()) H.Publish(std::exchange(Filling, nullptr));
    }
};

} // namespace

bool ScanSheet(ZipReader& zip, const QString& part, StoreBudget& budget,
               const SharedStrings& strings, CellSink& cells) {
    BatchHandoff handoff;
    bool declined = false;
    // Calls before a construct the scanner declined are expat's calls too: they are replayed,
    // and the caller drops the cells when the scan was declined.
    handoff.Run(
        [&] {
            BatchWriter writer(handoff, strings);
            SheetEvents events(writer, budget);
            declined = !ScanXmlMember(zip, part, events);
            writer.Flush();
        },
        [&](const Batch& b) {
            b.Replay(cells, strings);
            return true;
        });
    return !declined;
}

} // namespace tabrino
