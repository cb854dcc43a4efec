/*
 * Runs a modal dialog that takes a line range, a font, a size and a colour, and rebuilds a
 * reduced-size preview of those grid lines' text after every change. RefreshPreview is the one
 * path from the fields to ShownBody and the preview, and the Refreshing flag stops resets written
 * back into the fields from re-entering it. The print button opens the system print dialog.
 * PrintTo prints ShownBody in the look read from the fields at that moment, sending a PDF file
 * target through QSaveFile and other printers straight to the device. A failure is kept in
 * LastFailure, and the dialog then stays open.
 */
#include "services/printing/TTxtPrint.h"

#include "engine/grid/Mgr.h"
#include "kit/color/CColorBox.h"
#include "kit/controls/CButton.h"
#include "kit/dialogs/FormPlacement.h"
#include "kit/drawing/TitleFont.h"
#include "services/printing/PrintTexts.h"
#include "services/startup/DecorateForm.h"

#include <QComboBox>
#include <QEvent>
#include <QFontComboBox>
#include <QFontInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

#include <unistd.h>

namespace tabrino {

namespace {

// The colours offered: black first (the default), then the usual text colours.
const QList<TColor>& TextColors() {
    // Built once on first use; entry 0 is the colour that starts out selected.
    static const QList<TColor> colors = {
        RgbColor(0, 0, 0),       RgbColor(64, 64, 64),   RgbColor(128, 128, 128),
        RgbColor(128, 0, 0),     RgbColor(192, 0, 0),    RgbColor(196, 90, 17),
        RgbColor(128, 128, 0),   RgbColor(0, 112, 0),    RgbColor(0, 128, 128),
        RgbColor(0, 0, 128),     RgbColor(0, 84, 204),   RgbColor(112, 48, 160)};
    return colors;
}

} // namespace

TTxtPrint::TTxtPrint(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TTxtPrint"));
    setModal(true);

    Title = new QLabel(this);
    SetTitleFont(Title, 1.6, false);
    Subtitle = new QLabel(this);
    Subtitle->setWordWrap(true);

    Desc_1 = new QLabel(this);
    Desc_2 = new QLabel(this);
    Desc_3 = new QLabel(this);
    Desc_4 = new QLabel(this);
    Desc_5 = new QLabel(this);
    lvprevtxt = new QLabel(this);
    FromEd = new QLineEdit(this);
    ToEd = new QLineEdit(this);
    FontList = new QFontComboBox(this);
    SizeList = new QComboBox(this);
    SizeList->setEditable(true);
    // The list stays editable so any typed size can be read through currentText, but NoInsert
    // keeps typed sizes from being added as new items.
    SizeList->setInsertPolicy(QComboBox::NoInsert);
    for (int size : TextPrintSizes()) SizeList->addItem(QString::number(size));
    Colors = new CColorBox(this);
    Colors->SetColors(TextColors());
    Colors->SetItemIndex(0);
    PreviewBox = new QTextEdit(this);
    PreviewBox->setReadOnly(true);
    PreviewBox->setLineWrapMode(QTextEdit::WidgetWidth);
    // The preview is a sheet of paper in every interface style.
    QPalette paper = PreviewBox->palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    PreviewBox->setPalette(paper);
    PreviewBox->setMinimumSize(220, 220);
    PrintFinishe = new CButton(this);
    // Being the default button, it takes Return pressed anywhere in the dialog.
    PrintFinishe->SetDefault(true);
    PrintFinishe->setMinimumHeight(32);

    auto* fields = new QGridLayout;
    fields->addWidget(Desc_1, 0, 0);
    fields->addWidget(FromEd, 0, 1);
    fields->addWidget(Desc_2, 1, 0);
    fields->addWidget(ToEd, 1, 1);
    fields->addWidget(Desc_3, 2, 0);
    fields->addWidget(FontList, 2, 1);
    fields->addWidget(Desc_4, 3, 0);
    fields->addWidget(SizeList, 3, 1);
    fields->addWidget(Desc_5, 4, 0, Qt::AlignTop);
    fields->addWidget(Colors, 4, 1);
    // The stretching empty row pushes the print button down to the bottom of the fields column.
    fields->setRowStretch(5, 1);
    fields->addWidget(PrintFinishe, 6, 0, 1, 2);

    auto* preview = new QVBoxLayout;
    preview->addWidget(lvprevtxt);
    preview->addWidget(PreviewBox, 1);

    auto* body = new QHBoxLayout;
    body->addLayout(fields, 0);
    body->addLayout(preview, 1);

    auto* all = new QVBoxLayout(this);
    all->addWidget(Title);
    all->addWidget(Subtitle);
    all->addSpacing(6);
    all->addLayout(body, 1);

    // The lines shown in the main window, in the document's font at the default size.
    const int first = Mgr::View().CurrentMinLine;
    FromEd->setText(QString::number(first));
    // Example: a first line of 10 and a sheet of 30 lines give the range 10 to 39; the sum is
    // taken in 64 bits so it cannot overflow int.
    ToEd->setText(QString::number(qint64(first) + Mgr::GridSettings().Sheet.Lines - 1));
    // Going through QFontInfo picks the family that actually matched the stored font name, so the
    // combo shows a font that is installed.
    FontList->setCurrentFont(QFont(QFontInfo(QFont(Mgr::GridSettings().Font.FontName)).family()));
    SizeList->setCurrentText(QString::number(DefaultTextPrintSize));

    connect(FromEd, &QLineEdit::textChanged, this, [this] { RefreshPreview(); });
    connect(ToEd, &QLineEdit::textChanged, this, [this] { RefreshPreview(); });
    connect(FontList, &QFontComboBox::currentFontChanged, this, [this] { RefreshPreview(); });
    connect(SizeList, &QComboBox::currentTextChanged, this, [this] { RefreshPreview(); });
    Colors->OnChange = [this](CColorBox*, TColor) { RefreshPreview(); };
    connect(PrintFinishe, &QAbstractButton::clicked, this, [this] { SelectPrinterAndPrint(); });

    retranslate();
    RefreshPreview();
    // The dialog opens at least 640x440, but never larger than the screen's available area.
    resize(sizeHint().expandedTo(QSize(640, 440)).boundedTo(screen()->availableSize()));
    DecorateForm(*this);
}

void TTxtPrint::retranslate() {
    setWindowTitle(PrintWindowText(ptTextCaption));
    Title->setText(PrintWindowText(ptTextCaption));
    Subtitle->setText(PrintWindowText(ptTextSubtitle));
    Desc_1->setText(PrintWindowText(ptFrom));
    Desc_2->setText(PrintWindowText(ptTo));
    Desc_3->setText(PrintWindowText(ptFont));
    Desc_4->setText(PrintWindowText(ptFontSize));
    Desc_5->setText(PrintWindowText(ptColor));
    lvprevtxt->setText(PrintWindowText(ptPreviewHeading));
    // The button paints its caption as it stands: "&&" in the language files is one "&".
    PrintFinishe->SetText(PrintWindowText(ptTextPrintButton).replace(QStringLiteral("&&"),
                                                                      QStringLiteral("&")));
}

void TTxtPrint::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

TTextPrintLook TTxtPrint::Look() const {
    const TTextPrintFields fields =
        ReadTextPrintFields(FromEd->text(), ToEd->text(), SizeList->currentText());
    return {FontList->currentFont().family(), fields.Size, Colors->Color()};
}

void TTxtPrint::RefreshPreview() {
    // Writing a reset back into a field changes it again; the outer run does the work.
    if (Refreshing) return;
    // Example: if From holds "abc", it reads as 0 and "0" is written back into the field; the
    // textChanged this causes returns at once because of this flag.
    Refreshing = true;
    const TTextPrintFields fields =
        ReadTextPrintFields(FromEd->text(), ToEd->text(), SizeList->currentText());
    if (!fields.FromReset.isEmpty()) FromEd->setText(fields.FromReset);
    if (!fields.ToReset.isEmpty()) ToEd->setText(fields.ToReset);
    if (!fields.SizeReset.isEmpty()) SizeList->setCurrentText(fields.SizeReset);
    ShownBody = TextPrintBody(fields.From, fields.To);
    // Look reads the fields again after the resets have been written, so the preview and ShownBody
    // use the same corrected values.
    const TTextPrintLook look = Look();
    // At a size of 14 the preview uses 2 points, that is 14 divided by 5 with the remainder
    // dropped.
    FillTextDocument(*PreviewBox->document(), ShownBody, look, PreviewPointSize(look.Size));
    Refreshing = false;
}

bool TTxtPrint::PrintTo(QPrinter& printer) {
    const TTextPrintLook look = Look();
    LastFailure.clear();
    // A PDF output format with a file name is how the print dialog reports printing to a file;
    // everything else goes to the chosen printer.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // "Print to File": written under a temporary name and renamed when whole, so a failed
        // printout never leaves half a file or spoils an older one.
        const QString path = printer.outputFileName();
        QSaveFile file(path);
        QString reason;
        if (!file.open(QIODevice::WriteOnly)) {
            reason = file.errorString();
        } else {
            bool printed = false;
            {
                // The writer lives in its own scope, so it is destroyed before the file is flushed
                // and committed.
                QPdfWriter writer(&file);
                // Taking the print dialog's resolution and page layout lays the PDF out like the
                // printer the user chose.
                writer.setResolution(printer.resolution());
                writer.setPageLayout(printer.pageLayout());
                writer.setCreator(QStringLiteral(TABRINO_PRODUCT_NAME " " TABRINO_VERSION_TEXT));
                printed = PrintTextPages(writer, ShownBody, look);
            }
            if (!printed)
                reason = file.errorString();
            else if (!file.flush() || ::fsync(file.handle()) != 0 || !file.commit())
                reason = file.errorString();
            // Cancelling drops the temporary file, which leaves any existing file at the path
            // unchanged.
            if (!reason.isEmpty() || !printed) file.cancelWriting();
        }
        if (!reason.isEmpty()) {
            LastFailure = PrintWindowText(ptFailedWrite).arg(path, reason);
            return false;
        }
    } else if (!PrintTextPages(printer, ShownBody, look)) {
        LastFailure = PrintWindowText(ptFailedPrinter).arg(printer.printerName());
        return false;
    }
    // The dialog closes as Accepted only after a successful print; each failure path returns
    // before this line.
    accept();
    return true;
}

void TTxtPrint::SelectPrinterAndPrint() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // A cancelled print dialog returns quietly, with no message and the text dialog still open.
    if (dialog.exec() != QDialog::Accepted) return;
    if (!PrintTo(printer))
        Mgr::cbdialog(PrintWindowText(ptFailedCaption), LastFailure, ctError, Buttons(mbOK));
}

void ShowTextPrinting(QWidget* parent) {
    // The dialog lives on the stack for the length of its modal loop.
    TTxtPrint window(parent);
    if (parent) CentreFormOver(&window, parent, false);
    window.exec();
}

} // namespace tabrino
