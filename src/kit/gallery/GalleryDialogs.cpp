// The dialogs the gallery opens, with the looks the two programs give them.
#include "GalleryWindow.h"

#include "kit/color/CColorDialog.h"
#include "kit/dialogs/DialogRoutines.h"
#include "kit/dialogs/InputComboBox.h"

namespace tabrino::gallery {

namespace {

// The editor's look: Fluent buttons following the application-wide style, no footer.
int EditorDialog(const QString& title, const QString& text, CMessageType kind,
                 TMsgDlgButtons buttons) {
    // Forwards to ShowMessageDialog with the trailing arguments that every editor-style call in
    // the gallery shares; only the title, text, kind and buttons vary.
    return ShowMessageDialog(title, text, kind, buttons, cbprFluent, 0xFF000005, false, 255, true);
}

} // namespace

// Each name here has a branch in OpenDialog with exactly the same spelling, and callers get the
// names in this order.
QStringList GalleryWindow::DialogNames() {
    return {QStringLiteral("information"), QStringLiteral("error"),
            QStringLiteral("critical"),    QStringLiteral("question"),
            QStringLiteral("success"),     QStringLiteral("warning"),
            QStringLiteral("star"),        QStringLiteral("buttons"),
            QStringLiteral("footer"),      QStringLiteral("long"),
            QStringLiteral("input"),       QStringLiteral("password"),
            QStringLiteral("number"),      QStringLiteral("combo"),
            QStringLiteral("colour"),      QStringLiteral("colour-advanced"),
            QStringLiteral("message-box")};
}

// Opens the dialog that matches name and returns true; an unknown name opens nothing and returns
// false. The answers the dialogs give back are not used.
bool GalleryWindow::OpenDialog(const QString& name) {
    // Every branch uses this title except the uninstaller-style message and the simple message
    // box.
    const QString title = QStringLiteral("Tabrino");
    if (name == QLatin1String("information")) {
        EditorDialog(title, QStringLiteral("The document was saved."), ctInformation,
                     Buttons(mbOK));
    } else if (name == QLatin1String("error")) {
        EditorDialog(title, QStringLiteral("The file could not be written. E3"), ctError,
                     Buttons(mbOK));
    } else if (name == QLatin1String("critical")) {
        EditorDialog(title, QStringLiteral("The backup folder cannot be reached. E8"), ctCritical,
                     Buttons(mbAbort, mbRetry, mbIgnore));
    } else if (name == QLatin1String("question")) {
        EditorDialog(title, QStringLiteral("Save the changes to the document before closing?"),
                     ctQuestion, Buttons(mbYes, mbNo, mbCancel));
    } else if (name == QLatin1String("success")) {
        EditorDialog(title, QStringLiteral("Export finished."), ctSucess, Buttons(mbOK));
    } else if (name == QLatin1String("warning")) {
        EditorDialog(title, QStringLiteral("Replace the existing template?"), ctWarning,
                     Buttons(mbYes, mbNo, mbNoToAll));
    } else if (name == QLatin1String("star")) {
        EditorDialog(title, QStringLiteral("Welcome to the new version!"), ctStar,
                     Buttons(mbOK, mbHelp));
    } else if (name == QLatin1String("buttons")) {
        // Passes a raw button mask here instead of a Buttons(...) list.
        EditorDialog(title, QStringLiteral("Every button."), ctInformation, 0x0FFF);
    } else if (name == QLatin1String("footer")) {
        // The uninstaller's look: its own button colours and the footer band.
        ShowMessageDialog(QStringLiteral("Velsweep"),
                          QStringLiteral("Remove the application and all of its components?"),
                          ctQuestion, Buttons(mbYes, mbNo), cbprCustom, 0xFF000005, true, -1,
                          false);
    } else if (name == QLatin1String("long")) {
        // A multi-sentence message holding a full path, the longest text the gallery shows.
        EditorDialog(title,
                     QStringLiteral("The document \"/home/user/Documents/Tabrino/Inventory of "
                                    "the storage rooms 2024.tabrino\" was changed by another "
                                    "program after it was opened here. Saving now replaces "
                                    "those changes with the ones made in this window."),
                     ctWarning, Buttons(mbOK, mbCancel));
    } else if (name == QLatin1String("input")) {
        // The input boxes share EditorDialog's trailing look arguments. They differ only in the
        // prompt, the default text, the fifth argument and the character argument.
        ShowInputBox(title, QStringLiteral("Name of the new column:"), QStringLiteral("Column 9"),
                     true, false, QChar(), cbprFluent, 0xFF000005, false, 255, true);
    } else if (name == QLatin1String("password")) {
        // Passes an empty default text, and a non-null character where the plain input passes
        // QChar().
        ShowInputBox(title, QStringLiteral("This document is protected. Enter its password:"),
                     QString(), true, false, QChar(0x25CF), cbprFluent, 0xFF000005, false, 255,
                     true);
    } else if (name == QLatin1String("number")) {
        // Differs from the plain input only in its prompt, its default text and a true fifth
        // argument.
        ShowInputBox(title, QStringLiteral("Number of lines (1 to 1000000):"),
                     QStringLiteral("1728"), true, true, QChar(), cbprFluent, 0xFF000005, false,
                     255, true);
    } else if (name == QLatin1String("combo")) {
        // Called with only a title, a prompt and the items, in the order they are listed.
        ShowInputCombo(title, QStringLiteral("Choose the interface language:"),
                       {QStringLiteral("English"), QStringLiteral("Deutsch"),
                        QStringLiteral("Français"), QStringLiteral("Română")});
    } else if (name == QLatin1String("colour") || name == QLatin1String("colour-advanced")) {
        // A local dialog object: Title and Advanced are set before Execute, which receives the
        // starting colour. Both colour names share this branch and differ only in Advanced.
        CColorDialog dialog;
        dialog.Title = QStringLiteral("Cell colour");
        dialog.Advanced = name == QLatin1String("colour-advanced");
        dialog.Execute(0x3A8FD9);
    } else if (name == QLatin1String("message-box")) {
        // Takes only the text, with no title or buttons.
        ShowSimpleMessage(QStringLiteral("The uninstallation has finished."));
    } else {
        return false;
    }
    return true;
}

} // namespace tabrino::gallery
