// The worksheet's XML events as cell calls (SheetEvents), and the pipeline that runs the scanner
// on a second thread while the cells are built on the caller's (ScanSheet).
#include "exchange/reading/SheetParts.h"
#include "exchange/reading/XmlScanner.h"
#include "exchange/reading/ZipReader.h"

#include "exchange/Handoff.h"

#include <cstring>
#include <exception>
#include <thread>
#include <utility>

namespace tabrino {

namespace {

// The first attribute of each local name that a row or a cell reads, in one pass.
struct CellAttributes {
    const char* R = nullptr;
    const char* S = nullptr;
    const char* T = nullptr;
    explicit CellAttributes(const char** a) {
        const char* unused = nullptr;
        for (; a && a[0]; a += 2) {
            // Local names of one letter: "r" or "x:r", never "rr" or "x:rr".
            const char* n = a[0];
            char letter = 0;
            if (n[1] == 0) {
                letter = n[0];
            } else {
                const char* colon = std::strrchr(n, ':');
                if (colon && colon[1] != 0 && colon[2] == 0) letter = colon[1];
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
        Sink.RowStart(CellAttributes(a).R);
    } else if (name == "c") {
        const CellAttributes cell(a);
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
    Budget.Take(length);
    Value.append(text, size_t(length));
}

namespace {

// A run of cell calls, their texts NUL-terminated in one string.
struct Batch {
    enum class Kind : std::uint8_t { Row, Cell, CellEnd, SharedCellEnd, RowEnd };
    struct Call {
        Kind What;
        bool HasValue;
        std::int32_t R, S, T; // offsets into Text, -1 for none; R is the value of CellEnd
        std::uint32_t Size;   // the value's size
    };
    std::string Text;
    std::vector<Call> Calls;

    std::int32_t Keep(const char* s) {
        if (!s) return -1;
        const auto at = std::int32_t(Text.size());
        Text.append(s);
        Text += '\0';
        return at;
    }
    const char* At(std::int32_t at) const { return at < 0 ? nullptr : Text.data() + at; }
    bool Full() const { return Calls.size() >= 8192 || Text.size() >= (1u << 20); }
    void Clear() {
        Text.clear();
        Calls.clear();
    }
    void Replay(CellSink& sink) const {
        for (const Call& c : Calls) {
            switch (c.What) {
            case Kind::Row:
                sink.RowStart(At(c.R));
                break;
            case Kind::Cell:
                sink.CellStart(At(c.R), At(c.S), At(c.T));
                break;
            case Kind::CellEnd:
                sink.CellEnd(c.HasValue, std::string_view(Text).substr(size_t(c.R), c.Size));
                break;
            case Kind::SharedCellEnd:
                sink.SharedCellEnd(std::string_view(Text).substr(size_t(c.R), c.Size));
                break;
            case Kind::RowEnd:
                sink.RowEnd();
                break;
            }
        }
    }
};

// The scanning thread's side: cell calls into batches, handed over as they fill.
class BatchWriter final : public CellSink {
public:
    BatchWriter(Handoff<Batch>& handoff, const SharedStrings& strings) : H(handoff), Strings(strings) {}
    void RowStart(const char* r) override {
        Batch& b = Current();
        b.Calls.push_back({Batch::Kind::Row, false, b.Keep(r), -1, -1, 0});
        Check();
    }
    void CellStart(const char* r, const char* s, const char* t) override {
        Batch& b = Current();
        b.Calls.push_back({Batch::Kind::Cell, false, b.Keep(r), b.Keep(s), b.Keep(t), 0});
        Shared = t && std::string_view(t) == "s";
        Check();
    }
    void CellEnd(bool hasValue, std::string_view value) override {
        // A shared string is looked up here, so that the building thread does not wait for the
        // table's memory; a bad index goes on as it is, for the building thread to report.
        const std::int64_t index = Shared && hasValue ? Strings.IndexOf(value) : -1;
        if (index >= 0) {
            SharedCellEnd(Strings.At(size_t(index)));
            return;
        }
        Batch& b = Current();
        const auto at = std::int32_t(b.Text.size());
        b.Text.append(value);
        b.Calls.push_back({Batch::Kind::CellEnd, hasValue, at, -1, -1, std::uint32_t(value.size())});
        Check();
    }
    void SharedCellEnd(std::string_view text) override {
        Batch& b = Current();
        const auto at = std::int32_t(b.Text.size());
        b.Text.append(text);
        b.Calls.push_back({Batch::Kind::SharedCellEnd, true, at, -1, -1, std::uint32_t(text.size())});
        Check();
    }
    void RowEnd() override {
        Current().Calls.push_back({Batch::Kind::RowEnd, false, -1, -1, -1, 0});
        Check();
    }
    void Flush() {
        if (Filling) H.Publish(std::exchange(Filling, nullptr));
    }

private:
    Handoff<Batch>& H;
    const SharedStrings& Strings;
    Batch* Filling = nullptr;
    bool Shared = false; // the current cell's "t" is "s"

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
    Handoff<Batch> handoff;
    bool declined = false;
    std::thread scanner([&] {
        std::exception_ptr failure;
        try {
            BatchWriter writer(handoff, strings);
            SheetEvents events(writer, budget);
            declined = !ScanXmlMember(zip, part, events);
            writer.Flush();
        } catch (const HandoffStopped&) {
        } catch (...) {
            failure = std::current_exception();
        }
        handoff.Close(failure);
    });
    try {
        // Calls before a construct the scanner declined are expat's calls too: they are
        // replayed, and the caller drops the cells when the scan was declined.
        while (Batch* b = handoff.Next()) {
            b->Replay(cells);
            handoff.Release(b);
        }
    } catch (...) {
        handoff.Stop();
        scanner.join();
        throw;
    }
    scanner.join();
    if (const std::exception_ptr failure = handoff.Failure()) std::rethrow_exception(failure);
    return !declined;
}

} // namespace tabrino
