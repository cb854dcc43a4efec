/*
 * Fixed English texts for the uninstaller window, kept as QString constants in groups: first the
 * caption, the buttons and the name token, then the welcome, running, finished and failed pages in
 * turn. Because they are inline variables, every file that includes this header shares one object
 * for each text.
 */
#pragma once
// The texts of the uninstaller's window. "%PROGRAMNAME%" is replaced by the application's name.
#include <QString>

namespace tabrino::texts {

inline const QString Caption = QStringLiteral("Uninstaller");
inline const QString UninstallButton = QStringLiteral("Uninstall");
inline const QString CloseButton = QStringLiteral("Close");
// Page1Title is made of this token and nothing else, so whatever replaces the token becomes the
// whole title.
inline const QString ProgramNameToken = QStringLiteral("%PROGRAMNAME%");

inline const QString Page1Heading = QStringLiteral("Uninstall");
inline const QString Page1Title = QStringLiteral("%PROGRAMNAME%");
inline const QString Page1Text =
    QStringLiteral("This application will help you uninstall this program from your computer and "
                   "automatically remove any leftover files. To continue press Uninstall.");
inline const QString RemoveProgramData = QStringLiteral("Remove Program Data");

inline const QString Page2Heading = QStringLiteral("Uninstalling....");
// The three step labels of the running page all begin with the same "| " prefix.
inline const QString StepPreparing = QStringLiteral("| Preparing");
inline const QString StepDeleting = QStringLiteral("| Deleting Files");
inline const QString StepRecord = QStringLiteral("| Removing Record");

inline const QString Page3Heading = QStringLiteral("The program has been uninstalled!");
inline const QString Page3Text =
    QStringLiteral("The program has been removed from you computer successfully!");

// The failed page's heading and text stand alone and contain no name token.
inline const QString Page4Heading = QStringLiteral("We could not uninstall the program");
inline const QString Page4Text = QStringLiteral(
    "Try checking if any of the files are open and close them if they are. You can try again "
    "to uninstall the program. If it still doesn't work, restart your computer and try again.");

} // namespace tabrino::texts
