// Pastes arbitrary clipboard text from another program into a small grid, by both paths (the
// context menu and the shortcut), at a current cell chosen from the input. No input may crash or
// write outside the grid; a refused style code raises the conversion error, which the editor
// reports. A block written from a spreadsheet's cells must read back as those cells.
#include "engine/grid/ColorText.h"
#include "engine/grid/Mgr.h"
#include "view/clipboard/ClipboardForms.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tabrino;
    if (size < 2) return 0;
    EngineScope scope;
    Mgr::ArraySize() = {4, 6};
    Mgr::SetArrayLimits();
    Mgr::View().hpos = data[0] % 5 - 1; // -1 .. 3
    Mgr::View().vpos = data[1] % 8 - 1; // -1 .. 6
    Mgr::View().CurrentMinLine = 0;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    const QString block = ClipboardForms::FromForeignText(text);
    for (bool shortcut : {false, true}) {
        int line = data[1] % 8 - 1;
        try {
            ClipboardForms::Paste(block, line, shortcut);
            ClipboardForms::Clone(line);
        } catch (const EConvertError&) {
        }
    }
    if (Mgr::Doc().Cells.LineCount() != 6) std::abort();

    // The tab-separated form of cells reads back as the same cells.
    const TRect all{0, 0, 3, 5};
    const QString tsv = ClipboardForms::TabSeparated(all);
    QString expected;
    for (int y = 0; y <= 5; ++y) {
        if (y) expected += u'\r';
        for (int x = 0; x <= 3; ++x) {
            if (x) expected += ClipboardForms::CellSeparator();
            QString cell = Mgr::GetCell(y, x, true);
            cell.replace(u'\r', u'\n');
            expected += cell;
        }
    }
    const bool hasOwnMarks = expected.contains(ClipboardForms::LineMarker()) ||
                             tsv.contains(ClipboardForms::CellSeparator());
    if (!hasOwnMarks && tsv.contains(u'\t') && ClipboardForms::FromForeignText(tsv) != expected)
        std::abort();
    return 0;
}
