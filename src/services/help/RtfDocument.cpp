/*
 * Turns parsed RTF paragraphs and runs into a QTextDocument, with one block per paragraph and one
 * character format per run. File colours that would be hard to read on the page's background are
 * shifted.
 */
#include "services/help/RtfDocument.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace tabrino {

// Lightness runs from 0 to 255 and a gap under 110 flips it: a heading of lightness 40 on a page
// of lightness 30 becomes lightness 215, with the same hue and saturation. With no known
// background the colour is kept.
QColor ReadableOn(const QColor& color, const QColor& background) {
    if (!background.isValid()) return color;
    if (qAbs(color.lightness() - background.lightness()) >= 110) return color;
    QColor turned = color.toHsl();
    turned.setHsl(turned.hslHue(), turned.hslSaturation(), 255 - turned.lightness());
    return turned.toRgb();
}

void FillTextDocument(QTextDocument& document, const RtfText& text, const RtfLook& look) {
    document.clear();
    document.setDefaultFont(look.Font);
    QTextCursor cursor(&document);
    // A cleared document still holds one empty block, so the first paragraph takes over that
    // block's format instead of inserting a new block, which would leave an empty line at the top.
    bool first = true;
    for (const RtfParagraph& paragraph : text.Paragraphs) {
        QTextBlockFormat block;
        // Left and right follow the text's direction, so a right-to-left topic starts at the right.
        switch (paragraph.Align) {
        case raLeft: block.setAlignment(Qt::AlignLeading); break;
        case raCenter: block.setAlignment(Qt::AlignHCenter); break;
        case raRight: block.setAlignment(Qt::AlignTrailing); break;
        case raJustify: block.setAlignment(Qt::AlignJustify); break;
        }
        // Each paragraph runs in the direction of its first strong character (a right-to-left
        // mark counts), whatever the window's direction.
        block.setLayoutDirection(paragraph.PlainText().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        block.setBottomMargin(4);
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        first = false;
        for (const RtfRun& run : paragraph.Runs) {
            QTextCharFormat format;
            format.setFontFamilies({look.Font.family()});
            // \fs counts half-points, so \fs24 gives 12 points; a run without \fs uses the look's
            // size.
            format.setFontPointSize(run.HalfPoints > 0 ? run.HalfPoints / 2.0 : look.Font.pointSizeF());
            format.setFontWeight(run.Bold ? QFont::Bold : QFont::Normal);
            format.setFontItalic(run.Italic);
            format.setFontUnderline(run.Underline);
            // -1 takes the look's text colour unchanged. A table colour comes in as 0xRRGGBB, and
            // fromRgb ignores the missing alpha, so it is opaque before ReadableOn adjusts it.
            format.setForeground(run.Color >= 0 ? ReadableOn(QColor::fromRgb(static_cast<QRgb>(run.Color)), look.Background)
                                                 : look.Text);
            cursor.insertText(run.Text, format);
        }
    }
}

} // namespace tabrino
