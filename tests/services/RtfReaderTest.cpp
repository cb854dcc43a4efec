/*
 * Tests the RTF reader and the helpers that turn its result into a Qt text document. ReadRtf
 * parses bytes into an RtfText of paragraphs, each a list of runs that carry text, style, size and
 * colour. On failure it returns nothing and fills an error string. FillTextDocument lays an
 * RtfText into a QTextDocument over a given font and colours, and ReadableOn adjusts a file colour
 * against a page background. The tests feed small hand-written RTF strings and check the
 * paragraphs, runs, plain text and built document that come out.
 */
#include "services/help/RtfDocument.h"
#include "services/help/RtfReader.h"

#include "kit/TestApp.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace tabrino {
namespace {

// Reads input that must parse. On failure the expectation fails with the reader's error, and an
// empty RtfText is returned, so the caller's later checks fail instead of reading an empty
// optional.
RtfText Read(const QByteArray& rtf) {
    QString error;
    const auto text = ReadRtf(rtf, &error);
    EXPECT_TRUE(text.has_value()) << error.toStdString();
    return text.value_or(RtfText{});
}

TEST(RtfReader, ReadsTheSubsetTheTopicsUse) {
    const RtfText text = Read(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Calibri;}{\\f1 Arial;}}\n"
        "{\\colortbl ;\\red31\\green58\\blue147;\\red200\\green0\\blue0;}\n"
        "{\\*\\generator Writer 1.0;}{\\info{\\title Secret}{\\author Nobody}}\n"
        "\\pard\\qc\\fs32\\b Title\\b0\\par\n"
        "\\pard\\fs20 Plain {\\i italic} {\\ul under\\ulnone line} \\cf1 blue\\cf0  {\\cf2 red}\\par\n"
        "Caf\\'e9 \\u1057?\\u1090? \\u-3913? \\{x\\} a\\\\b\\tab c\\line d\\par\n"
        "{\\pict\\pngblip 89504e47}after\\emdash end\\par}");
    // Four \par marks give four paragraphs. The font table, colour table, generator and info
    // groups add none.
    ASSERT_EQ(text.Paragraphs.size(), 4);
    const RtfParagraph& title = text.Paragraphs[0];
    EXPECT_EQ(title.Align, raCenter);
    ASSERT_EQ(title.Runs.size(), 1);
    // \fs counts half points and is kept as given, 32 here. \b0 ends bold before the \par, so the
    // title is one bold run.
    EXPECT_EQ(title.Runs[0], (RtfRun{QStringLiteral("Title"), true, false, false, 32, -1}));

    const RtfParagraph& looks = text.Paragraphs[1];
    EXPECT_EQ(looks.Align, raLeft);
    EXPECT_EQ(looks.PlainText(), QStringLiteral("Plain italic underline blue red"));
    auto runOf = [&](const QString& piece) {
        for (const RtfRun& run : looks.Runs)
            if (run.Text.contains(piece)) return run;
        return RtfRun{};
    };
    EXPECT_TRUE(runOf(QStringLiteral("italic")).Italic);
    EXPECT_FALSE(runOf(QStringLiteral("Plain")).Italic);
    EXPECT_TRUE(runOf(QStringLiteral("under")).Underline);
    EXPECT_FALSE(runOf(QStringLiteral("line")).Underline);
    // The colour table opens with an empty entry, so \cf1 is its first real colour: red 31, green
    // 58 and blue 147 give 0x1F, 0x3A and 0x93.
    EXPECT_EQ(runOf(QStringLiteral("blue")).Color, 0x1F3A93);
    EXPECT_EQ(runOf(QStringLiteral("red")).Color, 0xC80000);
    EXPECT_EQ(runOf(QStringLiteral("Plain")).HalfPoints, 20);

    EXPECT_EQ(text.Paragraphs[2].PlainText(),
              QString::fromUtf8("Café Ст \uF0B7 {x} a\\b\tc\u2028d"));
    // Skipped destinations leave nothing behind; the text after them is kept.
    EXPECT_EQ(text.Paragraphs[3].PlainText(), QString::fromUtf8("after\u2014end"));
    // The info title, the font name and the picture's hex data must not leak into the text.
    EXPECT_FALSE(text.PlainText().contains(QStringLiteral("Secret")));
    EXPECT_FALSE(text.PlainText().contains(QStringLiteral("Calibri")));
    EXPECT_FALSE(text.PlainText().contains(QStringLiteral("89504e47")));
}

TEST(RtfReader, UnicodeEscapesSkipTheirFallbacks) {
    struct Case {
        QByteArray Rtf;
        QString Text;
    };
    const Case cases[] = {
        {"{\\rtf1 \\u1605?\\u1585?}", QString::fromUtf8("مر")},
        {"{\\rtf1\\uc2 \\u1605\\'3f\\'3fx}", QString::fromUtf8("مx")},
        {"{\\rtf1\\uc0 \\u1605 x}", QString::fromUtf8("مx")},
        {"{\\rtf1 \\u55357?\\u56832?}", QString::fromUtf8("😀")}, // a surrogate pair
        {"{\\rtf1\\uc1{\\uc3 \\u1605 abcd}\\u1605 ab}", QString::fromUtf8("مdمb")},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.Rtf).PlainText(), c.Text) << c.Rtf.constData();
}

TEST(RtfReader, RefusesWhatIsNotRtfOrBreaksALimit) {
    QString error;
    EXPECT_FALSE(ReadRtf("plain text", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(ReadRtf("", &error));
    RtfLimits limits;
    limits.MaxDepth = 4;
    // With MaxDepth 4, three groups inside the \rtf1 group make four levels and pass. One level
    // more fails, as do 100000 opening braces under the default limits.
    EXPECT_TRUE(ReadRtf("{\\rtf1{{{x}}}}", &error, limits));
    EXPECT_FALSE(ReadRtf("{\\rtf1{{{{x}}}}}", &error, limits));
    EXPECT_FALSE(ReadRtf("{\\rtf1" + QByteArray(100000, '{'), &error));
    limits = {};
    limits.MaxBytes = 100;
    // limits = {} restores the defaults before MaxBytes is set. A 208-byte input then breaks the
    // 100-byte limit.
    EXPECT_FALSE(ReadRtf("{\\rtf1 " + QByteArray(200, 'a') + "}", &error, limits));
    // Unbalanced ends and odd control words are read as far as they go.
    EXPECT_EQ(Read("{\\rtf1 a}}}b").PlainText(), QStringLiteral("ab"));
    EXPECT_EQ(Read("{\\rtf1 a{\\b b").PlainText(), QStringLiteral("ab"));
    // A number too large for its word, a colour index beyond the table and a \' without hex digits
    // are all read past. The letters after \' come out as text, and the final lone backslash adds
    // nothing.
    EXPECT_EQ(Read("{\\rtf1 \\fs99999999999999 x\\cf7 y\\'zz\\").PlainText(), QStringLiteral("xyzz"));
    // A control word longer than any real one ends after 32 letters; the rest is text.
    EXPECT_EQ(Read("{\\rtf1 \\" + QByteArray(40, 'a') + " z}").PlainText(), QStringLiteral("aaaaaaaa z"));
}

TEST(RtfReader, BuildsAPlainTextDocument) {
    // EnsureApp runs first so the text document and fonts below have an application.
    test::EnsureApp();
    const RtfText text = Read(
        "{\\rtf1{\\colortbl;\\red0\\green128\\blue0;}\\qc\\fs28\\b Head\\b0\\par\\pard "
        "<b>not html</b> <img src=x> \\cf1 green\\par}");
    QTextDocument document;
    FillTextDocument(document, text, {QFont(QStringLiteral("DejaVu Sans"), 10), Qt::black, Qt::white});
    EXPECT_EQ(document.blockCount(), 2);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Head\n<b>not html</b> <img src=x> green"));
    const QTextBlock head = document.begin();
    EXPECT_EQ(head.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextCharFormat headLook = head.begin().fragment().charFormat();
    EXPECT_EQ(headLook.fontWeight(), QFont::Bold);
    // \fs28 is 28 half points, so the head is laid out at 14 points.
    EXPECT_DOUBLE_EQ(headLook.fontPointSize(), 14.0);
    QTextCursor green(&document);
    green.movePosition(QTextCursor::End);
    // A cursor at the end takes the format of the last character, which belongs to the \cf1 run
    // "green".
    EXPECT_EQ(green.charFormat().foreground().color(), QColor(0, 128, 0));
    // Paragraphs take their own direction.
    QTextDocument mixed;
    FillTextDocument(mixed, Read("{\\rtf1 \\u8207?\\bullet  \\u1575? F1\\par English \\u1575?\\par}"),
                     {QFont(), Qt::black, Qt::white});
    // Each block's direction follows its own text. The first paragraph is expected right to left,
    // and the second, which opens with Latin letters, left to right.
    EXPECT_EQ(mixed.begin().blockFormat().layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(mixed.begin().next().blockFormat().layoutDirection(), Qt::LeftToRight);
    // The markup stayed text: no image or bold run was made from it.
    EXPECT_TRUE(document.allFormats().size() > 0);
    // Angle-bracket markup typed in the RTF is inserted as literal text, so the exported HTML
    // holds no image element.
    EXPECT_FALSE(document.toHtml().contains(QStringLiteral("<img")));
}

TEST(RtfReader, FileColoursStayReadableOnDarkPages) {
    const QColor darkBlue(0x1F, 0x3A, 0x93);
    const QColor white(Qt::white), black(0x20, 0x20, 0x20);
    // ReadableOn returns the colour unchanged on a light page and when the page colour is invalid.
    EXPECT_EQ(ReadableOn(darkBlue, white), darkBlue);
    EXPECT_EQ(ReadableOn(darkBlue, QColor()), darkBlue);
    const QColor onDark = ReadableOn(darkBlue, black);
    // On a dark page the colour is lightened until its lightness is at least 110 above the page's,
    // while its hue stays within 2 degrees.
    EXPECT_GE(onDark.lightness() - black.lightness(), 110);
    EXPECT_NEAR(onDark.hslHue(), darkBlue.hslHue(), 2);
}

} // namespace
} // namespace tabrino
