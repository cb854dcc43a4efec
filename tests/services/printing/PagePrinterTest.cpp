// The page printer: its state (pages of a range, the page shown, what an unreadable field
// keeps), the window over it, and sending the pages to a PDF file through the window's own path,
// finished or cancelled.
#include "services/TempHome.h"
#include "services/printing/PdfProbe.h"

#include "engine/grid/Mgr.h"
#include "kit/controls/CButton.h"
#include "kit/controls/CCheckBox.h"
#include "services/printing/AdvPrintState.h"
#include "services/printing/PagePreview.h"
#include "services/printing/PrintJob.h"
#include "services/printing/TAdvPrint.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tabrino;
using namespace tabrino::test;

namespace {

// A document of `lines` lines with a text in the first cell of each.
void FillLines(int lines) {
    // The size is set and SetArrayLimits called before any text is written; only column 0 gets
    // text, which the PDF checks look for as Row<n>.
    Mgr::ArraySize() = {4, lines};
    Mgr::SetArrayLimits();
    for (int y = 0; y < lines; ++y)
        Mgr::Doc().Cells.SetText(y, 0, QStringLiteral("Row%1").arg(y));
}

// Only the range and lines-per-page texts are set; every other field keeps the default of
// TAdvPrintFields, so options such as Grayscale are set on the result.
TAdvPrintFields Fields(const char* range, const char* lines) {
    TAdvPrintFields fields;
    fields.Range = QString::fromUtf8(range);
    fields.LinesPerPage = QString::fromUtf8(lines);
    return fields;
}

// Types into a field as a user does: the text, then Enter.
void Type(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Picks the last printer entry, which the window test expects to read "PDF file", and replaces the
// path question with one that answers path, so a send asks nothing and writes there.
void ChoosePdf(TAdvPrint& window, const QString& path) {
    window.PrinterList()->setCurrentIndex(window.PrinterList()->count() - 1);
    window.AskPdfPath = [path] { return path; };
}

// Hidden files are listed too and the names are sorted, so any file left beside the output makes
// the comparison with the expected names fail.
QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

TEST(PagePrinterState, PagesOfARangeAndWhatAnUnreadableFieldKeeps) {
    TempHome home;
    TAdvPrintState state;
    using S = TAdvPrintState::TSync;
    EXPECT_EQ(state.PageCount(), 0);
    EXPECT_FALSE(state.HasCurrentPage());

    // The expected counts fit the range's difference divided by lines per page, rounded up: 50 -
    // 10 = 40 lines at 12 gives 3.33, so 4 pages, a switcher running 0 to 3, and a label counting
    // from 1.
    ASSERT_EQ(state.Sync(Fields("10-50", "12")), S::Rebuilt);
    EXPECT_EQ(state.PageCount(), 4);
    EXPECT_EQ(state.SwitcherMaximum(), 3);
    EXPECT_EQ(state.PageLabel(), QStringLiteral("1/4"));
    const TPrintPlan& plan = state.Pages()->Plan;
    // Page 3 starts at 10 + 3 × 12 = 46 and, as a full page, ends at 57, past the range end 50.
    EXPECT_EQ(plan.PageFirstLine(3) + plan.LinesPerPage - 1, 57); // the last page ends at 57

    state.ShowPage(2);
    TAdvPrintFields gray = Fields("10-50", "12");
    gray.Grayscale = true;
    ASSERT_EQ(state.Sync(gray), S::Rebuilt);
    // The build time is kept so the loop below can show that no kept case rebuilt the pages.
    const QDateTime built = state.Pages()->BuiltAt;
    ASSERT_TRUE(built.isValid());
    // Fields that give no pages keep the pages as built (their options and the time their
    // information line shows too) and the page shown.
    const char* kept[][2] = {{"20 - 20", "12"}, {"30-10", "12"}, {"10-50", "0"},
                             {"10-50", "-4"},   {"10-50", "x"},  {"10", "12"},
                             {"a-b", "12"},     {"", ""}};
    // Each case gives no pages: equal ends, reversed ends, a zero, negative or non-numeric line
    // count, a single number, letters, or both fields empty.
    for (const auto& k : kept) {
        SCOPED_TRACE(k[0]);
        EXPECT_EQ(state.Sync(Fields(k[0], k[1])), S::Kept);
        EXPECT_EQ(state.PageCount(), 4);
        EXPECT_EQ(state.CurrentPage(), 2);
        EXPECT_TRUE(state.Pages()->Options.Grayscale);
        EXPECT_EQ(state.Pages()->BuiltAt, built);
    }

    // The page shown stays within the pages.
    state.ShowPage(3);
    // 0-24 at 12 lines gives 24 / 12 = 2 pages, so page 3 shown before is pulled back to page 1,
    // the last; ShowPage then clamps any index to 0 through 1.
    ASSERT_EQ(state.Sync(Fields("0-24", "12")), S::Rebuilt);
    EXPECT_EQ(state.PageCount(), 2);
    EXPECT_EQ(state.CurrentPage(), 1);
    state.ShowPage(99);
    EXPECT_EQ(state.CurrentPage(), 1);
    state.ShowPage(-5);
    EXPECT_EQ(state.CurrentPage(), 0);
    // The orientation chosen takes effect with the next rebuild.
    state.SetOrientation(TPrintOrientation::Portrait);
    EXPECT_EQ(state.Pages()->Options.Orientation, TPrintOrientation::Landscape);
    state.Sync(Fields("0-24", "12"));
    EXPECT_EQ(state.Pages()->Options.Orientation, TPrintOrientation::Portrait);
}

// The range runs from the first line shown for the sheet's line count, 7 to 7 + 15 = 22, one page;
// TopBox follows EnableTopInfoBox and Grayscale the argument.
TEST(PagePrinterState, StartsFromTheLinesShownAndTheSettings) {
    TempHome home;
    Mgr::View().CurrentMinLine = 7;
    Mgr::GridSettings().Sheet.Lines = 15;
    Mgr::GridSettings().Sheet.EnableTopInfoBox = false;
    const TAdvPrintFields fields = TAdvPrintState::StartFields(true);
    EXPECT_EQ(fields.Range, QStringLiteral("7-22"));
    EXPECT_EQ(fields.LinesPerPage, QStringLiteral("15"));
    EXPECT_TRUE(fields.Grayscale);
    EXPECT_FALSE(fields.TopBox);
    EXPECT_TRUE(fields.Footer);
    EXPECT_FALSE(TAdvPrintState::StartFields(false).Grayscale);
}

TEST(PagePrinterWindow, SwitcherPreviewAndFieldsThatKeepThePreview) {
    TempHome home;
    FillLines(200);
    TAdvPrint window;
    EXPECT_EQ(window.PageLabel()->text(), QStringLiteral("1/1"));
    EXPECT_TRUE(window.PdfChosen() || !SystemPrinters().isEmpty());
    EXPECT_EQ(window.PrinterList()->itemText(window.PrinterList()->count() - 1),
              QStringLiteral("PDF file"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Each field is committed with Enter; 10-50 at 12 lines gives 40 / 12 rounded up, 4 pages,
    // shown from the first.
    Type(window.RangeEdit(), QStringLiteral("10-50"));
    Type(window.LinesEdit(), QStringLiteral("12"));
    EXPECT_EQ(window.PageLabel()->text(), QStringLiteral("1/4"));
    EXPECT_FALSE(window.PreviousPageButton()->isEnabled());
    for (int i = 0; i < 3; ++i) QTest::mouseClick(window.NextPageButton(), Qt::LeftButton);
    EXPECT_EQ(window.PageLabel()->text(), QStringLiteral("4/4"));
    EXPECT_FALSE(window.NextPageButton()->isEnabled());
    const QImage shown = window.Preview()->Shown();
    ASSERT_FALSE(shown.isNull());
    EXPECT_TRUE(window.Preview()->ShowsPage());
    EXPECT_GT(shown.width(), shown.height()); // landscape

    // Equal numbers with blanks around the dash, or no lines per page: the same pages and the
    // same preview.
    Type(window.RangeEdit(), QStringLiteral("20 - 20"));
    // Both ends are 20, so there are no lines to page: the sync keeps the last build, and the
    // label and the preview's pixels stay the same.
    EXPECT_EQ(window.PageLabel()->text(), QStringLiteral("4/4"));
    EXPECT_EQ(window.Preview()->Shown(), shown);
    Type(window.LinesEdit(), QStringLiteral("0"));
    EXPECT_EQ(window.PageLabel()->text(), QStringLiteral("4/4"));
    EXPECT_EQ(window.Preview()->Shown(), shown);

    // Portrait: the chosen button raised, the other flat, the page taller than wide.
    Type(window.RangeEdit(), QStringLiteral("10-50"));
    Type(window.LinesEdit(), QStringLiteral("12"));
    // The click rebuilds at once, unlike SetOrientation on the state alone, since the built
    // options already read Portrait on the next line.
    QTest::mouseClick(window.PortraitButton(), Qt::LeftButton);
    EXPECT_EQ(window.State().Pages()->Options.Orientation, TPrintOrientation::Portrait);
    EXPECT_NE(window.PortraitButton()->Preset.Kind, cbprMetroLink);
    EXPECT_EQ(window.LandscapeButton()->Preset.Kind, cbprMetroLink);
    const QImage portrait = window.Preview()->Shown();
    EXPECT_LT(portrait.width(), portrait.height());

    // Fewer pages: the page shown becomes the last one.
    Type(window.LinesEdit(), QStringLiteral("20"));
    EXPECT_EQ(window.PageLabel()->text(), QStringLiteral("2/2"));
}

TEST(PagePrinterWindow, NoPagesShowTheCouldNotBeLoadedImage) {
    TempHome home;
    FillLines(20);
    // A line count of 0 makes the start fields give no pages, so the window opens with no build:
    // no pages value, the 250 × 250 image in place of a page, and 0 in the label.
    Mgr::GridSettings().Sheet.Lines = 0; // the start fields give no pages
    TAdvPrint window;
    EXPECT_FALSE(window.State().Pages().has_value());
    EXPECT_FALSE(window.Preview()->ShowsPage());
    EXPECT_EQ(window.Preview()->Shown().size(), QSize(250, 250));
    EXPECT_EQ(window.PageLabel()->text(), QStringLiteral("1/0"));
    // Nothing to send.
    EXPECT_EQ(window.SendToPrinter(), TPrintOutcome::Failed);
}

TEST(PagePrinterWindow, SendsThePagesToAPdfFile) {
    TempHome home;
    FillLines(100);
    Mgr::Doc().CurrentDocument = home.Path(QStringLiteral("docs/budget.tabrino"));
    TAdvPrint window;
    Type(window.RangeEdit(), QStringLiteral("0-40"));
    Type(window.LinesEdit(), QStringLiteral("12"));
    const QString pdf = home.Path(QStringLiteral("docs/lines"));
    ChoosePdf(window, pdf);
    ASSERT_EQ(window.SendToPrinter(), TPrintOutcome::Printed);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_TRUE(home.Prompts.Asked.isEmpty());

    const QString written = pdf + QStringLiteral(".pdf"); // a name without suffix gets ".pdf"
    // 0-40 at 12 gives 4 pages: page 1 holds Row0 to Row11, and page 4 starts at 36 and ends at
    // Row47.
    EXPECT_EQ(PdfPages(written), 4);
    const QSizeF size = PdfPageSize(written);
    EXPECT_GT(size.width(), size.height());
    const QString first = PdfText(written, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("Row0")));
    EXPECT_TRUE(first.contains(QStringLiteral("Row11")));
    EXPECT_FALSE(first.contains(QStringLiteral("Row12")));
    EXPECT_TRUE(PdfText(written, 4).contains(QStringLiteral("Row47")));
    EXPECT_TRUE(first.contains(QStringLiteral("budget.tabrino")));
    EXPECT_EQ(FilesIn(home.Path(QStringLiteral("docs"))), QStringList({QStringLiteral("lines.pdf")}));
}

TEST(PagePrinterWindow, CancelLeavesNothingBehindAndABusyPrinterKeepsThePages) {
    TempHome home;
    // Only 1728 lines hold text, but 0-1000000 at 12 lines gives 1,000,000 / 12 rounded up, 83,334
    // pages.
    FillLines(1728);
    TAdvPrint window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // 83,334 pages: drawn one at a time while they go out, never all first.
    Type(window.RangeEdit(), QStringLiteral("0-1000000"));
    Type(window.LinesEdit(), QStringLiteral("12"));
    ASSERT_EQ(window.State().PageCount(), 83334);
    const QString pdf = home.Path(QStringLiteral("docs/report.pdf"));
    TempHome::WriteFile(pdf, "an older report");
    ChoosePdf(window, pdf);

    // While the pages go out: a rebuild is refused with the busy message, then Cancel.
    bool cancelled = false;
    qint64 pagesSeen = 0;
    QTimer watcher;
    // The timer has interval 0 and acts while SendToPrinter is still inside its run, so it can
    // fire only if that run lets events through; the cancelled flag makes it act once, after the
    // progress dialog has counted at least 3 pages.
    QObject::connect(&watcher, &QTimer::timeout, &window, [&] {
        auto* progress = window.findChild<QProgressDialog*>();
        if (!progress || cancelled || progress->value() < 3) return;
        pagesSeen = progress->value();
        // A range typed during the run brings the busy prompt instead of a rebuild, which is why
        // the page count afterwards is still 83,334.
        Type(window.RangeEdit(), QStringLiteral("0-24"));
        progress->cancel();
        cancelled = true;
    });
    watcher.start(0);
    EXPECT_EQ(window.SendToPrinter(), TPrintOutcome::Cancelled);
    watcher.stop();
    EXPECT_TRUE(cancelled);
    EXPECT_GE(pagesSeen, 3);
    EXPECT_FALSE(PrintJobRunning());

    // The cancelled run leaves the older file's bytes and no other file in docs.
    EXPECT_EQ(TempHome::ReadFile(pdf), QByteArray("an older report"));
    EXPECT_EQ(FilesIn(home.Path(QStringLiteral("docs"))), QStringList({QStringLiteral("report.pdf")}));
    EXPECT_NE(window.result(), QDialog::Accepted);
    ASSERT_EQ(home.Prompts.Asked.size(), 1);
    EXPECT_EQ(home.Prompts.Asked[0].Caption, QStringLiteral("Already printing"));
    EXPECT_EQ(home.Prompts.Asked[0].Text,
              QStringLiteral("There is already a print job running. Please wait for it to finish."));
    EXPECT_EQ(window.State().PageCount(), 83334);

    // Once the run is over the same field rebuilds.
    Type(window.RangeEdit(), QStringLiteral("0-24"));
    EXPECT_EQ(window.State().PageCount(), 2);
}

TEST(PagePrinterWindow, PrintCurrentViewSendsTheLinesShownWithoutShowingTheWindow) {
    // A system printer would be chosen over the PDF entry, and the path callback would not be
    // asked.
    if (!SystemPrinters().isEmpty()) GTEST_SKIP() << "a system printer would be chosen";
    TempHome home;
    FillLines(100);
    Mgr::View().CurrentMinLine = 30;
    // The lines shown start at 30 and run for 12 lines, so one page is expected holding Row30 to
    // Row41 and neither neighbour.
    Mgr::GridSettings().Sheet.Lines = 12;
    const QString pdf = home.Path(QStringLiteral("docs/view.pdf"));
    EXPECT_EQ(PrintCurrentView(nullptr, [pdf] { return pdf; }), TPrintOutcome::Printed);
    EXPECT_EQ(PdfPages(pdf), 1);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Row30")));
    EXPECT_TRUE(text.contains(QStringLiteral("Row41")));
    EXPECT_FALSE(text.contains(QStringLiteral("Row29")));
    EXPECT_FALSE(text.contains(QStringLiteral("Row42")));
    EXPECT_EQ(Mgr::View().CurrentMinLine, 30);
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->isVisible() && dynamic_cast<TAdvPrint*>(widget));
}
