/*
 * Holds the message tables the engine shows. Three builders produce the English Dialogs,
 * ObjectData and Tips lists, and BuiltIn joins them with the notices from BuiltInNotices and
 * derives the dialog button captions. Current keeps one process-wide copy that the language loader
 * edits in place. DIALOGS, OBJECTDATA, TIPS and LangText all read that shared copy through a
 * bounds check, so a number outside a table yields an empty text instead of a fault.
 * ButtonCaptions is a copy, not a view: after ObjectData entries change, it keeps the old words
 * until RefreshButtonCaptions runs again.
 */
#include "engine/seams/MessageTables.h"

namespace tabrino {

namespace {

// The English interface texts, kept verbatim with their spelling, spacing and punctuation (mistakes
// included): callers glue some of them to other text, and language files replace them by number.
// Empty entries are reserved numbers. Non-ASCII characters are written as escapes so that the
// invisible U+2800 blank of the cell separator stays visible in review.

QStringList builtInDialogs() {
    // The number in each marker comment is only a label; an entry's number is its position in this
    // list. Inserting or removing an entry shifts every later number, which breaks the callers and
    // language files that address entries by number and trips the size check in BuiltIn. That is
    // why unused numbers hold an empty QString() instead of being dropped. Entry 18 ends with an
    // opening quote and entry 19 begins with a closing one, and entries 37, 41, 43 and 139 carry
    // %1 or %2 placeholders that the caller fills in.
    return {
        /*   0 */ QStringLiteral("Mouse on line:"),
        /*   1 */ QStringLiteral("Line Postion"),
        /*   2 */ QStringLiteral("Syncing Workspace"),
        /*   3 */ QStringLiteral("Done!"),
        /*   4 */ QStringLiteral("Do you want to save changes?"),
        /*   5 */ QStringLiteral("A error occured while saving to workspace."),
        /*   6 */ QStringLiteral("Working"),
        /*   7 */ QStringLiteral("Idle"),
        /*   8 */ QStringLiteral("Printing..."),
        /*   9 */ QStringLiteral("Switch Lines"),
        /*  10 */ QStringLiteral("Welcome!"),
        /*  11 */ QStringLiteral("Select a language"),
        /*  12 */ QStringLiteral("Enter a name"),
        /*  13 */ QStringLiteral("New favorite item"),
        /*  14 */ QStringLiteral("Error!"),
        /*  15 */ QStringLiteral("The number you entered is invalid"),
        /*  16 */ QStringLiteral("Automatic Save..."),
        /*  17 */ QStringLiteral("Auto-Save Initialized..."),
        /*  18 */ QStringLiteral("Error. There is not enugh space in the array. The last item \""),
        /*  19 */ QStringLiteral("\" is full. Make some space and try again."),
        /*  20 */ QStringLiteral("Are you sure you want to delete this line?"),
        /*  21 */ QStringLiteral("You are about to delete \""),
        /*  22 */ QStringLiteral("Delete the entire selection?"),
        /*  23 */ QStringLiteral("You are about to delete from "),
        /*  24 */ QStringLiteral("Change name"),
        /*  25 */ QStringLiteral("Save Changes?"),
        /*  26 */ QStringLiteral("Invalid Value"),
        /*  27 */ QStringLiteral("Undo && Redo have been disabled from settings!"),
        /*  28 */ QStringLiteral("Saving Item State"),
        /*  29 */ QStringLiteral("You cannot load a save while the states are being written!"),
        /*  30 */ QStringLiteral("Please hold on..."),
        /*  31 */
        QStringLiteral("Language settings have been updated.#13Please restart the application to "
                       "apply them.#13"),
        /*  32 */ QStringLiteral("Enter a number"),
        /*  33 */ QStringLiteral("Delete line"),
        /*  34 */ QStringLiteral("Could not export database."),
        /*  35 */ QStringLiteral("Exporting..."),
        /*  36 */ QStringLiteral("Exporting file..."),
        /*  37 */ QStringLiteral("%1 implementation has not been added yet."),
        /* 38 reserved */ QString(),
        /*  39 */ QStringLiteral("Jump to line"),
        /*  40 */ QStringLiteral("The input given was outside the range allowed."),
        /*  41 */ QStringLiteral("Enter the id of a line, from 0 to %1."),
        /*  42 */ QStringLiteral("Line counter"),
        /*  43 */ QStringLiteral("The numbers on line %1 were counter. #13The result is %2."),
        /*  44 */ QStringLiteral("Importing..."),
        /*  45 */ QStringLiteral("Are you sure?"),
        /*  46 */ QStringLiteral("Discard Changes?"),
        /*  47 */ QStringLiteral("Are you sure you wish to discard all changes?"),
        /*  48 */ QStringLiteral("Saving... "),
        /*  49 */
        QStringLiteral("Warning: Importing a database will delete all present data. Are you sure "
                       "you wish to proceed?"),
        /*  50 */ QStringLiteral("Could not import database. Verify that the database is valid."),
        /*  51 */ QStringLiteral("Loading Save..."),
        /*  52 */ QStringLiteral("Move to line"),
        /*  53 */ QStringLiteral("Enter a valid line"),
        /*  54 */ QStringLiteral("New message!"),
        /*  55 */ QStringLiteral("Sorting Array"),
        /*  56 */ QStringLiteral("Queue Msg."),
        /*  57 */ QStringLiteral("Queue Mesage"),
        /*  58 */ QStringLiteral("You can enter a number from 0 to %1."),
        /*  59 */ QStringLiteral("< Fallback Mesage Service >"),
        /*  60 */ QStringLiteral("Could not draw Image."),
        /*  61 */ QStringLiteral("Acess Violation when editing database."),
        /*  62 */ QStringLiteral("The directory \"%1\" does not exist and cannot be created."),
        /*  63 */ QStringLiteral("Restore default settings?"),
        /*  64 */ QStringLiteral("Severe Error preparing workspace"),
        /*  65 */ QStringLiteral("Error writing language data"),
        /*  66 */ QStringLiteral("File not found."),
        /*  67 */
        QStringLiteral("Could not read database. Corrupt/Unknown File. (E06) Also check if you "
                       "have the required permisions."),
        /*  68 */
        QStringLiteral("This file does not seem to be of valid format. Try loading it anyway?"),
        /*  69 */ QStringLiteral("Incorrect Password"),
        /*  70 */ QStringLiteral("The password you entered is incorrect"),
        /*  71 */ QStringLiteral("Enter Database Password"),
        /*  72 */ QStringLiteral("Please enter the database password"),
        /*  73 */
        QStringLiteral("Severe Error: Exception occured when preparing load! Loading STOPPED. E10"),
        /*  74 */
        QStringLiteral("To fix this please check for a corrupted file format or try to use the "
                       "program recovery tool if avalabile."),
        /*  75 */ QStringLiteral("Change array limits?"),
        /*  76 */
        QStringLiteral("This file has a diffrent array size. Would you like to load its settings?"),
        /*  77 */ QStringLiteral("Integer Overflow"),
        /*  78 */ QStringLiteral("Data Overflow"),
        /*  79 */ QStringLiteral("Version different"),
        /*  80 */ QStringLiteral("The document format is outdated. Try loading it anyways?"),
        /*  81 */ QStringLiteral("Error occured when parsing database TopBox. E6"),
        /*  82 */ QStringLiteral("Database header didnt match data! Loading Stopped."),
        /*  83 */ QStringLiteral("Error occured when parsing database."),
        /*  84 */ QStringLiteral("Last Known Variabiles: "),
        /*  85 */ QStringLiteral("Attempted to sort, but the parameter was incorrect."),
        /*  86 */ QStringLiteral("Number exceeds maximum real value!"),
        /*  87 */ QStringLiteral("Picture Load Error. E6. Picture must be valid graphic image!"),
        /*  88 */
        QStringLiteral("You may need to restart Tabrino to completly apply theme changes!"),
        /*  89 */ QStringLiteral("Fatal Exption. Application needs to be closed!"),
        /*  90 */ QStringLiteral("Could not save user settings!"),
        /*  91 */
        QStringLiteral(
            "The apps settings are corrupted #13or a older format. (E6) #13<!> Fixing Now...#13"),
        /*  92 */ QStringLiteral("Application was forcefully terminated"),
        /*  93 */ QStringLiteral("Application Terminated"),
        /*  94 */ QStringLiteral("Overwrite?"),
        /*  95 */ QStringLiteral("This file already exists. Overwrite it?"),
        /*  96 */ QStringLiteral("Read Error"),
        /*  97 */ QStringLiteral("Read acces to workspace is denied. E3 #13\"%1\"."),
        /*  98 */ QStringLiteral("Acess Denied"),
        /*  99 */ QStringLiteral("Could not write to workspace. Acess Denied"),
        /* 100 */ QStringLiteral("Stop askin this session"),
        /* 101 */ QStringLiteral("If you are reading this, then something went wrong."),
        /* 102 */ QStringLiteral("Error creating backup. E8"),
        /* 103 */ QStringLiteral("Error creating directory. E3 Path: %1"),
        /* 104 */ QStringLiteral("Folder does not exist. E4 Path: %1"),
        /* 105 */ QStringLiteral("Reload open docuemnt?"),
        /* 106 */ QStringLiteral("Do you wish to reload the opened document?"),
        /* 107 */ QStringLiteral("Severe Unknown Error E9"),
        /* 108 */ QStringLiteral("The coordinates cannot be blank!"),
        /* 109 */
        QStringLiteral(
            "This string contains illegal character frazes. E5 (Ex: \"\u2800|\u2800\", \"<|=\")"),
        /* 110 */ QStringLiteral("Exporting as a %1 document. Please be patient.."),
        /* 111 */ QStringLiteral("The file is invalid or corrupted"),
        /* 112 */ QStringLiteral("Select Excel Page:"),
        /* 113 */
        QStringLiteral("Please choose which page from the Excel document you would like to import"),
        /* 114 */ QStringLiteral("Cancel Application Setup?"),
        /* 115 */
        QStringLiteral("Welcome! Did you know, you can select a program theme in settings."),
        /* 116 reserved */ QString(),
        /* 117 */ QStringLiteral("To apply changes you will need to restart the application."),
        /* 118 */ QStringLiteral("Files are associated!"),
        /* 119 */ QStringLiteral("Files are not associated!"),
        /* 120 */ QStringLiteral("Escalation Required"),
        /* 121 */
        QStringLiteral(
            "To set global associations you will need to restart this app as administrator!"),
        /* 122 */ QStringLiteral("Move files?"),
        /* 123 */ QStringLiteral("Would you like to move any existing files to the new directory?"),
        /* 124 */ QStringLiteral("Directory Move Error"),
        /* 125 */
        QStringLiteral(
            "Unfortunately moving the files didnt work. Try this operation again manually"),
        /* 126 */ QStringLiteral("Tabrino Database File"),
        /* 127 */ QStringLiteral("Version on this device: %1"),
        /* 128 */ QStringLiteral("Press below to check if you are up to date"),
        /* 129 */ QStringLiteral("You are up to date. That's Great!"),
        /* 130 */ QStringLiteral("New version avalabile!"),
        /* 131 */ QStringLiteral("New database"),
        /* 132 */ QStringLiteral("Edit database"),
        /* 133 */ QStringLiteral("A error stopped the file deletion. E3#13Location:%1"),
        /* 134 */ QStringLiteral("Also file?"),
        /* 135 */ QStringLiteral("Delete file also?"),
        /* 136 */ QStringLiteral("DocStore.cfg is in a invalid format! E6 Deleting..."),
        /* 137 */ QStringLiteral("< Corrupt ID >"),
        /* 138 */ QStringLiteral("Unfortunately a issue has occured!"),
        /* 139 */
        QStringLiteral("The recursion meter has exceeded maximum limits, to prevent crashes the "
                       "drawing engine has been disabled. To resolve this issue enable \"Show true "
                       "values\", and try to fix the issue. E5. #13Corrupt Cell: X:%1 Y:%2"),
        /* 140 */ QStringLiteral("Help with sorting"),
        /* 141 */
        QStringLiteral("- The Option \"remove line spaces\" removes blank lines if any.#13#13- "
                       "\"Flip Database\" will flip the entire database top to bottom#13#13- "
                       "\"Sort values as numbers\" will compare the values between each other by "
                       "first converting them to a number."),
        /* 142 */ QStringLiteral("Version on server: %1"),
        /* 143 */ QStringLiteral("We could not connect to the server"),
        /* 144 */ QStringLiteral("Connecting to the update server"),
        /* 145 */ QStringLiteral("Checking for updates..."),
        /* 146 */ QStringLiteral("Enter coordinates"),
        /* 147 */
        QStringLiteral("Enter the coordinates with a period separating them, such as \"10, 15\""),
        /* 148 */ QStringLiteral("Apply theme?"),
        /* 149 */ QStringLiteral("Would you like to automaticly apply the UI theme as well?"),
        /* 150 */ QStringLiteral("The Values are Invalid"),
        /* 151 */ QStringLiteral("Array size cannot be empty!"),
        /* 152 */ QStringLiteral("The array size cannot be smaller than the page size!"),
        /* 153 */ QStringLiteral("The file %1 does not exist"),
        /* 154 */ QStringLiteral("The value is too big. ( > 10000000 )"),
        /* 155 */
        QStringLiteral("You are about to occupy a unsafe amount of memory. Proceeding may crash "
                       "the application. Are you sure you wish to proceed?"),
        /* 156 */ QStringLiteral("The file already exists"),
        /* 157 */ QStringLiteral("Unknown name"),
        /* 158 */ QStringLiteral("New blank document"),
        /* 159 */ QStringLiteral("A new blank default tabrino document"),
        /* 160 reserved */ QString(),
        /* 161 reserved */ QString(),
        /* 162 reserved */ QString(),
        /* 163 reserved */ QString(),
        /* 164 reserved */ QString(),
        /* 165 */
        QStringLiteral("The file cannot be written as it is marked as \"Read-Only\". To write this "
                       "file, disable that attribute."),
    };
}

// Short words and captions, numbered by position like the dialog texts. Entries 17 to 21 and 26 to
// 32 are also the sources of the dialog button captions through ButtonCaptionSources. Reordering
// them changes what the buttons say, not only what OBJECTDATA returns. Entry 3 is a single quote
// character, kept as its own entry for callers that need it.
QStringList builtInObjectData() {
    return {
        /*   0 */ QStringLiteral("Delete"),
        /*   1 */ QStringLiteral("Go To"),
        /*   2 */ QStringLiteral("Location"),
        /*   3 */ QStringLiteral("\""),
        /*   4 */ QStringLiteral("to"),
        /*   5 */ QStringLiteral("Undo completed"),
        /*   6 */ QStringLiteral("Redo completed"),
        /*   7 */ QStringLiteral("Information"),
        /*   8 */ QStringLiteral("Eroare"),
        /*   9 */ QStringLiteral("Sort"),
        /*  10 */ QStringLiteral("Message"),
        /*  11 */ QStringLiteral("IO Error"),
        /*  12 */ QStringLiteral("Not Found"),
        /*  13 */ QStringLiteral("Confirm action"),
        /*  14 */ QStringLiteral("ERROR"),
        /*  15 */ QStringLiteral("Version"),
        /*  16 */ QStringLiteral("Days"),
        /*  17 */ QStringLiteral("Ok"),
        /*  18 */ QStringLiteral("Yes"),
        /*  19 */ QStringLiteral("No"),
        /*  20 */ QStringLiteral("Cancel"),
        /*  21 */ QStringLiteral("Retry"),
        /*  22 */ QStringLiteral("Tabrino Database Manager"),
        /*  23 */ QStringLiteral("From"),
        /*  24 */ QStringLiteral("To"),
        /*  25 */ QStringLiteral("Attention!"),
        /*  26 */ QStringLiteral("Abort"),
        /*  27 */ QStringLiteral("Ignore"),
        /*  28 */ QStringLiteral("All"),
        /*  29 */ QStringLiteral("Yes to All"),
        /*  30 */ QStringLiteral("No to All"),
        /*  31 */ QStringLiteral("Help"),
        /*  32 */ QStringLiteral("Close"),
        /*  33 */ QStringLiteral("Save"),
        /*  34 */ QStringLiteral("Discard"),
        /*  35 */ QStringLiteral("Default Project"),
        /*  36 */ QStringLiteral("Imported Item"),
        /*  37 */ QStringLiteral("New Linked Item"),
        /*  38 */ QStringLiteral("Finish"),
        /*  39 */ QStringLiteral("Warning"),
    };
}

// The tips, numbered by position; TIPS(index) returns them, and a language file replaces them by
// the same numbers.
QStringList builtInTips() {
    return {
        /*   0 */ QStringLiteral(
            "You can hold CTRL to toggle between selection mode and drag mode!"),
        /*   1 */
        QStringLiteral("There are many settings to play around with in the Layout Manager and the "
                       "Settings Page, try some of them."),
        /*   2 */
        QStringLiteral("You can automaticly make backups and delete backups older than any "
                       "selected number of days."),
        /*   3 */
        QStringLiteral(
            "You can navigate the edit dialog or the editing box by using ALT + the ARROW KEYS!"),
        /*   4 */
        QStringLiteral(
            "You can enable auto-saving from settings to keep your changes safe and sound."),
        /*   5 */ QStringLiteral("You can enable saving the value when navigating from Settings!"),
        /*   6 */
        QStringLiteral("You can diagnose a error from the Help Menu. Or you can open the help "
                       "files manually with WordPad!"),
        /*   7 */
        QStringLiteral("If you ever have a idea for the program or you see a issue you can always "
                       "contact the developer from the Help Menu or by pressing F7!"),
        /*   8 */ QStringLiteral("\"The cake is a lie!\""),
        /*   9 */
        QStringLiteral("The tools menu from the ribbon interface offers many usefull features!"),
        /*  10 */ QStringLiteral("You can change the notification sound from settings!"),
    };
}

// The dialog buttons carry the same words as the OBJECTDATA entries a language file sets them
// from, so an English run and a run that applied a language file name the buttons alike.
constexpr int ButtonCaptionSources[MessageTables::ButtonCaptionCount] = {18, 19, 17, 20, 26, 21,
                                                                         27, 28, 30, 29, 31, 32};

// Shared lookup behind DIALOGS, OBJECTDATA and TIPS. It returns a copy of the entry, so a later
// language change or reset of Current() does not alter text a caller already holds.
QString entryOrEmpty(const QStringList& table, int index) {
    // Both a negative index and one past the end give an empty text, the same result as a reserved
    // entry. A caller therefore cannot tell a missing number from a reserved one. The check keeps
    // table.at() from being reached with an index it does not accept.
    if (index < 0 || index >= table.size()) return QString();
    return table.at(index);
}

} // namespace

// Builds a fresh set of tables each time it is called. Current() and ResetToBuiltIn both rely on
// this, so the English texts are rebuilt rather than shared.
MessageTables MessageTables::BuiltIn() {
    MessageTables tables;
    tables.Dialogs = builtInDialogs();
    tables.ObjectData = builtInObjectData();
    tables.Tips = builtInTips();
    tables.Notices = BuiltInNotices();
    // Must come after ObjectData is filled. ButtonCaptionSources reads ObjectData entries, so
    // running it earlier would leave every caption empty.
    tables.RefreshButtonCaptions();
    // Q_ASSERT checks only in debug builds. The checks tie the list literals to the counts in the
    // header, and Notices needs no check because BuiltInNotices sizes its list from NoticeCount.
    Q_ASSERT(tables.Dialogs.size() == DialogsCount);
    Q_ASSERT(tables.ObjectData.size() == ObjectDataCount);
    Q_ASSERT(tables.Tips.size() == TipsCount);
    return tables;
}

// Rebuilds the twelve captions in the button-set order given in the header, each copied from the
// ObjectData entry that ButtonCaptionSources names at the same position. For example, caption 0
// (Yes) is ObjectData[18] "Yes", caption 2 (OK) is ObjectData[17] "Ok", and caption 11 (Close) is
// ObjectData[32]. Clearing first keeps the list at exactly ButtonCaptionCount entries however
// often it runs.
void MessageTables::RefreshButtonCaptions() {
    ButtonCaptions.clear();
    ButtonCaptions.reserve(ButtonCaptionCount);
    // QList::value returns an empty QString for an index outside the list, so a shorter ObjectData
    // loaded from a language file gives blank captions instead of failing.
    for (int source : ButtonCaptionSources)
        ButtonCaptions.append(ObjectData.value(source));
}

// A function-local static: it is built on the first call, and C++ makes that first initialisation
// thread-safe. Every later call returns the same object. The return is a reference, so assignments
// through it, such as the language loader's, change the tables every reader sees.
MessageTables& MessageTables::Current() {
    static MessageTables current = BuiltIn();
    return current;
}

// Replaces the whole object, dropping every loaded language text including the notices, and
// recomputes the captions through BuiltIn. References into the old lists, as opposed to QString
// values already returned, do not survive this.
void MessageTables::ResetToBuiltIn() {
    Current() = BuiltIn();
}

// Reads the live tables on every call, so the result follows the most recent language change
// without any caching.
QString DIALOGS(int index) {
    return entryOrEmpty(MessageTables::Current().Dialogs, index);
}

QString OBJECTDATA(int index) {
    return entryOrEmpty(MessageTables::Current().ObjectData, index);
}

QString TIPS(int index) {
    return entryOrEmpty(MessageTables::Current().Tips, index);
}

// Same lookup as DIALOGS, then each four-character "#13" becomes a carriage return. For example,
// entry 31 becomes "Language settings have been updated." and "Please restart the application to
// apply them." separated by \r, with a trailing \r. An out-of-range index still yields an empty
// text.
QString LangText(int index) {
    QString text = DIALOGS(index);
    // Uses \r, whereas NOTICES turns the same marker into \n. Text moved between the two tables
    // changes its line-break character.
    text.replace(QStringLiteral("#13"), QStringLiteral("\r"));
    return text;
}

} // namespace tabrino
