#pragma once
// The text printer "Text Printing": the plain texts of a range of grid lines in a chosen font,
// size and colour, previewed live at a fifth of the size and printed through the system's print
// dialog on as many pages as they need. The work is TextPrint's.
#include "services/printing/TextPrint.h"

#include <QDialog>

class QComboBox;
class QEvent;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QTextEdit;

namespace tabrino {

class CButton;
class CColorBox;

class TTxtPrint : public QDialog {
public:
    explicit TTxtPrint(QWidget* parent = nullptr);

    // The controls and what they hold, for tests.
    QLineEdit* FromEdit() const { return FromEd; }
    QLineEdit* ToEdit() const { return ToEd; }
    QComboBox* SizeBox() const { return SizeList; }
    QFontComboBox* FontBox() const { return FontList; }
    CColorBox* ColorBox() const { return Colors; }
    QTextEdit* Preview() const { return PreviewBox; }
    CButton* PrintButton() const { return PrintFinishe; }
    // The text and look of the preview as it stands.
    const QString& Body() const { return ShownBody; }
    TTextPrintLook Look() const;

    // Prints the preview's text on a printer already chosen (the print dialog's), then closes
    // the window. A PDF file ("Print to File") is written under a temporary name and renamed
    // when whole. False when nothing was printed (the window stays open; Failure() says why).
    bool PrintTo(QPrinter& printer);
    const QString& Failure() const { return LastFailure; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    // Reads the fields, writes back the resets, and fills the preview.
    void RefreshPreview();
    void SelectPrinterAndPrint();

    QLabel* Title = nullptr;
    QLabel* Subtitle = nullptr;
    QLabel* Desc_1 = nullptr;
    QLabel* Desc_2 = nullptr;
    QLabel* Desc_3 = nullptr;
    QLabel* Desc_4 = nullptr;
    QLabel* Desc_5 = nullptr;
    QLabel* lvprevtxt = nullptr;
    QLineEdit* FromEd = nullptr;
    QLineEdit* ToEd = nullptr;
    QFontComboBox* FontList = nullptr;
    QComboBox* SizeList = nullptr;
    CColorBox* Colors = nullptr;
    QTextEdit* PreviewBox = nullptr;
    CButton* PrintFinishe = nullptr;
    QString ShownBody;
    QString LastFailure;
    bool Refreshing = false;
};

// Opens the text printer over `parent` (the main window) for the lines shown there and runs it
// until it closes.
void ShowTextPrinting(QWidget* parent);

} // namespace tabrino
