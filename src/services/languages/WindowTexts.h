#pragma once
// The texts a window shows, by position in its window branch of the language file. Windows keep a
// table of their localisable texts (position, built-in English) and ask here for each one in
// their retranslate(); English is the built-in state, so every text has its English default.
#include <QString>

namespace tabrino::Lang {

// One localisable text of a window: its item position in the window's branch and the built-in
// English text. A window lists these in one table.
struct TextSlot {
    int Position;
    const char* English; // UTF-8
};

// The text at `position` of the window branch `branch` ("GUI", "Settings", ...) in the language
// in use; `english` when no language is loaded or the item is missing or empty. "#13" marks
// become line breaks. The result is plain text: callers never show it as rich text.
QString WindowText(const QString& branch, int position, const QString& english);

inline QString WindowText(const QString& branch, const TextSlot& slot) {
    return WindowText(branch, slot.Position, QString::fromUtf8(slot.English));
}

} // namespace tabrino::Lang
