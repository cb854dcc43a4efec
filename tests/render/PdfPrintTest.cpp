// Pages printed into PDF files and read back with poppler's tools, as a reader of the file sees
// them.
#include "render/print/PdfPrint.h"

#include "render/PrintFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace tabrino;

namespace {

class PdfPrintTest : public test::PrintFixture {
protected:
    TPdfPrintResult Print(const QString& pdf, const QString& range, const TPrintOptions& options,
                          const std::function<bool(qint64, qint64)>& progress = {}) {
        const auto plan = MakePrintPlan(range, QStringLiteral("12"));
        return PrintToPdf(pdf, *plan, options, Mgr::Doc().CurrentDocument,
                          QDateTime::currentDateTime(), progress);
    }
    // Page count and page size in points from pdfinfo.
    static std::tuple<int, double, double> Info(const QString& pdf) {
        const QString info = Poppler(QStringLiteral("pdfinfo"), {pdf});
        const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"))
                              .match(info);
        if (!pages.hasMatch() || !size.hasMatch()) return {0, 0, 0};
        return {pages.captured(1).toInt(), size.captured(1).toDouble(), size.captured(2).toDouble()};
    }
    // The first cells' texts ("L<n>") on a page's text, in order.
    static QList<int> LinesOn(const QString& text) {
        QList<int> lines;
        auto it = QRegularExpression(QStringLiteral("\\bL(\\d+)\\b")).globalMatch(text);
        while (it.hasNext()) lines.append(it.next().captured(1).toInt());
        return lines;
    }
    static QList<int> Span(int first, int last) {
        QList<int> lines;
        for (int l = first; l <= last; ++l) lines.append(l);
        return lines;
    }
};

TEST_F(PdfPrintTest, PagesOfARangeWithHeaderAndFooter) {
    Mgr::Doc().Cells.SetText(12, 3, QStringLiteral("office files"));
    Mgr::Doc().ColumnTitles[3] = QStringLiteral("flag");
    const QString pdf = dir.filePath(QStringLiteral("range.pdf"));
    const TPdfPrintResult result = Print(pdf, QStringLiteral("10-50"), {});
    ASSERT_EQ(result.Outcome, TPrintOutcome::Printed) << result.Error.toStdString();
    const auto [pages, w, h] = Info(pdf);
    EXPECT_EQ(pages, 4);
    EXPECT_GT(w, h); // landscape
    // Four full pages of 12 lines: 10 to 57, the last page past the range's end.
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        const QString text = PageText(pdf, page);
        const int first = 10 + (page - 1) * 12;
        EXPECT_EQ(LinesOn(text), Span(first, first + 11));
        // Texts read letter for letter ("fl" and "ffi" not as one ligature glyph).
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Name\\s+Qty\\s+Price\\s+flag"))));
        EXPECT_EQ(text.contains(QStringLiteral("office files")), page == 1);
        EXPECT_TRUE(text.contains(QStringLiteral("c3")));
        EXPECT_TRUE(text.contains(QStringLiteral("Tabrino Version 0.42.0")));
        EXPECT_TRUE(text.contains(QStringLiteral("Document: ") + Mgr::Doc().CurrentDocument));
        // The footer is the page's last line of text.
        EXPECT_TRUE(text.trimmed().split(QLatin1Char('\n')).last().contains(QStringLiteral("Document: ")));
    }
}

TEST_F(PdfPrintTest, OptionsShapeThePage) {
    struct Case {
        const char* Name;
        TPrintOrientation Orientation;
        bool TopBox, Footer;
    };
    for (const Case& c : {Case{"portrait", TPrintOrientation::Portrait, true, true},
                          Case{"bare", TPrintOrientation::Landscape, false, false}}) {
        SCOPED_TRACE(c.Name);
        TPrintOptions options;
        options.Orientation = c.Orientation;
        options.TopBox = c.TopBox;
        options.Footer = c.Footer;
        const QString pdf = dir.filePath(QString::fromLatin1(c.Name) + QStringLiteral(".pdf"));
        ASSERT_EQ(Print(pdf, QStringLiteral("100-101"), options).Outcome, TPrintOutcome::Printed);
        const auto [pages, w, h] = Info(pdf);
        EXPECT_EQ(pages, 1);
        EXPECT_EQ(w > h, c.Orientation == TPrintOrientation::Landscape);
        const QString text = PageText(pdf, 1);
        // A one-line range still shows a full page of lines, with room under its header.
        EXPECT_EQ(LinesOn(text), Span(100, 111));
        EXPECT_EQ(text.contains(QStringLiteral("Price")), c.TopBox);
        EXPECT_EQ(text.contains(QStringLiteral("Tabrino Version")), c.Footer);
    }
}

TEST_F(PdfPrintTest, NothingIsLeftBehindByACancelledOrFailedRun) {
    const QString pdf = dir.filePath(QStringLiteral("kept.pdf"));
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the earlier file");
    }
    // Cancelled after two pages: the earlier file stays as it was, no temporary beside it.
    qint64 asked = 0;
    const TPdfPrintResult cancelled =
        Print(pdf, QStringLiteral("0-100"), {}, [&asked](qint64 done, qint64 total) {
            EXPECT_EQ(total, 9);
            asked = done;
            return done < 2;
        });
    EXPECT_EQ(cancelled.Outcome, TPrintOutcome::Cancelled);
    EXPECT_EQ(asked, 2);
    QFile kept(pdf);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("the earlier file"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.pdf")});

    // A folder that does not exist: failed, with the path in the reason.
    const QString nowhere = dir.filePath(QStringLiteral("missing/out.pdf"));
    const TPdfPrintResult failed = Print(nowhere, QStringLiteral("0-12"), {});
    EXPECT_EQ(failed.Outcome, TPrintOutcome::Failed);
    EXPECT_TRUE(failed.Error.contains(nowhere));
    EXPECT_FALSE(QFileInfo::exists(nowhere));

    // Finished: replaces the earlier file.
    EXPECT_EQ(Print(pdf, QStringLiteral("0-12"), {}).Outcome, TPrintOutcome::Printed);
    EXPECT_EQ(std::get<0>(Info(pdf)), 1);
}

TEST_F(PdfPrintTest, ARunawayLogicCodeFailsThePrint) {
    Mgr::Doc().Cells.SetText(30, 2, QStringLiteral("=eq([x,y])"));
    Mgr::View().CurrentMinLine = 5;
    const QString pdf = dir.filePath(QStringLiteral("loop.pdf"));
    // Line 30, on the first page, refers to itself: the drawing stops with nothing written.
    const TPdfPrintResult result = Print(pdf, QStringLiteral("24-60"), {});
    EXPECT_EQ(result.Outcome, TPrintOutcome::Failed);
    EXPECT_FALSE(result.Error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Mgr::View().CurrentMinLine, 5);
}

} // namespace
