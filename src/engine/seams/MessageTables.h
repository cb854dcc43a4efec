#pragma once

#include <QString>
#include <QStringList>

namespace tabrino {

// The user-visible message texts, addressed by entry number from 0. They start as the built-in
// English texts; the language loader replaces entries in place later.
//
// Texts are kept exactly as the callers need them: a "#13" inside a DIALOGS text stays as those
// four characters here and becomes a line break only through LangText; "%1" and "%2" are filled
// in by the caller; several texts end in a blank or a quote because the caller appends more.
struct MessageTables {
    static constexpr int DialogsCount = 166;
    static constexpr int ObjectDataCount = 40;
    static constexpr int TipsCount = 11;
    static constexpr int ButtonCaptionCount = 12;

    QStringList Dialogs;    // DialogsCount entries
    QStringList ObjectData; // ObjectDataCount entries
    QStringList Tips;       // TipsCount entries
    // In the bit order of the dialog button set: Yes, No, OK, Cancel, Abort, Retry, Ignore, All,
    // No to All, Yes to All, Help, Close.
    QStringList ButtonCaptions;
    // The editor's own texts beyond the three tables, indexed by TNotice: what it says where it
    // keeps the user's files from being lost.
    QStringList Notices;

    static MessageTables BuiltIn();  // the English texts
    static MessageTables& Current(); // process-wide tables in use; starts as BuiltIn()
    static void ResetToBuiltIn();    // Current() = BuiltIn(), for tests and a language reset
    // ButtonCaptions again from the OBJECTDATA entries they come from (after a language changed
    // those entries).
    void RefreshButtonCaptions();
};

enum TNotice {
    ntIncompleteCaption,   // caption of the question before replacing a partly read file
    ntIncompleteQuestion,  // %1 the file, %2 what was not read
    ntIncompleteAutoSave,  // %1 the file, %2 what was not read
    ntLostAfterBadCell,    // %1 the line whose cell could not be parsed
    ntLostRanOut,          // %1 lines read, %2 lines declared
    ntLostReadFailed,      // %1 lines read
    ntLostPassword,        //
    ntLostSize,            // %1 and %2 the file's columns and lines, %3 and %4 those read
    ntLostUnreadable,      //
    ntProtectedCaption,    // caption of the messages about a protected document
    ntProtectedDamaged,    // a protected document changed or cut short since it was saved
    ntProtectedUnknown,    // a protection this program cannot open (%1 the reason)
    ntProtectionNoMemory,  // the key of the password could not be derived
    ntBackupNoSpace,       // %1 the room needed, %2 the room free
    ntBackupFailed,        // %1 the entry, %2 the system's reason
    ntRestoreRefused,      // %1 the folder
    ntRestoreDataInside,   // %1 the workspace
    ntRestoreFailed,       // %1 the entry, %2 the system's reason
    ntRestoreNoList,       //
    ntRestoreKeptChanges,  // %1 the document, %2 the backup holding it
    ntProjectListDamaged,  // %1 where the damaged list was kept
    ntProjectFieldRefused, // %1 the separator
    NoticeCount
};

// The built-in English notices, in TNotice order.
QStringList BuiltInNotices();
// Current().Notices[notice] with "#13" as a line break and "%1", "%2", ... replaced by `args`.
QString NOTICES(TNotice notice, const QStringList& args = {});

// Current().Dialogs[index]; an empty text for an index out of range.
QString DIALOGS(int index);
// Current().ObjectData[index]; an empty text for an index out of range.
QString OBJECTDATA(int index);
// Current().Tips[index]; an empty text for an index out of range.
QString TIPS(int index);
// The DIALOGS entry with every "#13" replaced by one carriage return (\r).
QString LangText(int index);

} // namespace tabrino
