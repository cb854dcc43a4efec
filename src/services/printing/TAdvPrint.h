#pragma once
// The page printer "Advanced Printing Options": printer (or PDF file), orientation, grayscale,
// lines per page, line range, top box and information line, with a preview of one page and the
// switcher between pages; "Send to Printer" streams the pages with a progress window and Cancel.
// The state is TAdvPrintState's, the drawing the page engine's, the sending PrintJob's.
#include "render/print/PageStream.h"
#include "services/printing/AdvPrintState.h"

#include <QDialog>
#include <QImage>

#include <functional>

class QComboBox;
class QEvent;
class QLabel;
class QLineEdit;
class QToolButton;

namespace tabrino {

class CButton;
class CCheckBox;
class TPagePreview;

class TAdvPrint : public QDialog {
public:
    explicit TAdvPrint(QWidget* parent = nullptr);

    // Rebuilds the pages from the fields and shows the page (SyncData); a running print job
    // refuses with the "Already printing" message.
    void SyncData();
    // Shows the current page and "n/m" above it (DrawPreview).
    void DrawPreview();
    // Refills the printer list: the system's printers with the default one selected, then the
    // PDF file entry (selected when there is no printer).
    void RefreshPrinters();
    // Sends the pages to the chosen printer, or asks for a PDF file name and writes it; closes the
    // window when every page went out. Cancel in the progress window stops the run and keeps
    // the window open.
    TPrintOutcome SendToPrinter();

    TAdvPrintFields Fields() const;
    TAdvPrintState& State() { return Print; }
    // The chosen list entry is the PDF file.
    bool PdfChosen() const;
    // Asks for the PDF file's name (a save dialog unless a test replaces it); empty cancels.
    std::function<QString()> AskPdfPath;

    // The controls, for tests.
    QComboBox* PrinterList() const { return Printers; }
    QLineEdit* RangeEdit() const { return Line_Range; }
    QLineEdit* LinesEdit() const { return Lines_Page; }
    CCheckBox* GrayscaleBox() const { return Option1; }
    CCheckBox* TopBoxBox() const { return Option2; }
    CCheckBox* FooterBox() const { return Option3; }
    CButton* LandscapeButton() const { return Landscape; }
    CButton* PortraitButton() const { return Portrait; }
    QLabel* PageLabel() const { return PageNr; }
    TPagePreview* Preview() const { return PreviewBox; }
    CButton* SendButton() const { return PrintFinishe; }
    QToolButton* NextPageButton() const { return NextBt; }
    QToolButton* PreviousPageButton() const { return PrevBt; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void SetOrientation(TPrintOrientation orientation);
    void ShowOrientation();
    void OpenImageViewer();
    // Draws the current page of the pages built, at the chosen printer's page format, for a
    // given room (the preview box or the image viewer).
    std::function<QImage(QSize)> CurrentPageSource() const;
    QString PdfPathFromDialog();

    TAdvPrintState Print;
    QLabel* Title = nullptr;
    QLabel* Subtitle = nullptr;
    QLabel* PrinterLb = nullptr;
    QComboBox* Printers = nullptr;
    QToolButton* RefreshBt = nullptr;
    QLabel* SubCat_4 = nullptr;
    QLabel* OrientLb = nullptr;
    CButton* Landscape = nullptr;
    CButton* Portrait = nullptr;
    QLabel* textopt = nullptr;
    CCheckBox* Option1 = nullptr;
    CCheckBox* Option2 = nullptr;
    CCheckBox* Option3 = nullptr;
    QLabel* SubCat_2 = nullptr;
    QLabel* LinesPageLb = nullptr;
    QLineEdit* Lines_Page = nullptr;
    QLabel* SubCat_3 = nullptr;
    QLineEdit* Line_Range = nullptr;
    CButton* PrintFinishe = nullptr;
    QLabel* SubCat_1 = nullptr;
    QToolButton* PrevBt = nullptr;
    QLabel* PageNr = nullptr;
    QToolButton* NextBt = nullptr;
    TPagePreview* PreviewBox = nullptr;
};

// Opens the page printer over `parent` (the main window) for the lines shown there and runs it
// until it closes.
void ShowAdvancedPrinting(QWidget* parent);
// Prints the lines shown in `parent` at once, prepared as the page printer would be, without
// showing it. `askPdfPath` replaces the save dialog of the PDF file entry (tests).
TPrintOutcome PrintCurrentView(QWidget* parent, std::function<QString()> askPdfPath = {});

} // namespace tabrino
