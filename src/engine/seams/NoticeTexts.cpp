// The editor's own notices, in English; a language file may replace them like the other tables.
#include "engine/seams/MessageTables.h"

namespace tabrino {

// Builds the list at its full size first, so every TNotice has a slot. Each text is then stored by
// its enum value, which makes the order of the assignments below irrelevant. An enumerator added
// to TNotice without an assignment here stays an empty text instead of shifting the others.
QStringList BuiltInNotices() {
    // The Qt 6 size constructor makes NoticeCount empty strings, so the indexed assignments below
    // never write past the end.
    QStringList texts(NoticeCount);
    texts[ntIncompleteCaption] = QStringLiteral("Document not read completely");
    texts[ntIncompleteQuestion] = QStringLiteral(
        "\"%1\" was not read completely: %2.#13#13Saving over it would replace the file with only "
        "what was read, and the rest would be lost.#13#13Save the document under another name "
        "instead? Yes chooses another name, No replaces the file anyway, Cancel saves nothing.");
    texts[ntIncompleteAutoSave] = QStringLiteral(
        "Auto-save skipped: \"%1\" was not read completely (%2). Save it under another name to "
        "keep your changes.");
    texts[ntLostAfterBadCell] = QStringLiteral(
        "a cell of line %1 could not be parsed, so the rest of that line and the lines after it "
        "were not read");
    texts[ntLostRanOut] =
        QStringLiteral("the file holds %1 of the %2 lines its header declares");
    texts[ntLostReadFailed] = QStringLiteral("the file could not be read after line %1");
    texts[ntLostPassword] = QStringLiteral(
        "it was opened without its password, so its cells are still enciphered");
    texts[ntLostSize] = QStringLiteral(
        "it holds %1 columns and %2 lines, but only %3 columns and %4 lines were read");
    texts[ntLostUnreadable] = QStringLiteral("nothing of it could be read");
    texts[ntProtectedCaption] = QStringLiteral("Protected Document");
    texts[ntProtectedDamaged] = QStringLiteral(
        "This protected document was changed or cut short after it was saved. Nothing of it was "
        "read, so no damaged or partly deciphered cells are shown. E6");
    texts[ntProtectedUnknown] = QStringLiteral(
        "This document is protected in a way this program cannot open (%1). Nothing of it was "
        "read. E6");
    texts[ntProtectionNoMemory] = QStringLiteral(
        "There is not enough memory to derive the key of the password. Close other programs and "
        "try again.");
    texts[ntBackupNoSpace] = QStringLiteral(
        "Not enough free space for the backup: it needs %1 and %2 are free. E8");
    texts[ntBackupFailed] = QStringLiteral(
        "The backup could not be made: \"%1\" (%2). Nothing was kept under its name. E8");
    texts[ntRestoreRefused] = QStringLiteral(
        "\"%1\" is the workspace, lies inside it or holds it, or holds the backups: it cannot "
        "be loaded as a backup.");
    texts[ntRestoreDataInside] = QStringLiteral(
        "The workspace \"%1\" holds the editor's data folder and its backups, which a restore "
        "would replace. Nothing was changed.");
    texts[ntRestoreFailed] = QStringLiteral(
        "The restore stopped at \"%1\" (%2). The workspace was left as it was. E8");
    texts[ntRestoreNoList] =
        QStringLiteral("The backup holds no project list, so the current one was kept.");
    texts[ntRestoreKeptChanges] = QStringLiteral(
        "The unsaved changes to \"%1\" were kept in the backup \"%2\".");
    texts[ntProjectListDamaged] = QStringLiteral(
        "The project list was not in its format and was kept as \"%1\"; a new list was "
        "started. E6");
    texts[ntProjectFieldRefused] = QStringLiteral(
        "Names and paths may not hold \"%1\" or line breaks.");
    return texts;
}

// Reads the shared Current() tables, so a notice replaced by a language file is used, and an enum
// value outside the list gives an empty text.
QString NOTICES(TNotice notice, const QStringList& args) {
    const QStringList& table = MessageTables::Current().Notices;
    QString text = notice >= 0 && notice < table.size() ? table.at(notice) : QString();
    // Turns each "#13" into \n before placeholders are replaced, so a "#13" inside an argument is
    // kept as typed.
    text.replace(QStringLiteral("#13"), QStringLiteral("\n"));
    // One pass, so that a "%2" inside an argument (a file name) stays as it is.
    QString out;
    out.reserve(text.size());
    // Only a single digit after % is a placeholder, so %1 to %9 are supported. A % followed by 0,
    // by a non-digit, by a number higher than args.size(), or at the very end is copied as it
    // stands. For example, with args {"5", "7"}, "%1 of the %2 lines" becomes "5 of the 7 lines",
    // while a %3 in the same text stays "%3". A "%10" would be read as %1 followed by "0".
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int n = i + 1 < text.size() ? text[i + 1].digitValue() : -1;
        if (text[i] == u'%' && n >= 1 && n <= args.size()) {
            out += args.at(n - 1);
            // Skips the digit just consumed, so it is not copied again after the argument.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace tabrino
