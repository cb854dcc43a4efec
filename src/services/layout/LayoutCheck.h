#pragma once
// The check of the layout manager's values before Save applies them, as data: the messages it
// shows, in order, and the memory question asked last. ErrorFree shows them.
#include "base/DialogTypes.h"
#include "services/layout/LayoutValues.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tabrino {

struct TLayoutPrompt {
    QString Caption;
    QString Text;
    CMessageType Kind = ctInformation;
    TMsgDlgButtons Buttons = 0;
    bool operator==(const TLayoutPrompt&) const = default;
};

struct TLayoutCheck {
    QList<TLayoutPrompt> Messages; // shown one after another
    // Asked after the messages when the values are valid but the grid holds more than 2^31 - 1
    // cells; the values stay valid only when it is answered Yes.
    std::optional<TLayoutPrompt> MemoryQuestion;
    bool Valid = false; // before the question
    qint64 Columns = 0; // the grid size read from the texts (when they are numbers)
    qint64 Rows = 0;
};

// The largest number of columns or of lines the window accepts.
inline constexpr qint64 LayoutSideLimit = 10'000'000;

// In order: an empty size text; a size text that is no integer; a size below the page size (a
// negative size counts as below it); columns, then lines, above 10000000; a switched-on picture
// whose file `fileExists` does not find (shown, but the values stay valid); the memory question.
TLayoutCheck CheckLayout(const TLayoutValues& values,
                         const std::function<bool(const QString&)>& fileExists);

// Shows the check's messages and asks its question (Mgr::cbdialog); true when the values may be
// applied.
bool ErrorFree(const TLayoutCheck& check);

} // namespace tabrino
