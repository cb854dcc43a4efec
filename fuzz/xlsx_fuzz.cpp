// Reads arbitrary bytes as a workbook. The first byte chooses what the rest is: the whole file
// (0), or one part of an otherwise valid workbook: the worksheet (1), the styles (2), the shared
// strings (3) or the workbook part (4), packed into a stored zip archive. Whatever the input, the
// reader either fails with EExchangeError or gives a table whose lines fit its size.
#include "engine/grid/Mgr.h"
#include "exchange/TableFiles.h"
#include "exchange/reading/WorkbookReader.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Computes the CRC-32 that zip members carry. The 256-entry table is built on the first call and
// reused after. Entry 0 is always zero, so a nonzero entry 1 marks the table as filled.
std::uint32_t Crc32(const QByteArray& data) {
    static std::uint32_t table[256] = {};
    if (!table[1])
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
    // Zip's CRC starts from all ones and inverts the result, so empty data gives 0.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char b : data)
        crc = table[(crc ^ std::uint8_t(b)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Zip fields are little-endian: Put16(out, 0x0403) appends the bytes 03 then 04.
void Put16(QByteArray& out, std::uint32_t v) {
    out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}
void Put32(QByteArray& out, std::uint32_t v) {
    // The low half goes first, so Put32 keeps the little-endian order across all four bytes.
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A zip archive of stored (uncompressed) members.
QByteArray StoredZip(const std::vector<std::pair<QByteArray, QByteArray>>& members) {
    // Each member's local header and data go straight into out. Its central directory entry is
    // gathered in directory and appended after the last member.
    QByteArray out, directory;
    for (const auto& [name, data] : members) {
        // This is where the member's local header begins. The directory entry records it so a
        // reader can find the member.
        const std::uint32_t offset = std::uint32_t(out.size());
        const std::uint32_t crc = Crc32(data);
        Put32(out, 0x04034b50);
        // Version 20, no flags, method 0 (stored, so the data is not compressed), and zero time
        // and date.
        Put16(out, 20), Put16(out, 0), Put16(out, 0), Put16(out, 0), Put16(out, 0);
        // Nothing is compressed, so the compressed and uncompressed sizes are both the data's
        // length.
        Put32(out, crc), Put32(out, std::uint32_t(data.size())), Put32(out, std::uint32_t(data.size()));
        Put16(out, std::uint32_t(name.size())), Put16(out, 0);
        out += name;
        out += data;
        Put32(directory, 0x02014b50);
        Put16(directory, 20), Put16(directory, 20), Put16(directory, 0), Put16(directory, 0);
        Put16(directory, 0), Put16(directory, 0);
        Put32(directory, crc), Put32(directory, std::uint32_t(data.size())),
            Put32(directory, std::uint32_t(data.size()));
        Put16(directory, std::uint32_t(name.size())), Put16(directory, 0), Put16(directory, 0);
        Put16(directory, 0), Put16(directory, 0), Put32(directory, 0), Put32(directory, offset);
        directory += name;
    }
    // The end record points to this offset, where the central directory begins after all member
    // data.
    const std::uint32_t start = std::uint32_t(out.size());
    out += directory;
    // End of central directory record: both disk numbers are zero, the entry count is written
    // twice, then the directory's size and offset, and an empty comment.
    Put32(out, 0x06054b50);
    Put16(out, 0), Put16(out, 0), Put16(out, std::uint32_t(members.size())),
        Put16(out, std::uint32_t(members.size()));
    Put32(out, std::uint32_t(directory.size())), Put32(out, start), Put16(out, 0);
    return out;
}

// These fixed parts form a small complete workbook: one sheet whose two cells use a shared string,
// a bold red font, a theme fill and a date format. The mode byte swaps one of them for the input.
const char* const Rels =
    "<Relationships><Relationship Id=\"rId1\" Type=\"x/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";
const char* const BookRels =
    "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
    "<Relationship Id=\"rId2\" Type=\"x/styles\" Target=\"styles.xml\"/>"
    "<Relationship Id=\"rId3\" Type=\"x/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
const char* const Book = "<workbook><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>";
const char* const Sheet =
    "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" s=\"1\" t=\"s\"><v>0</v></c><c r=\"B1\" "
    "s=\"2\"><v>45322.5</v></c></row></sheetData></worksheet>";
const char* const Styles =
    "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"yyyy-mm-dd\"/></numFmts>"
    "<fonts><font/><font><b/><color rgb=\"FFFF0000\"/></font></fonts><fills><fill/><fill>"
    "<patternFill patternType=\"solid\"><fgColor theme=\"4\" tint=\"0.5\"/></patternFill></fill></fills>"
    "<cellXfs><xf/><xf fontId=\"1\" fillId=\"1\"/><xf numFmtId=\"164\"/></cellXfs></styleSheet>";
const char* const Strings = "<sst><si><t>a</t></si><si><r><t>b</t></r></si></sst>";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tabrino;
    if (size < 1) return 0;
    static const bool once = [] {
        // Set once for the whole process, before any reading.
        setenv("LANG", "C", 1);
        return true;
    }();
    (void)once;
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QByteArray file = rest;
    // Mode 0 reads the input as the whole file. Modes 1 to 4 each replace one part of the archive:
    // for example, a first byte of 7 gives mode 2, the styles.
    const int mode = data[0] % 5;
    if (mode != 0) {
        file = StoredZip({{"_rels/.rels", Rels},
                          {"xl/_rels/workbook.xml.rels", BookRels},
                          {"xl/workbook.xml", mode == 4 ? rest : QByteArray(Book)},
                          {"xl/worksheets/sheet1.xml", mode == 1 ? rest : QByteArray(Sheet)},
                          {"xl/styles.xml", mode == 2 ? rest : QByteArray(Styles)},
                          {"xl/sharedStrings.xml", mode == 3 ? rest : QByteArray(Strings)}});
    }
    // Each run gets a fresh engine, so the grid it installs starts from a new state.
    EngineScope engine;
    try {
        WorkbookReader book(file);
        // A reader that did not raise EExchangeError must list at least one sheet.
        if (book.SheetNames().isEmpty()) abort();
        const ImportedTable table = book.ReadSheet(0, Mgr::Doc().Cells.Styling());
        if (table.Rows < 1 || table.Columns < 1 || table.Rows > SheetMaxRows ||
            table.Columns > SheetMaxColumns || table.Lines.size() != size_t(table.Rows))
            abort();
        for (const LineRef& line : table.Lines)
            if (line.StoredCells() > table.Columns) abort();
        // A copy is handed over, and the installed grid is then checked: at least 10 lines, and
        // exactly the table's column count.
        InstallImportedTable(ImportedTable(table));
        if (Mgr::ArraySize().Y < 10 || Mgr::ArraySize().X != table.Columns) abort();
    } catch (const EExchangeError&) {
    }
    return 0;
}
