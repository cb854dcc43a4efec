/*
 * Validates the layout values without showing anything. CheckLayout collects every failed rule as
 * a prompt and decides Valid and the memory question. ErrorFree later shows those prompts through
 * Mgr::cbdialog and turns the answers into one yes or no.
 */
#include "services/layout/LayoutCheck.h"

#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"

#include <limits>

namespace tabrino {
namespace {

std::optional<qint64> ReadInteger(const QString& text) {
    bool ok = false;
    // Read as int, so text beyond its range, such as "3000000000", counts as no integer.
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

TLayoutPrompt Invalid(const QString& text) {
    return {DIALOGS(26), text, ctInformation, Buttons(mbOK)};
}

} // namespace

TLayoutCheck CheckLayout(const TLayoutValues& v,
                         const std::function<bool(const QString&)>& fileExists) {
    TLayoutCheck check;
    check.Valid = true;
    const auto fail = [&check](const QString& text) {
        check.Messages.append(Invalid(text));
        check.Valid = false;
    };
    const bool noColumns = v.Columns.trimmed().isEmpty();
    const bool noRows = v.Rows.trimmed().isEmpty();
    // When both fields are empty this message is still added only once.
    if (noColumns || noRows) fail(DIALOGS(151));
    const std::optional<qint64> columns = ReadInteger(v.Columns);
    const std::optional<qint64> rows = ReadInteger(v.Rows);
    // An empty field has had its message; a typed one that is no integer gets this one.
    if ((!noColumns && !columns) || (!noRows && !rows)) fail(DIALOGS(150));
    if (columns && rows) {
        check.Columns = *columns;
        check.Rows = *rows;
        // Signed: a negative count is smaller than any page, not a huge unsigned one that
        // passes and then cannot be allocated.
        if (*columns < v.Colons || *rows < v.Lines) fail(DIALOGS(152));
        if (*columns > LayoutSideLimit) fail(DIALOGS(154));
        if (*rows > LayoutSideLimit) fail(DIALOGS(154));
    }
    // A missing picture adds a message but leaves Valid as it is; without a fileExists the file
    // counts as missing.
    if (v.PictureEnabled && !(fileExists && fileExists(v.PicturePath)))
        check.Messages.append(Invalid(DIALOGS(153).replace(QStringLiteral("%1"), v.PicturePath)));
    if (check.Valid) {
        // One more than the count on each side, in 64 bits: 50000 by 50000 gives 50001 squared,
        // about 2.5 billion, above 2^31 - 1, so the question is set.
        const qint64 cells = (check.Columns + 1) * (check.Rows + 1);
        if (cells > std::numeric_limits<qint32>::max() || cells < 0)
            check.MemoryQuestion = TLayoutPrompt{OBJECTDATA(39), DIALOGS(155), ctError, Buttons(mbYes, mbNo)};
    }
    return check;
}

bool ErrorFree(const TLayoutCheck& check) {
    // Every message is shown, even when the check failed; the question is asked only after them
    // and only when the values are valid.
    for (const TLayoutPrompt& m : check.Messages) Mgr::cbdialog(m.Caption, m.Text, m.Kind, m.Buttons);
    if (!check.Valid) return false;
    if (!check.MemoryQuestion) return true;
    const TLayoutPrompt& q = *check.MemoryQuestion;
    return Mgr::cbdialog(q.Caption, q.Text, q.Kind, q.Buttons) == mrYes;
}

} // namespace tabrino
