#pragma once
// Small helpers that set up and read a grid compactly in tests.
#include "engine/grid/Mgr.h"

#include <QStringList>

namespace tabrino::test {

// Resizes the current document to `columns` x `lines`, all empty.
inline void SizeGrid(int columns, int lines) {
    Mgr::ArraySize() = {columns, lines};
    Mgr::SetArrayLimits();
    Mgr::ClearDataBase();
}

// Column `x` of every line, top to bottom.
inline QStringList Column(int x) {
    QStringList texts;
    for (int y = 0; y < Mgr::ArraySize().Y; ++y) texts.append(Mgr::GetCell(y, x, true));
    return texts;
}

inline void FillColumn(int x, const QStringList& texts) {
    for (int y = 0; y < texts.size(); ++y) Mgr::SetCell(texts[y], y, x, false);
}

inline QStringList Split(const char* commaSeparated) {
    return QString::fromUtf8(commaSeparated).split(u',');
}

} // namespace tabrino::test
