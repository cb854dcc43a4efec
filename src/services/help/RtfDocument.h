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
};

void FillTextDocument(QTextDocument& document, const RtfText& text, const RtfLook& look);

} // namespace tabrino
