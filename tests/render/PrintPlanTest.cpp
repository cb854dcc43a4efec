#include "render/print/PagePainter.h"
#include "render/print/PrintPlan.h"

#include "render/PrintFixture.h"

#include <QPainter>

using namespace tabrino;

namespace {

TEST(PrintPlanTest, RangesAndLinesPerPage) {
    struct Case {
        const char* Range;
        const char* PerPage;
        bool Made;
        qint64 First, Length, Pages;
    };
    const Case cases[] = {
        {"10-50", "12", true, 10, 40, 4},       // the last page shows lines 46 to 57
        {" 10 - 50 ", " 12 ", true, 10, 40, 4}, // blanks anywhere
        {"0-12", "12", true, 0, 12, 1},
        {"0-13", "12", true, 0, 13, 2},
        {"7-8", "12", true, 7, 1, 1},
        {"0-1000000", "12", true, 0, 1000000, 83334},
        {"5 - 5", "12", false, 0, 0, 0},  // shorter than one line
        {"9-5", "12", false, 0, 0, 0},
        {"10", "12", false, 0, 0, 0},     // one part
        {"a-5", "12", false, 0, 0, 0},
        {"-3-5", "12", false, 0, 0, 0},   // the empty part before the first dash
        {"0-10", "0", false, 0, 0, 0},    // no page count from 0 or fewer lines a page
        {"0-10", "-4", false, 0, 0, 0},
        {"0-10", "x", false, 0, 0, 0},
        {"0-99999999999", "12", false, 0, 0, 0}, // past the grid's line numbers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Range) + " / " + c.PerPage);
        const auto plan = MakePrintPlan(QString::fromLatin1(c.Range), QString::fromLatin1(c.PerPage));
        ASSERT_EQ(plan.has_value(), c.Made);
        if (!plan) continue;
        EXPECT_EQ(plan->FirstLine, c.First);
        EXPECT_EQ(plan->RangeLength, c.Length);
        EXPECT_EQ(plan->PageCount, c.Pages);
    }
    const auto plan = MakePrintPlan(QStringLiteral("10-50"), QStringLiteral("12"));
    EXPECT_EQ(plan->PageFirstLine(3) + plan->LinesPerPage - 1, 57);
}

TEST(PrintPlanTest, GridSettingsForPages) {
    TGridSettings doc;
    doc.Sheet = {true, 6, 30, true, true, false, false};
    doc.Font = {QStringLiteral("DejaVu Serif"), true};
    doc.Colors = {0x202020, 0x303030, 0xEEEEEE, 0x00FF00, 0x0000FF, 0x123456, 0x654321};
    for (const bool gray : {false, true}) {
        const TGridSettings g = PrintGridSettings(doc, 9, gray);
        EXPECT_EQ(g.Sheet.Colons, 6);
        EXPECT_EQ(g.Sheet.Lines, 9);
        EXPECT_TRUE(g.Sheet.EnableVertLines && g.Sheet.EnableHorizLines);
        EXPECT_FALSE(g.Sheet.EnableTopInfoBox || g.Sheet.EnableNumberBoxLines ||
                     g.Sheet.EnableTopBoxLines);
        EXPECT_EQ(g.Font, doc.Font);
        EXPECT_TRUE(g.OverrideDirtyStatus);
        EXPECT_FALSE(g.AllowDrawSelection);
        const TColorSettings grays{0xFFFFFF, 0, 0x000000, 0, 0x808080, 0, 0};
        EXPECT_EQ(g.Colors, gray ? grays : doc.Colors);
    }
}

class PagePainterTest : public test::PrintFixture {};

TEST_F(PagePainterTest, HeaderLeavesTheBodyRoom) {
    // 6778 x 4724 pixels at 600 dpi: laid out on 1084 x 755 units of 1/96 inch.
    const QSize a4Landscape(6778, 4724);
    struct Case {
        const char* Range;
        int PerPage;
        int Header;
    };
    const Case cases[] = {
        {"0-12", 12, 63},      // 755 / 12: the page height over the range length
        {"10-50", 12, 19},     // 755 / 40
        {"7-8", 12, 63},       // one line, headed as a full page of 12 (755 / 1 would fill it)
        {"7-8", 1, 94},        // at most an eighth of the page
        {"0-3", 40, 19},       // 755 / 40
        {"0-1000000", 12, 16}, // at least a sixth of an inch (755 / 1000000 rounds to 0)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Range);
        const auto plan = MakePrintPlan(QString::fromLatin1(c.Range), QString::number(c.PerPage));
        const TPagePainter pages(*plan, {}, a4Landscape, 600, {}, QDateTime::currentDateTime());
        EXPECT_EQ(pages.LayoutSize(), QSize(1084, 755));
        EXPECT_EQ(pages.FooterHeight(), 24); // 150 pixels at 600 dpi
        EXPECT_EQ(pages.HeaderHeight(), c.Header);
        EXPECT_EQ(pages.BodyHeight(), 755 - 24 - c.Header);
    }
    TPrintOptions bare;
    bare.TopBox = bare.Footer = false;
    const TPagePainter plain(*MakePrintPlan(QStringLiteral("7-8"), QStringLiteral("12")), bare,
                             a4Landscape, 600, {}, {});
    EXPECT_EQ(plain.HeaderHeight(), 0);
    EXPECT_EQ(plain.FooterHeight(), 0);
    EXPECT_EQ(plain.BodyHeight(), plain.LayoutSize().height());
}

TEST_F(PagePainterTest, FooterTextAndFont) {
    const QDateTime at(QDate(2026, 3, 4), QTime(5, 6));
    const TPagePainter pages(*MakePrintPlan(QStringLiteral("0-12"), QStringLiteral("12")), {},
                             QSize(6778, 4724), 600, QStringLiteral("/data/Stock list.tabrino"), at);
    EXPECT_EQ(pages.FooterText(), QStringLiteral("Tabrino Version 0.42.0  |  ") +
                                      QLocale::system().toString(at, QLocale::ShortFormat) +
                                      QStringLiteral("  |  Document: /data/Stock list.tabrino"));
    // "A|A" fits 0.6 of the footer's height at this size and not at the next.
    const auto height = [](int points) {
        QFont f;
        f.setFamilies({QStringLiteral("DejaVu Sans")});
        f.setPixelSize((points * 96 + 36) / 72);
        return QFontMetrics(f).height();
    };
    const int limit = int(pages.FooterHeight() * 0.6);
    EXPECT_LE(height(pages.FooterPoints()), limit);
    EXPECT_GT(height(pages.FooterPoints() + 1), limit);
}

TEST_F(PagePainterTest, ViewStateIsPutBackAfterEachPage) {
    ViewState& view = Mgr::View();
    view.CurrentMinLine = 33;
    view.ScrollFraction = -0.4;
    view.DirtyCells.Clear();
    view.MarkDirty(2, 5);
    const auto plan = MakePrintPlan(QStringLiteral("10-50"), QStringLiteral("12"));
    const TPagePainter pages(*plan, {}, QSize(1123, 794), 96, {}, {});
    QImage image(1123, 794, QImage::Format_RGB32);
    QPainter painter(&image);
    pages.Paint(painter, 2);
    EXPECT_FALSE(pages.Preview(3, QSize(400, 400)).isNull());
    EXPECT_TRUE(pages.Preview(4, QSize(400, 400)).isNull()); // past the last page
    EXPECT_EQ(view.CurrentMinLine, 33);
    EXPECT_EQ(view.ScrollFraction, -0.4);
    EXPECT_TRUE(view.IsDirty(2, 5));
    EXPECT_FALSE(view.IsDirty(0, 0));
}

TEST_F(PagePainterTest, GrayscaleTurnsACellColourGrey) {
    TCellStyling red;
    red.enb_cellcolor = true;
    red.customcellcolor = 0x0000FF; // 0x00BBGGRR
    for (int x = 0; x < 4; ++x) Mgr::Doc().Cells.SetStyle(3, x, red);
    const auto plan = MakePrintPlan(QStringLiteral("0-12"), QStringLiteral("12"));
    for (const bool gray : {false, true}) {
        TPrintOptions options;
        options.Grayscale = gray;
        const TPagePainter pages(*plan, options, QSize(1123, 794), 96, {}, {});
        const QImage page = pages.Preview(0, pages.LayoutSize());
        ASSERT_FALSE(page.isNull());
        // Line 3, near the right end of the last column (clear of the text).
        const int y = pages.HeaderHeight() + pages.BodyHeight() * 7 / 24;
        const QColor c = page.pixelColor(page.width() - 8, y);
        if (gray) {
            EXPECT_EQ(c.red(), c.green());
            EXPECT_EQ(c.green(), c.blue());
            EXPECT_LT(c.red(), 200); // grey, not the white background
        } else {
            EXPECT_EQ(c, QColor(255, 0, 0));
        }
        // The header in grayscale: white under black titles, never a black band.
        const QColor header = page.pixelColor(page.width() - 8, pages.HeaderHeight() / 2);
        if (gray) {
            EXPECT_EQ(header, QColor(Qt::white));
        }
    }
}

} // namespace
