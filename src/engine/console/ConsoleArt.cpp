// The console's two pictures: the logo of "ver" and the larger picture of "output_ansii".
#include "engine/console/ConsoleCommands.h"

namespace tabrino::console {

// Gives the 15-line picture of "ver", each line padded with blanks at both ends and the first and
// last lines blank.
const QStringList& VersionLogo() {
    // A function-local static is built once, on the first call, and C++ makes that initialisation
    // thread-safe; every later call returns a const reference to the same list, so nothing is
    // rebuilt here.
    static const QStringList lines = {
        QStringLiteral("                                        "),
        QStringLiteral("   ##################################   "),
        QStringLiteral("   #((((((((((((((((((((((((((((((((#   "),
        QStringLiteral("   #          #          #          #   "),
        QStringLiteral("   #          #          #          #   "),
        QStringLiteral("   ##################################   "),
        QStringLiteral("   #          #          #          #   "),
        QStringLiteral("   #          #          #          #   "),
        QStringLiteral("   ##################################   "),
        QStringLiteral("   #          #          #          #   "),
        QStringLiteral("   #          #          #          #   "),
        QStringLiteral("   ##################################   "),
        QStringLiteral("   #          #          #          #   "),
        QStringLiteral("   ##################################   "),
        QStringLiteral("                                        "),
    };
    // No line holds "#13", "#LSP" or "#CLR", the codes ShowConsoleResult acts on, so the '#'
    // characters of the picture cannot be read as markup.
    return lines;
}

// Gives the 24-line picture of "output_ansii", built once and shared like VersionLogo; none of its
// '#' runs forms "#13" or "#LSP" either.
const QStringList& AnsiiArt() {
    // In these literals "\\" is one backslash: the closing border begins with two, and each "/\\"
    // prints a slash then a backslash. The last entry is three adjacent literals that the compiler
    // joins into one, so the list still holds a single line for it.
    static const QStringList lines = {
        QStringLiteral("////////////////////////////////////////////////////////////"),
        QStringLiteral("//                                                        //"),
        QStringLiteral("//  #####   ###   ####   ####   #####  #   #   ###        //"),
        QStringLiteral("//  (((((   (((   ((((   ((((   (((((  (   (   (((        //"),
        QStringLiteral("//    #    #   #  #   #  #   #    #    ##  #  #   #       //"),
        QStringLiteral("//    (    (   (  (   (  (   (    (    ((  (  (   (       //"),
        QStringLiteral("//    #    #####  ####   ####     #    # # #  #   #       //"),
        QStringLiteral("//    (    (((((  ((((   ((((     (    ( ( (  (   (       //"),
        QStringLiteral("//    #    #   #  #   #  #  #     #    #  ##  #   #       //"),
        QStringLiteral("//    (    (   (  (   (  (  (     (    (  ((  (   (       //"),
        QStringLiteral("//    #    #   #  ####   #   #  #####  #   #   ###        //"),
        QStringLiteral("//    (    (   (  ((((   (   (  (((((  (   (   (((        //"),
        QStringLiteral("//                                                        //"),
        QStringLiteral("//   T A B R I N O    D A T A B A S E    M A N A G E R    //"),
        QStringLiteral("//   (#)(#)(#)(#)(#)(#)(#)(#)(#)(#)(#)(#)(#)(#)(#)(#)(#)  //"),
        QStringLiteral("//                                                        //"),
        QStringLiteral("//       +--------+--------+--------+--------+--------+   //"),
        QStringLiteral("//       |  ####  |  ####  |  ####  |  ####  |  ####  |   //"),
        QStringLiteral("//       +--------+--------+--------+--------+--------+   //"),
        QStringLiteral("//       |  ####  |  ####  |  ####  |  ####  |  ####  |   //"),
        QStringLiteral("//       +--------+--------+--------+--------+--------+   //"),
        QStringLiteral("//                                                        //"),
        QStringLiteral("\\\\========================================================//"),
        QStringLiteral("  "
                       "/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/\\/"
                       "\\/\\/\\/\\  "),
    };
    return lines;
}

} // namespace tabrino::console
