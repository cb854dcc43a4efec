#pragma once
// Builds a QTextDocument from what RtfReader read: plain character and block formats only, so
// nothing in a help file is ever interpreted as HTML or loads a resource.
#include "services/help/RtfReader.h"

#include <QColor>
#include <QFont>

class QTextDocument;

namespace tabrino {

struct RtfLook {
    QFont Font;          // family and the size of text without \fs
    QColor Text;         // colour of text without \cf
    QColor Background;   // the page's colour; invalid when unknown
};

// A file's colour as shown on `background`: a colour too close to the background in lightness
// (dark blue headings on a dark page) gets the opposite lightness, keeping its hue.
QColor ReadableOn(const QColor& color, const QColor& background);

void FillTextDocument(QTextDocument& document, const RtfText& text, const RtfLook& look);

} // namespace tabrino
