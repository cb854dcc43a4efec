/*
 * Builds the page printer dialog and ties its controls to a TAdvPrintState: edits to the fields,
 * options or orientation go through SyncData(), which rebuilds the pages and then calls
 * DrawPreview(), while a printer change or a page switch only redraws. The preview gets a page
 * source that draws just the current page at the chosen printer's format. SendToPrinter() copies
 * the built pages, picks a printer or asks for a PDF path, and streams them through SendPages with
 * a progress window; PrintCurrentView runs it without showing the dialog.
 */
#include "services/printing/TAdvPrint.h"

#include "engine/grid/Mgr.h"
#include "engine/seams/MessageTables.h"
#include "kit/controls/CButton.h"
#include "kit/controls/CCheckBox.h"
#include "kit/dialogs/FormPlacement.h"
#include "kit/drawing/TitleFont.h"
#include "render/print/PagePainter.h"
#include "services/printing/PagePreview.h"
#include "services/printing/PrintJob.h"
#include "services/printing/PrintTexts.h"
#include "services/printing/TPrintImageView.h"
#include "services/settings/SettingsIO.h"
#include "services/startup/DecorateForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace tabrino {

namespace {

// A flat tool button with one of the style's standard icons, used for refresh and the page
// switcher.
QToolButton* PageButton(QWidget* parent, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(parent);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setAutoRaise(true);
    return button;
}

// The page engine's orientation as the image viewer takes it (1 landscape, 2 portrait).
int OrientationNumber(TPrintOrientation orientation) { return static_cast<int>(orientation); }

} // namespace

TAdvPrint::TAdvPrint(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TAdvPrint"));
    setModal(true);

    Title = new QLabel(this);
    SetTitleFont(Title, 1.6, false);
    Subtitle = new QLabel(this);
    Subtitle->setWordWrap(true);

    PrinterLb = SubHeading(this);
    Printers = new QComboBox(this);
    // Long printer names do not widen the window; the box keeps room for about 18 characters.
    Printers->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Printers->setMinimumContentsLength(18);
    RefreshBt = PageButton(this, QStyle::SP_BrowserReload);

    SubCat_4 = SubHeading(this);
    OrientLb = new QLabel(this);
    Landscape = new CButton(this);
    Portrait = new CButton(this);
    for (CButton* button : {Landscape, Portrait}) button->setMinimumSize(110, 30);

    textopt = SubHeading(this);
    Option1 = new CCheckBox(this);
    Option2 = new CCheckBox(this);
    Option3 = new CCheckBox(this);

    SubCat_2 = SubHeading(this);
    LinesPageLb = new QLabel(this);
    Lines_Page = new QLineEdit(this);
    SubCat_3 = SubHeading(this);
    Line_Range = new QLineEdit(this);

    // Not the window's default button: Enter in the range and lines fields rebuilds the pages,
    // it never sends them.
    PrintFinishe = new CButton(this);
    PrintFinishe->setMinimumHeight(34);

    SubCat_1 = SubHeading(this);
    PrevBt = PageButton(this, QStyle::SP_ArrowBack);
    NextBt = PageButton(this, QStyle::SP_ArrowForward);
    PageNr = new QLabel(this);
    PageNr->setAlignment(Qt::AlignCenter);
    PageNr->setMinimumWidth(90);
    PreviewBox = new TPagePreview(this);
    // Raises the preview's own minimum of 260 x 260.
    PreviewBox->setMinimumSize(300, 260);

    // The options on the left, the preview with its page switcher on the right.
    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(Printers, 1);
    printerRow->addWidget(RefreshBt);
    auto* orientationRow = new QHBoxLayout;
    orientationRow->addWidget(Landscape);
    orientationRow->addWidget(Portrait);
    orientationRow->addStretch();
    auto* linesRow = new QHBoxLayout;
    linesRow->addWidget(LinesPageLb);
    linesRow->addWidget(Lines_Page, 1);

    auto* options = new QVBoxLayout;
    options->addWidget(PrinterLb);
    options->addLayout(printerRow);
    options->addSpacing(8);
    options->addWidget(SubCat_4);
    options->addWidget(OrientLb);
    options->addLayout(orientationRow);
    options->addSpacing(8);
    options->addWidget(textopt);
    options->addWidget(Option1);
    options->addWidget(Option2);
    options->addWidget(Option3);
    options->addSpacing(8);
    options->addWidget(SubCat_2);
    options->addLayout(linesRow);
    options->addSpacing(8);
    options->addWidget(SubCat_3);
    options->addWidget(Line_Range);
    options->addStretch(1);
    options->addWidget(PrintFinishe);

    auto* switcher = new QHBoxLayout;
    switcher->addWidget(SubCat_1);
    switcher->addStretch(1);
    switcher->addWidget(PrevBt);
    switcher->addWidget(PageNr);
    switcher->addWidget(NextBt);
    auto* preview = new QVBoxLayout;
    preview->addLayout(switcher);
    preview->addWidget(PreviewBox, 1);

    auto* body = new QHBoxLayout;
    body->addLayout(options, 0);
    body->addSpacing(12);
    body->addLayout(preview, 1);

    auto* all = new QVBoxLayout(this);
    all->addWidget(Title);
    all->addWidget(Subtitle);
    // The window's decoration picture fills the top right corner; the page switcher goes below.
    all->addSpacing(18);
    all->addLayout(body, 1);

    // The window opens over the lines shown in the main window.
    RefreshPrinters();
    const TAdvPrintFields start = TAdvPrintState::StartFields(UserSettings().GrayScalePrint);
    // The fields are filled before the change handlers are connected below, so these calls start
    // no rebuild; SyncData() near the end builds once.
    Option1->SetChecked(start.Grayscale);
    Option2->SetChecked(start.TopBox);
    Option3->SetChecked(start.Footer);
    Lines_Page->setText(start.LinesPerPage);
    Line_Range->setText(start.Range);
    ShowOrientation();

    for (CCheckBox* option : {Option1, Option2, Option3})
        option->OnChange = [this](CCheckBox*, TCheckBoxState) { SyncData(); };
    // editingFinished fires on Enter or when the field loses focus, so typing alone does not
    // rebuild.
    connect(Lines_Page, &QLineEdit::editingFinished, this, [this] { SyncData(); });
    connect(Line_Range, &QLineEdit::editingFinished, this, [this] { SyncData(); });
    connect(Landscape, &QAbstractButton::clicked, this,
            [this] { SetOrientation(TPrintOrientation::Landscape); });
    connect(Portrait, &QAbstractButton::clicked, this,
            [this] { SetOrientation(TPrintOrientation::Portrait); });
    // The page format depends on the printer, so a refreshed list redraws the preview without
    // rebuilding the pages.
    connect(RefreshBt, &QAbstractButton::clicked, this, [this] {
        RefreshPrinters();
        DrawPreview();
    });
    // activated fires only for a user's choice, not for setCurrentIndex in RefreshPrinters.
    connect(Printers, &QComboBox::activated, this, [this] { DrawPreview(); });
    connect(PrevBt, &QAbstractButton::clicked, this, [this] {
        Print.ShowPage(Print.CurrentPage() - 1);
        DrawPreview();
    });
    connect(NextBt, &QAbstractButton::clicked, this, [this] {
        Print.ShowPage(Print.CurrentPage() + 1);
        DrawPreview();
    });
    PreviewBox->OnClick = [this] { OpenImageViewer(); };
    connect(PrintFinishe, &QAbstractButton::clicked, this, [this] { SendToPrinter(); });

    // Texts go in before the first build and before sizeHint() is read below.
    retranslate();
    SyncData();
    // As large as the preview wants, within the screen.
    resize(sizeHint().expandedTo(QSize(860, 560)).boundedTo(screen()->availableSize()));
    DecorateForm(*this);
}

void TAdvPrint::retranslate() {
    setWindowTitle(PrintWindowText(ptCaption));
    Title->setText(PrintWindowText(ptCaption));
    Subtitle->setText(PrintWindowText(ptSubtitle));
    PrinterLb->setText(PrintWindowText(ptPrinter));
    RefreshBt->setToolTip(PrintWindowText(ptRefreshHint));
    SubCat_4->setText(PrintWindowText(ptAppearance));
    OrientLb->setText(PrintWindowText(ptOrientation));
    Landscape->SetText(PrintWindowText(ptLandscape));
    Portrait->SetText(PrintWindowText(ptPortrait));
    textopt->setText(PrintWindowText(ptOptions));
    Option1->SetText(PrintWindowText(ptGrayscale));
    Option2->SetText(PrintWindowText(ptTopBox));
    Option3->SetText(PrintWindowText(ptFooter));
    SubCat_2->setText(PrintWindowText(ptLines));
    LinesPageLb->setText(PrintWindowText(ptLinesPerPage));
    Lines_Page->setToolTip(PrintWindowText(ptLinesPageHint));
    SubCat_3->setText(PrintWindowText(ptRange));
    Line_Range->setToolTip(PrintWindowText(ptRangeHint));
    PrintFinishe->SetText(PrintWindowText(ptSend));
    SubCat_1->setText(PrintWindowText(ptPages));
    PrevBt->setToolTip(PrintWindowText(ptPreviousPage));
    NextBt->setToolTip(PrintWindowText(ptNextPage));
    PreviewBox->setToolTip(PrintWindowText(ptPreviewHint));
    // The PDF entry is always the last item, so only it is renamed; printer names stay as the
    // system gives them.
    if (Printers->count() > 0)
        Printers->setItemText(Printers->count() - 1, PrintWindowText(ptPdfEntry));
}

void TAdvPrint::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QDialog::changeEvent(event);
}

void TAdvPrint::RefreshPrinters() {
    // The PDF entry's data is empty too, so a chosen PDF entry counts as nothing chosen and the
    // default printer is selected again.
    const QString chosen = Printers->count() > 0 ? Printers->currentData().toString() : QString();
    Printers->clear();
    for (const QString& name : SystemPrinters()) Printers->addItem(name, name);
    // The PDF file entry carries no printer name.
    Printers->addItem(PrintWindowText(ptPdfEntry), QString());
    // Nothing chosen selects the default printer; a chosen printer still listed stays chosen; one
    // that has gone falls back to the default, or to entry 0 through max() when the default is not
    // listed. With no default and nothing chosen entry 0 is taken, which is the PDF entry when no
    // printer exists.
    int index = Printers->findData(chosen.isEmpty() ? DefaultSystemPrinter() : chosen);
    if (index < 0 || chosen.isEmpty()) index = Printers->findData(DefaultSystemPrinter());
    if (DefaultSystemPrinter().isEmpty() || index < 0) index = chosen.isEmpty() ? 0 : index;
    Printers->setCurrentIndex(std::max(index, 0));
}

// Only the PDF entry carries an empty name.
bool TAdvPrint::PdfChosen() const { return Printers->currentData().toString().isEmpty(); }

TAdvPrintFields TAdvPrint::Fields() const {
    return {Line_Range->text(), Lines_Page->text(), Option1->Checked(), Option2->Checked(),
            Option3->Checked()};
}

void TAdvPrint::SyncData() {
    // On Busy the message is shown and the preview is not redrawn.
    if (Print.Sync(Fields()) == TAdvPrintState::TSync::Busy) {
        Mgr::cbdialog(PrintWindowText(ptBusyCaption), PrintWindowText(ptBusyText), ctInformation,
                      Buttons(mbOK));
        return;
    }
    DrawPreview();
}

void TAdvPrint::DrawPreview() {
    PageNr->setText(Print.PageLabel());
    // Previous is enabled only past page 0 and Next only below SwitcherMaximum(), so the page
    // handlers above cannot step past either end.
    PrevBt->setEnabled(Print.CurrentPage() > 0);
    NextBt->setEnabled(Print.CurrentPage() < Print.SwitcherMaximum());
    const QImage missing = NoPreviewImage(PrintWindowText(ptNoPreview));
    // Without a current page the box gets an empty source and shows the placeholder.
    if (!Print.HasCurrentPage()) {
        PreviewBox->Show({}, missing);
        return;
    }
    // Only the page shown is drawn, at the size of the box, when the box paints.
    PreviewBox->Show(CurrentPageSource(), missing);
}

std::function<QImage(QSize)> TAdvPrint::CurrentPageSource() const {
    // Pages() is dereferenced without a check; both callers first require HasCurrentPage().
    const TAdvPrintState::TPages& pages = *Print.Pages();
    const TPageFormat format =
        TargetPageFormat(Printers->currentData().toString(), pages.Options.Orientation);
    // The painter is shared into the returned closure, so it lives as long as the preview or the
    // viewer holds the source.
    auto painter = std::make_shared<TPagePainter>(pages.Plan, pages.Options, format.Pixels,
                                                  format.Dpi, Mgr::Doc().CurrentDocument, pages.BuiltAt);
    // The page number is fixed when the source is made; switching pages needs a new source, which
    // DrawPreview() hands over.
    const qint64 page = Print.CurrentPage();
    return [painter, page](QSize room) { return painter->Preview(page, room); };
}

void TAdvPrint::SetOrientation(TPrintOrientation orientation) {
    Print.SetOrientation(orientation);
    ShowOrientation();
    SyncData();
}

void TAdvPrint::ShowOrientation() {
    // The chosen orientation's button is raised in the application's button style; the other is
    // flat: its caption alone, with a face only while hovered.
    const bool landscape = Print.Orientation() == TPrintOrientation::Landscape;
    for (CButton* button : {Landscape, Portrait}) {
        const bool chosen = (button == Landscape) == landscape;
        button->Preset.IgnoreGlobalSync = !chosen;
        button->Preset.Kind = chosen ? cbprFluent : cbprMetroLink;
        button->update();
    }
}

void TAdvPrint::OpenImageViewer() {
    // Nothing opens while the placeholder is shown or when there is no page.
    if (!PreviewBox->ShowsPage() || !Print.HasCurrentPage()) return;
    ShowPrintImageView(this, OrientationNumber(Print.Pages()->Options.Orientation),
                       CurrentPageSource());
}

QString TAdvPrint::PdfPathFromDialog() {
    const QFileInfo document(Mgr::Doc().CurrentDocument);
    // A document "/data/stock.tab" suggests "/data/stock.pdf"; with no document, "Tabrino.pdf" in
    // the home folder.
    const QString suggested =
        Mgr::Doc().CurrentDocument.isEmpty()
            ? QDir::home().filePath(QStringLiteral("Tabrino.pdf"))
            : document.absoluteDir().filePath(document.completeBaseName() + QStringLiteral(".pdf"));
    // When the dialog is not shown, as in PrintCurrentView, the save dialog opens over the parent.
    QWidget* over = isVisible() ? static_cast<QWidget*>(this) : parentWidget();
    return QFileDialog::getSaveFileName(over, PrintWindowText(ptPdfDialogTitle), suggested,
                                        PrintWindowText(ptPdfFilter));
}

TPrintOutcome TAdvPrint::SendToPrinter() {
    // Checked before anything is asked, so a second run never opens a file dialog.
    if (PrintJobRunning()) {
        Mgr::cbdialog(PrintWindowText(ptBusyCaption), PrintWindowText(ptBusyText), ctInformation,
                      Buttons(mbOK));
        return TPrintOutcome::Failed;
    }
    if (!Print.Pages()) return TPrintOutcome::Failed;
    // A copy, so the run prints the pages as they were built when sending began.
    const TAdvPrintState::TPages pages = *Print.Pages();

    TPrintTarget target;
    if (PdfChosen()) {
        QString path = AskPdfPath ? AskPdfPath() : PdfPathFromDialog();
        if (path.isEmpty()) return TPrintOutcome::Cancelled;
        // "report" becomes "report.pdf"; "report.v2" already has a suffix and stays as typed.
        if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
        target.PdfPath = path;
    } else {
        target.PrinterName = Printers->currentData().toString();
    }

    // The progress window stands over this window, or over the main window when this one is not
    // shown (printing the current view).
    QWidget* over = isVisible() ? static_cast<QWidget*>(this) : parentWidget();
    QProgressDialog progress(over);
    progress.setWindowTitle(PrintWindowText(ptCaption));
    progress.setWindowModality(Qt::WindowModal);
    // Shown at once; with auto close and auto reset off it stays up at the last page and
    // wasCanceled() keeps its answer until close().
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setCancelButtonText(OBJECTDATA(20));
    const qint64 total = pages.Plan.PageCount;
    // The dialog counts in int, so a page count beyond INT_MAX is clamped.
    progress.setRange(0, int(std::min<qint64>(total, INT_MAX)));
    const auto step = [&](qint64 done, qint64 all) {
        // The label names the page about to go out: done 3 of 10 reads "page 4 of 10", and done 10
        // stays "10 of 10".
        progress.setLabelText(PrintWindowText(ptProgress)
                                  .arg(std::min(done + 1, all))
                                  .arg(all));
        progress.setValue(int(std::min<qint64>(done, INT_MAX)));
        // Processing events lets Cancel be pressed mid-run; returning false tells SendPages to
        // stop.
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    };
    const TPdfPrintResult result =
        SendPages(target, pages.Plan, pages.Options, Mgr::Doc().CurrentDocument, pages.BuiltAt, step);
    progress.close();

    // Printed closes the dialog; Cancelled returns quietly and leaves it open; Failed shows the
    // error message.
    if (result.Outcome == TPrintOutcome::Printed) {
        accept();
    } else if (result.Outcome == TPrintOutcome::Failed) {
        // For a printer the error text is added after a space only when there is one.
        const QString text =
            target.IsPdf()
                ? PrintWindowText(ptFailedWrite).arg(target.PdfPath, result.Error)
                : PrintWindowText(ptFailedPrinter).arg(target.PrinterName) +
                      (result.Error.isEmpty() ? QString() : u' ' + result.Error);
        Mgr::cbdialog(PrintWindowText(ptFailedCaption), text, ctError, Buttons(mbOK));
    }
    return result.Outcome;
}

void ShowAdvancedPrinting(QWidget* parent) {
    // exec() runs the dialog modally until it closes; the window ends with this function.
    TAdvPrint window(parent);
    if (parent) CentreFormOver(&window, parent, false);
    window.exec();
}

TPrintOutcome PrintCurrentView(QWidget* parent, std::function<QString()> askPdfPath) {
    // The window is built and prepared but never shown, so SendToPrinter places its dialogs over
    // parent.
    TAdvPrint window(parent);
    if (askPdfPath) window.AskPdfPath = std::move(askPdfPath);
    if (parent) CentreFormOver(&window, parent, false);
    return window.SendToPrinter();
}

} // namespace tabrino
