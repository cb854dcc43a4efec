#pragma once
// The texts of the printing windows (the page printer, the image viewer and the text printer),
// from the "Printing" branch of the language in use (English built in).
#include <QString>

namespace tabrino {

enum PrintText {
    ptCaption,          // the page printer's caption and title
    ptSubtitle,         // Subtitle
    ptPreviewHeading,   // the text printer's preview heading (lvprevtxt)
    ptOptions,          // textopt
    ptGrayscale,        // Option1
    ptTopBox,           // Option2
    ptFooter,           // Option3
    ptTextPrintButton,  // the text printer's "Select Printer & Print"
    ptTextCaption,      // the text printer's caption and title
    ptFrom,             // Desc_1
    ptTo,               // Desc_2
    ptFont,             // Desc_3
    ptFontSize,         // Desc_4
    ptColor,            // Desc_5
    ptTextSubtitle,     // the text printer's subtitle
    ptPages,            // SubCat_1
    ptLines,            // SubCat_2
    ptAppearance,       // SubCat_4
    ptRange,            // SubCat_3
    ptRangeHint,        // hint of the line range
    ptLinesPageHint,    // hint of "Lines per page"
    ptSend,             // "Send to Printer"
    ptPrinter,          // the printer list's heading
    ptPdfEntry,         // the list entry that writes a PDF file
    ptRefreshHint,      // hint of the refresh button
    ptOrientation,      // the orientation heading
    ptLandscape,
    ptPortrait,
    ptLinesPerPage,     // the label of the lines-per-page field
    ptNoPreview,        // the image shown when a page cannot be shown
    ptBusyCaption,      // a print job is already running
    ptBusyText,
    ptPdfDialogTitle,   // the save dialog of the PDF entry
    ptPdfFilter,
    ptProgress,         // "Printing page %1 of %2..."
    ptFailedCaption,
    ptFailedWrite,      // the PDF file %1 could not be written: %2
    ptFailedPrinter,    // the printer %1 failed
    ptViewerCaption,    // the image viewer's caption
    ptPreviewHint,      // hint of the preview
    ptPreviousPage,     // hints of the page switcher's buttons
    ptNextPage,
    PrintTextCount
};

QString PrintWindowText(PrintText text);

} // namespace tabrino
