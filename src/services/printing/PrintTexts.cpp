/*
 * Maps each PrintText value to its position in the "Printing" language branch and its built-in
 * English text, and looks the text up through Lang::WindowText.
 */
#include "services/printing/PrintTexts.h"

#include "services/languages/WindowTexts.h"

namespace tabrino {

namespace {

// Positions in the "Printing" branch; the page printer's caption and title share position 0 and
// the text printer's share 10. The texts from position 25 on are these windows' own additions.
constexpr Lang::TextSlot Slots[PrintTextCount] = {
    {0, "Advanced Printing Options"},
    {1, "Choose what to print and how"},
    {2, "Preview"},
    {5, "Options"},
    {6, "Grayscale printing"},
    {7, "Include Top Information Box"},
    {8, "Include print and software information"},
    {9, "Select Printer && Print"},
    {10, "Text Printing"},
    {12, "From line"},
    {13, "To line"},
    {14, "Font"},
    {15, "Font size"},
    {16, "Color"},
    {17, "Print the lines of the database as plain text"},
    {18, "Pages"},
    {19, "Lines"},
    {20, "Appearance"},
    {21, "Range"},
    {22, "The first and last line to print"},
    {23, "How many lines go on one page"},
    {24, "Send to Printer"},
    {25, "Printer"},
    {26, "PDF file"},
    {27, "Refresh the list of printers"},
    {28, "Orientation"},
    {29, "Landscape"},
    {30, "Portrait"},
    {31, "Lines per page"},
    {32, "The preview could not be loaded"},
    {33, "Already printing"},
    {34, "There is already a print job running. Please wait for it to finish."},
    {35, "Save the pages as PDF"},
    {36, "PDF files (*.pdf)"},
    {37, "Printing page %1 of %2..."},
    {38, "Printing failed"},
    {39, "The pages could not be written to %1. %2"},
    {40, "The printer %1 could not print the pages."},
    {41, "Image Viewer"},
    {42, "Click the preview to see the page larger"},
    {43, "Previous page"},
    {44, "Next page"},
};

} // namespace

// Slots is indexed by the enum, so its entries must stay in the enum's order, and text must lie
// below PrintTextCount because nothing checks the index. Positions need not be consecutive: 3, 4
// and 11 have no entry.
QString PrintWindowText(PrintText text) {
    return Lang::WindowText(QStringLiteral("Printing"), Slots[text]);
}

} // namespace tabrino
